/*
 * Opens TrueType fonts through the file layer and measures or renders single lines with them,
 * while SdlText builds labels on top. Font is the common way in: it keeps one copy of each file's
 * bytes, one open font per file and pixel size, and a set of files that failed. Open fonts are
 * shared between texts, so the script is set on each call and the outline is put back after use.
 */
#include "platform/sdl/ttf_fonts.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/common/text_script.h"
#include "platform/sdl/sdl_log.h"

namespace platform {

namespace {

// Sizes round to whole pixels and never go below 1: 11.6 and 12.4 both give 12 and share one open
// font, 0.3 gives 1.
int PixelSize(float size) {
  return std::max(1, static_cast<int>(std::lround(size)));
}

const char* const kPackageFont = "fonts/default/gamefont.ttf";
const char* const kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The largest font of the game (CJK) is about 19 MB.
constexpr uint64_t kMaxFontBytes = 48u << 20;
static_assert(kMaxFontBytes <= INT_MAX, "SDL takes the size of a font's bytes as an int");

}  // namespace

TtfFonts::TtfFonts(IFileSystem& files) : m_files(files) {}

TtfFonts::~TtfFonts() {
  // Closed here, before the members are destroyed, because an open font keeps reading its file
  // from the memory in m_bytes.
  for (auto& [key, font] : m_fonts) TTF_CloseFont(font);
}

TTF_Font* TtfFonts::Font(const std::string& fontFile, float size, const std::string& utf8) {
  const auto key = std::make_pair(fontFile, PixelSize(size));
  TTF_Font* font = nullptr;
  if (auto it = m_fonts.find(key); it != m_fonts.end()) {
    font = it->second;
  } else {
    if (m_missing.count(fontFile)) return nullptr;
    auto& bytes = m_bytes[fontFile];
    if (!bytes) {
      bytes = std::make_shared<std::vector<uint8_t>>();
      if (!m_files.ReadAll(fontFile, *bytes, kMaxFontBytes) || bytes->empty()) {
        SdlLog("can't read font %s", fontFile.c_str());
        // bytes is a reference into the map, so it must not be used after this erase.
        m_bytes.erase(fontFile);
        m_missing.insert(fontFile);
        return nullptr;
      }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    font = TTF_OpenFontRW(rw, 1, key.second);
    if (!font) {
      SdlLog("can't open font %s: %s", fontFile.c_str(), TTF_GetError());
      // The mark is for the whole file, so no further size is tried; sizes already open still work
      // because they are looked up first.
      m_missing.insert(fontFile);
      return nullptr;
    }
    m_fonts[key] = font;
  }
  // The font object is shared by every text, so the script is set for each one.
  TTF_SetFontScriptName(font, ScriptTagFor(utf8));
  return font;
}

bool TtfFonts::HasFont(const std::string& fontFile) {
  if (m_missing.count(fontFile)) return false;
  return m_bytes.count(fontFile) || m_files.Exists(fontFile);
}

FontMetrics TtfFonts::Metrics(const std::string& fontFile, float size) {
  TTF_Font* font = Font(fontFile, size, "");
  // Without a font the layout still gets usable numbers: size 20 gives ascent 20, descent 0 and
  // line height 25.
  if (!font) return {size, 0, std::round(size * 1.25f)};
  // SDL_ttf reports the descent as a negative number below the baseline; callers get it as a
  // positive distance.
  return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
          static_cast<float>(TTF_FontLineSkip(font))};
}

float TtfFonts::Measure(const std::string& fontFile, float size, const std::string& utf8) {
  if (utf8.empty()) return 0;
  TTF_Font* font = Font(fontFile, size, utf8);
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

SurfacePtr TtfFonts::RenderLine(const std::string& fontFile, float size, int outline,
                                const std::string& utf8) {
  // SDL_ttf fails on an empty string.
  if (utf8.empty()) return nullptr;
  TTF_Font* font = Font(fontFile, size, utf8);
  if (!font) return nullptr;
  TTF_SetFontOutline(font, std::max(0, outline));
  SurfacePtr line(TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
  // Measure uses the same font object, and an outline left on would widen its results.
  TTF_SetFontOutline(font, 0);
  return line;
}

SdlText::SdlText(TtfFonts& fonts, IFileSystem& files)
    : m_fonts(fonts), m_fallback(files.Exists(kPackageFont) ? kPackageFont : kSystemFont) {}

std::unique_ptr<Label> SdlText::CreateTtf(const TtfConfig& config, const std::string& text, HAlign align,
                                          float maxLineWidth) {
  return std::make_unique<Label>(m_fonts, config, text, align, maxLineWidth);
}

// The requested font name is ignored: these labels use the fallback chosen once at construction.
std::unique_ptr<Label> SdlText::CreateSystemFont(const std::string& text, const std::string&, float size,
                                                 Size dims, HAlign h, VAlign v) {
  TtfConfig config;
  config.fontFile = m_fallback;
  config.fontSize = size;
  auto label = std::make_unique<Label>(m_fonts, config, text, h);
  label->SetAlignment(h, v);
  label->SetDimensions(dims.w, dims.h);
  return label;
}

std::unique_ptr<Label> SdlText::CreateBmFont(const std::string& fntFile, const std::string&, HAlign, float,
                                             Vec2) {
  // Logged once, so only the first bitmap font asked for is named; the result is null every time.
  if (!m_bmLogged) SdlLog("bitmap fonts are not supported yet: %s draws nothing", fntFile.c_str());
  m_bmLogged = true;
  return nullptr;
}

}  // namespace platform
