#ifndef CONVERSION_JISHOWORD_H_
#define CONVERSION_JISHOWORD_H_

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kiranowa {

// One record of a conversion: either a literal text copied unchanged into the
// script, or a morpheme with its base form, pronunciation, reading, joiner and
// flags. All texts are ANSI (Shift-JIS) bytes.
class JishoWord {
 public:
  JishoWord() = default;
  explicit JishoWord(std::string literal) : literal_(std::move(literal)) {}
  virtual ~JishoWord() = default;

  // The record's piece of the script: the literal, or joiner + accentType +
  // pronunciation.
  virtual std::string toScript() const;
  virtual void literal(const std::string& text) { literal_ = text; }
  // "-" when attached, then "&" when compound, then the base form.
  virtual std::string dictionaryWord() const;
  // The base form ends in a kana that this occurrence's reading does not.
  virtual bool isInflected() const;

  const std::string& literal() const { return literal_; }

  std::string baseForm;
  std::string pronunciation;
  std::string reading;
  std::string prevConjugation;
  std::string accentType;
  std::string joiner;
  bool attached = false;
  bool compound = false;

 private:
  std::string literal_;
};

// The records of one conversion in text order, shared between the conversion
// form and the progress window that fills in their accent types.
using WordList = std::vector<std::shared_ptr<JishoWord>>;

}  // namespace kiranowa

#endif  // CONVERSION_JISHOWORD_H_
