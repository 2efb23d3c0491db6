#pragma once
// Code-point stepping over UTF-8 that never fails: a malformed byte counts as one code point.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// Decodes the code point at i and moves i past it (U+FFFD for a malformed byte).
uint32_t NextCodePoint(std::string_view text, size_t& i);
size_t CountCodePoints(std::string_view text);
// Marks that attach to the code point before them: a line never breaks before one.
bool IsCombiningMark(uint32_t codePoint);

}  // namespace platform
