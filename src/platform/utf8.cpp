/*
 * Decodes from a lead byte that tells how many bytes follow; whatever does not fit that pattern
 * gives U+FFFD and moves on by one byte, so a loop over the text always ends.
 */
#include "platform/utf8.h"

namespace platform {

uint32_t NextCodePoint(std::string_view text, size_t& i) {
  uint8_t lead = static_cast<uint8_t>(text[i]);
  int extra = lead < 0x80             ? 0
              : (lead & 0xE0) == 0xC0 ? 1
              : (lead & 0xF0) == 0xE0 ? 2
              : (lead & 0xF8) == 0xF0 ? 3
                                      : -1;
  // A sequence cut by the end counts byte by byte: E2 82 alone gives U+FFFD twice.
  if (extra <= 0 || i + extra >= text.size()) {
    ++i;
    return extra == 0 ? lead : 0xFFFD;
  }
  uint32_t cp = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    uint8_t b = static_cast<uint8_t>(text[i + k]);
    if ((b & 0xC0) != 0x80) {
      // One step only, so the byte that broke the sequence is read again as a lead.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += extra + 1;
  return cp;
}

size_t CountCodePoints(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++count) NextCodePoint(text, i);
  return count;
}

bool IsCombiningMark(uint32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
         (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x0900 && c <= 0x0903) || (c >= 0x093A && c <= 0x094F) ||
         (c >= 0x0951 && c <= 0x0957) || c == 0x0962 || c == 0x0963 || c == 0x200C || c == 0x200D;
}

}  // namespace platform
