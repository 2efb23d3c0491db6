/*
 * Walks the text by code point, NextCodePoint moving i onward, and falls back to Latn for empty
 * text.
 */
#include "platform/common/text_script.h"

#include "platform/utf8.h"

namespace platform {

const char* ScriptTagFor(std::string_view utf8) {
  size_t i = 0;
  while (i < utf8.size()) {
    const uint32_t c = NextCodePoint(utf8, i);
    if (c >= 0x0900 && c <= 0x097F) return "Deva";
    if (c >= 0x0E00 && c <= 0x0E7F) return "Thai";
  }
  return "Latn";
}

}  // namespace platform
