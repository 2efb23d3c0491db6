/*
 * Scans the credits for bracketed types and pairs each with the text after it, then gives each
 * type its look. Text outside such a pair, such as anything before the first "[", is skipped, and
 * an unclosed bracket ends the scan.
 */
#include "shell/credits_text.h"

namespace {

// Longer types are cut: they are plain lines anyway.
constexpr size_t kMaxTypeLength = 32;

}  // namespace

std::vector<SCreditsLine> ReadCredits(const std::string& text) {
  std::vector<SCreditsLine> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('[', at);
    if (open == std::string::npos) break;
    const size_t close = text.find(']', open + 1);
    if (close == std::string::npos) break;
    SCreditsLine line;
    const std::string type = text.substr(open + 1, std::min(close - open - 1, kMaxTypeLength));
    line.m_Type = type == "title1"   ? SCreditsLine::TITLE1
                  : type == "title2" ? SCreditsLine::TITLE2
                                     : SCreditsLine::PLAIN;
    size_t end = close + 1;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r' && text[end] != '[') ++end;
    line.m_Text = text.substr(close + 1, end - close - 1);
    lines.push_back(line);
    // The next search starts at the character that ended this text, so a "[" there opens the next
    // line.
    at = end;
  }
  return lines;
}

SCreditsStyle CreditsStyle(SCreditsLine::EType type) {
  switch (type) {
    case SCreditsLine::TITLE1:
      // In field order: font setting, red, green, blue, spacing.
      return {4, 255, 255, 80, 8};
    case SCreditsLine::TITLE2:
      return {3, 255, 180, 80, 6};
    case SCreditsLine::PLAIN:
      break;
  }
  return {3, 255, 255, 255, 4};
}
