#ifndef MECAB_COMPILEFIXTURE_H_
#define MECAB_COMPILEFIXTURE_H_

#include <string>
#include <vector>

namespace kiranowa {

// The bytes of the sys.dic that Debian's mecab-dict-index compiles from these
// lexicon lines (surface, left id, right id, word cost, features; the ids 0,
// the only context), read as UTF-8 and written in `charset`. Fails the
// calling test and returns nothing when the compiler fails.
std::string compileFixture(const std::vector<std::string>& lexicon,
                           const std::string& charset = "UTF-8");

}  // namespace kiranowa

#endif  // MECAB_COMPILEFIXTURE_H_
