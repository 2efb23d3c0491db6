#pragma once
// The game fonts, copied from Debian's font packages to "fonts/<name>/gamefont.ttf".
#include <ostream>
#include <string>
#include <vector>

#include "common.h"

namespace contentc {

struct GameFont {
  std::string name;  // folder under fonts/
  fs::path source;   // the system font file chosen for it
};

// One entry per font folder the game reads. A missing package falls back to DejaVu Sans with a
// warning; without DejaVu Sans it fails.
std::vector<GameFont> ChooseGameFonts(const fs::path& systemFonts, std::ostream& log);

}  // namespace contentc
