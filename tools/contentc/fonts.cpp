/*
 * Picks a system font file for each entry of a fixed table, falling back to one common font.
 */
#include "fonts.h"

namespace contentc {

namespace {

// Relative to the system font directory, and also the fallback for the other entries.
constexpr const char* kDejaVu = "truetype/dejavu/DejaVuSans.ttf";  // fonts-dejavu-core

// The package name is used just in the warning, to say what to install.
struct FontWish {
  const char* name;
  const char* file;  // under the system font directory
  const char* package;
};

// SDL_ttf opens the first face of a collection, so the CJK collection serves as it is.
constexpr FontWish kFonts[] = {
    {"default", kDejaVu, "fonts-dejavu-core"},
    {"russian", kDejaVu, "fonts-dejavu-core"},
    {"chinese", "opentype/noto/NotoSansCJK-Regular.ttc", "fonts-noto-cjk"},
    {"korean", "opentype/noto/NotoSansCJK-Regular.ttc", "fonts-noto-cjk"},
    {"thai", "truetype/tlwg/Loma.ttf", "fonts-thai-tlwg"},
    {"noto", kDejaVu, "fonts-dejavu-core"},
    {"hindi", "truetype/noto/NotoSansDevanagari-Regular.ttf", "fonts-noto-core"},
};

}  // namespace

std::vector<GameFont> ChooseGameFonts(const fs::path& systemFonts, std::ostream& log) {
  const fs::path dejavu = systemFonts / kDejaVu;
  std::vector<GameFont> fonts;
  for (const FontWish& wish : kFonts) {
    fs::path source = systemFonts / wish.file;
    if (!fs::is_regular_file(source)) {
      // Checked only when a font is missing. An entry that wants DejaVu itself also ends here and
      // fails, so it is never replaced by itself.
      if (!fs::is_regular_file(dejavu)) Fail(dejavu, "missing: install fonts-dejavu-core");
      log << "contentc: warning: " << source.string() << " missing (install " << wish.package << "); fonts/"
          << wish.name << " uses DejaVu Sans\n";
      source = dejavu;
    }
    fonts.push_back({wish.name, source});
  }
  return fonts;
}

}  // namespace contentc
