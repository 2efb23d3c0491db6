/*
 * Splits a pattern into its market and up to three numeric parts, then tests them against a build.
 * Use a pattern for matching only if the parse returned true, since a failed parse may leave it
 * partly filled.
 */
#include "shell/config/version_pattern.h"

#include <charconv>

#include "shell/config/text_compare.h"
#include "shell/version.h"

namespace {

bool ParsePart(std::string_view text, int& value) {
  if (text == "*") {
    value = SVersionPattern::kAny;
    return true;
  }
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool ParseVersionPattern(std::string_view text, SVersionPattern& pattern) {
  pattern = SVersionPattern{};
  std::string_view numbers = text;
  if (const size_t bar = text.find('|'); bar != std::string_view::npos) {
    numbers = text.substr(0, bar);
    pattern.m_Market = text.substr(bar + 1);
    pattern.m_HasMarket = true;
    if (pattern.m_Market.empty()) return false;
  }
  for (int i = 0;; ++i) {
    if (i == 3) return false;
    const size_t dot = numbers.find('.');
    // Without a dot, substr takes all that is left. A trailing dot, as in "2.", leaves an empty
    // part and fails.
    if (!ParsePart(numbers.substr(0, dot), pattern.m_Parts[i])) return false;
    if (dot == std::string_view::npos) return true;
    numbers.remove_prefix(dot + 1);
  }
}

bool PatternMatches(const SVersionPattern& pattern, const SVersion& version, std::string_view market) {
  const int build[3] = {version.major, version.minor, version.patch};
  // Once a "*" is met, any stays true: 2.* matches 2.5.1, whereas 2.0 has a third part of 0 and
  // matches only 2.0.0.
  bool any = false;
  for (int i = 0; i < 3; ++i) {
    any = any || pattern.m_Parts[i] == SVersionPattern::kAny;
    if (!any && pattern.m_Parts[i] != build[i]) return false;
  }
  return !pattern.m_HasMarket || EqualsNoCase(pattern.m_Market, market);
}
