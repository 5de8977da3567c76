// make_system_dic SOURCE OUTPUT: writes the accent dictionary system.dic
// (OUTPUT) from a compiled MeCab dictionary with accent features (SOURCE,
// NAIST-jdic's speech edition). OUTPUT is replaced only when the whole file
// has been made; on any failure it stays as it was and the status is 1.

#include <cstdio>
#include <string>

#include "mecab/accentEntries.h"
#include "mecab/compiledDictionary.h"
#include "platform/errors.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_system_dic SOURCE OUTPUT\n");
    return 2;
  }
  const std::string source = argv[1];
  const std::string output = argv[2];
  try {
    const std::string bytes = platform::readFile(source);
    std::string text;
    try {
      text = kiranowa::systemDictionaryText(kiranowa::CompiledDictionary(bytes));
    } catch (const platform::Exception& failure) {
      throw platform::Exception(source + ": " + failure.what());
    }
    platform::replaceFile(output, text);
  } catch (const platform::Exception& failure) {
    std::fprintf(stderr, "make_system_dic: %s\n", failure.what());
    return 1;
  }
  return 0;
}
