#pragma once
// Text labels: layout (wrapping, overflow, alignment, lines) is shared code over a font
// backend that only measures; the renderer rasterises the laid-out lines.
#include <memory>
#include <string>
#include <vector>

#include "platform/renderer.h"
#include "platform/types.h"

namespace platform {

enum class HAlign { Left = 0, Center = 1, Right = 2 };
enum class VAlign { Top = 0, Center = 1, Bottom = 2 };
enum class Overflow { None = 0, Clamp = 1, Shrink = 2 };

struct TtfConfig {
  std::string fontFile;
  float fontSize = 12;
  int outlineSize = 0;
  bool distanceField = false;
};

struct FontMetrics {
  float ascent = 0;
  float descent = 0;
  float lineSkip = 0;
};

// Measures text for layout. Implemented over SDL_ttf, and with fixed-width metrics in tests.
class IFontBackend {
 public:
  virtual ~IFontBackend() = default;
  virtual bool HasFont(const std::string& fontFile) = 0;
  virtual FontMetrics Metrics(const std::string& fontFile, float size) = 0;
  // Width in pixels of one line of UTF-8 text.
  virtual float Measure(const std::string& fontFile, float size, const std::string& utf8) = 0;
};

class Label {
 public:
  Label(IFontBackend& fonts, TtfConfig config, std::string text, HAlign align = HAlign::Left,
        float maxLineWidth = 0);

  void SetString(const std::string& text);
  const std::string& String() const { return m_text; }
  void SetAlignment(HAlign h, VAlign v);
  // A box of 0 x 0 means no box; a width only wraps without a height limit.
  void SetDimensions(float w, float h);
  void SetOverflow(Overflow overflow);
  void SetBmFontSize(float size);
  void SetAnchorPoint(Vec2 anchor);
  void SetPosition(Vec2 position);
  void SetScale(float scale);
  void SetTextColor(Color4B color);
  void SetOutline(int size, Color4B color);

  Size ContentSize();
  float LineHeight();
  int LinesCount();
  float EffectiveFontSize();
  const std::vector<TextLine>& Lines();

  void Draw(IRenderer& renderer, const Mat4& transform);

 private:
  void Layout();

  IFontBackend& m_fonts;
  TtfConfig m_config;
  std::string m_text;
  HAlign m_hAlign;
  VAlign m_vAlign = VAlign::Top;
  float m_maxLineWidth;
  Size m_dimensions;
  Overflow m_overflow = Overflow::None;
  Vec2 m_anchor{0, 0};
  Vec2 m_position;
  float m_scale = 1;
  Color4B m_color;
  Color4B m_outlineColor{59, 42, 30, 255};
  int m_outlineSize = 0;

  bool m_dirty = true;
  bool m_clip = false;
  float m_effectiveSize = 0;
  float m_lineSkip = 0;
  Size m_contentSize;
  std::vector<TextLine> m_lines;
};

// Label factories of the text service.
class IText {
 public:
  virtual ~IText() = default;
  virtual IFontBackend& Fonts() = 0;
  virtual std::unique_ptr<Label> CreateTtf(const TtfConfig& config, const std::string& text,
                                           HAlign align = HAlign::Left, float maxLineWidth = 0) = 0;
  // Any system font name resolves to one bundled fallback font.
  virtual std::unique_ptr<Label> CreateSystemFont(const std::string& text, const std::string& font,
                                                  float size, Size dims = {}, HAlign h = HAlign::Left,
                                                  VAlign v = VAlign::Top) = 0;
  // Bitmap fonts are not supported yet: logs once and answers null.
  virtual std::unique_ptr<Label> CreateBmFont(const std::string& fntFile, const std::string& text,
                                              HAlign align = HAlign::Left, float maxLineWidth = 0,
                                              Vec2 imageOffset = {}) = 0;
};

}  // namespace platform
