/*
 * Compiles a pattern with RE2 once, then turns the pieces of each match, which point into the
 * caller's text, into offsets and strings of their own.
 */
#include "platform/regex.h"

#include <re2/re2.h>

#include "platform/errors.h"

namespace platform {

Regex::Regex(const std::string& pattern) {
  RE2::Options options;
  options.set_encoding(RE2::Options::EncodingLatin1);
  options.set_log_errors(false);
  // Left at their defaults: case-sensitive, dot_nl and never_nl off.
  re_ = std::make_unique<RE2>(pattern, options);
  if (!re_->ok()) throw Exception("Invalid regular expression '" + pattern + "': " + re_->error());
}

// Defined here, where RE2 is a complete type: the header only declares it, and unique_ptr needs
// the full type to delete it.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

std::optional<Regex::Match> Regex::find(std::string_view text, size_t from) const {
  if (from > text.size()) return std::nullopt;
  std::vector<re2::StringPiece> pieces(static_cast<size_t>(re_->NumberOfCapturingGroups()) + 1);
  // The text before `from` stays the context of "^" and "\b".
  if (!re_->Match(text, from, text.size(), RE2::UNANCHORED, pieces.data(),
                  static_cast<int>(pieces.size())))
    return std::nullopt;
  Match match;
  // The piece points into the text, so the distance is the offset: for "b" in "xb" it is 1.
  match.begin = static_cast<size_t>(pieces[0].data() - text.data());
  match.end = match.begin + pieces[0].size();
  for (const re2::StringPiece& piece : pieces)
    match.groups.push_back(piece.data() == nullptr ? std::string() : std::string(piece));
  return match;
}

}  // namespace platform
