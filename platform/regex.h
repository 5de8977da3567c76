#ifndef PLATFORM_REGEX_H_
#define PLATFORM_REGEX_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace re2 {
class RE2;
}

namespace platform {

// A regular expression over bytes: RE2 in Latin-1 mode, so every byte is one
// character, negated classes match any byte they do not list (line ends and
// 0x80-0xFF included), "." matches every byte but LF, and matching takes time
// linear in the text. Leftmost match, Perl-like choice among alternatives;
// "*?" is the shortest form.
class Regex {
 public:
  struct Match {
    size_t begin = 0;                 // offset of the whole match in the text
    size_t end = 0;                   // offset just after it
    std::vector<std::string> groups;  // [0] the whole match, [i] group i ("" if unset)
  };

  // Throws Exception when the pattern does not compile.
  explicit Regex(const std::string& pattern);
  ~Regex();
  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;

  // The leftmost match that starts at `from` or later; std::nullopt when none.
  // A walk continues from the previous match's end, or from one byte further
  // after an empty match.
  std::optional<Match> find(std::string_view text, size_t from = 0) const;

 private:
  std::unique_ptr<re2::RE2> re_;
};

}  // namespace platform

#endif  // PLATFORM_REGEX_H_
