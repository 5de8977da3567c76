#ifndef CONVERSION_PARTSOFSPEECH_H_
#define CONVERSION_PARTSOFSPEECH_H_

#include <string>
#include <vector>

// The part-of-speech lists of the joining rules, in Shift-JIS, compared with
// MeCab's fields byte for byte. The conversion form's lists are copies of
// these, and the system.dic generator leaves out the words that these lists
// mark attached.
namespace kiranowa::partsOfSpeech {

// Particles, auxiliary verbs and symbols (item 0) attach to the word before.
inline const std::vector<std::string> attachPos{
    "\x8F\x95\x8E\x8C",          // 助詞
    "\x8F\x95\x93\xAE\x8E\x8C",  // 助動詞
    "\x8B\x4C\x8D\x86",          // 記号
};
// Suffixes and non-independent words (item 1) attach to the word before.
inline const std::vector<std::string> attachPosDetail{
    "\x90\xDA\x94\xF6",          // 接尾
    "\x94\xF1\x8E\xA9\x97\xA7",  // 非自立
};
inline const std::vector<std::string> nounPos{"\x96\xBC\x8E\x8C"};                      // 名詞
inline const std::vector<std::string> suruBase{"\x82\xB7\x82\xE9"};                     // する
inline const std::vector<std::string> sahenDetail{"\x83\x54\x95\xCF\x90\xDA\x91\xB1"};  // サ変接続
inline const std::vector<std::string> adverbialDetail{
    "\x95\x9B\x8E\x8C\x89\xC2\x94\x5C"};                                      // 副詞可能
inline const std::vector<std::string> prefixPos{"\x90\xDA\x93\xAA\x8E\x8C"};  // 接頭詞

}  // namespace kiranowa::partsOfSpeech

#endif  // CONVERSION_PARTSOFSPEECH_H_
