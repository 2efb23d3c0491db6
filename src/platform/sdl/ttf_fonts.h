#pragma once
// Fonts through SDL_ttf: metrics and widths for the shared label layout, white line rasters for the
// renderer, and the label factories of the text service.
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/files.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/text.h"

namespace platform {

class TtfFonts : public IFontBackend {
 public:
  explicit TtfFonts(IFileSystem& files);
  ~TtfFonts() override;
  TtfFonts(const TtfFonts&) = delete;
  TtfFonts& operator=(const TtfFonts&) = delete;

  bool HasFont(const std::string& fontFile) override;
  FontMetrics Metrics(const std::string& fontFile, float size) override;
  float Measure(const std::string& fontFile, float size, const std::string& utf8) override;
  // One line, white on transparent, grown by the outline on every side; null for empty text or a
  // missing font.
  SurfacePtr RenderLine(const std::string& fontFile, float size, int outline, const std::string& utf8);

 private:
  // The font at a whole pixel size, its script set for the text; null when the file is missing.
  TTF_Font* Font(const std::string& fontFile, float size, const std::string& utf8);

  IFileSystem& m_files;
  // File bytes stay alive as long as the fonts read from them.
  std::unordered_map<std::string, std::shared_ptr<std::vector<uint8_t>>> m_bytes;
  std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
  std::set<std::string> m_missing;
};

class SdlText : public IText {
 public:
  SdlText(TtfFonts& fonts, IFileSystem& files);
  IFontBackend& Fonts() override { return m_fonts; }
  std::unique_ptr<Label> CreateTtf(const TtfConfig& config, const std::string& text, HAlign align,
                                   float maxLineWidth) override;
  std::unique_ptr<Label> CreateSystemFont(const std::string& text, const std::string& font, float size,
                                          Size dims, HAlign h, VAlign v) override;
  std::unique_ptr<Label> CreateBmFont(const std::string& fntFile, const std::string& text, HAlign align,
                                      float maxLineWidth, Vec2 imageOffset) override;
  // The one font every system font name resolves to.
  const std::string& FallbackFont() const { return m_fallback; }

 private:
  TtfFonts& m_fonts;
  std::string m_fallback;
  bool m_bmLogged = false;
};

}  // namespace platform
