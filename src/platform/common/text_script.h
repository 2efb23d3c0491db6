#pragma once
// The writing system a shaper must be told about: SDL_ttf's default ("unknown") breaks Devanagari
// conjuncts and Thai mark placement.
#include <string_view>

namespace platform {

// "Deva" or "Thai" from the first code point of those blocks in the text, otherwise "Latn".
const char* ScriptTagFor(std::string_view utf8);

}  // namespace platform
