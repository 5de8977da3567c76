#include "dictionary/ExternalDictionaryEntry.h"

#include "app/pmklog.h"
#include "app/utf8ToAnsi.h"
#include "conversion/pmkconv.h"
#include "dictionary/onlineDictionaryHost.h"
#include "http/HTMLget.h"
#include "platform/regex.h"

namespace kiranowa {
namespace {

// The four patterns over a page's headword elements, compiled by the first
// fetch of the run and shared by all later ones.
struct HeadwordPatterns {
  // One headword element that carries a small-font accent number.
  platform::Regex elementPattern{
      "h2 class=midashigo [^<]*<b>[^<]*</b>[^<]*<span style=\"font-size:xx-small\">[0-9]+[^<0-9]*"
      "</span>"};
  // Group 1: the element's bold headword text.
  platform::Regex boldPattern{"h2 class=midashigo [^<]*<b>([^<]*)</b>"};
  // Group 1: the element's accent number.
  platform::Regex numberPattern{
      "h2 class=midashigo [^<]*<b>[^<]*</b>[^<]*<span style=\"font-size:xx-small\">([0-9]+)"
      "[^<0-9]*</span>"};
  // Group 1: the title attribute that directly follows the class.
  platform::Regex titlePattern{"h2 class=midashigo title=\"([^\"]*)\""};
};

const HeadwordPatterns& headwordPatterns() {
  static const HeadwordPatterns patterns;
  return patterns;
}

std::string group1(const platform::Regex& pattern, std::string_view text) {
  const auto match = pattern.find(text);
  return match ? match->groups[1] : std::string();
}

}  // namespace

ExternalDictionaryEntry::ExternalDictionaryEntry(const std::string& word,
                                                 const std::string& reading, Log* log)
    : log(log) {
  fetch(word, reading);
}

ExternalDictionaryEntry& ExternalDictionaryEntry::fetch(const std::string& word,
                                                        const std::string& reading) {
  const HeadwordPatterns& patterns = headwordPatterns();
  const auto appendLog = [this](const std::string& text) {
    if (log != nullptr) log->append(text);
  };
  const std::string page = utf8ToAnsi(httpGet(onlinePageAddress(word)));

  auto element = patterns.elementPattern.find(page);
  if (!element) {
    appendLog("[not found]");
    return *this;
  }
  for (; element; element = patterns.elementPattern.find(page, element->end)) {
    const std::string& matched = element->groups[0];
    const auto title = patterns.titlePattern.find(matched);
    // An element without a title attribute right after its class has no key
    // to file its number under.
    if (!title) continue;
    const std::string bold = group1(patterns.boldPattern, matched);
    appendLog("[" + title->groups[1] + "(" + bold + ")]");
    if (reading.empty() || reading == hiraganaOnly(toHiragana(bold))) {
      appendLog("[found " + title->groups[1] + "(" + bold + ")... ");
      entries[title->groups[1]] = group1(patterns.numberPattern, matched);
      appendLog("]");
      return *this;
    }
  }
  return *this;
}

std::string hiraganaOnly(std::string_view ansi) {
  std::string hiragana;
  for (size_t at = 0; at < ansi.size();) {
    const auto lead = static_cast<unsigned char>(ansi[at]);
    if (lead <= 0x7F || (lead >= 0xA0 && lead <= 0xDF)) {
      ++at;
      continue;
    }
    if (at + 1 == ansi.size()) break;
    const auto trail = static_cast<unsigned char>(ansi[at + 1]);
    if (lead == 0x82 && trail >= 0x9F && trail <= 0xF1) hiragana.append(ansi.substr(at, 2));
    at += 2;
  }
  return hiragana;
}

}  // namespace kiranowa
