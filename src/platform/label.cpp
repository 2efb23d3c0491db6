/*
 * Breaks text into lines that fit a width, places them in a box and submits them as one text
 * command. Setters that affect the layout mark it dirty, and Layout redoes the work when a size, a
 * line list or a draw is next asked for. Wrapper does the breaking with widths from the font
 * backend; Layout may run it several times to find a font size that fits. Position, anchor, scale
 * and colours enter only at Draw, so changing them costs no new layout.
 */
#include <algorithm>
#include <cmath>

#include "platform/text.h"
#include "platform/utf8.h"

namespace platform {

namespace {

struct Measured {
  std::vector<TextLine> lines;
  float widest = 0;
};

// Good for one Run, which moves the result out. It keeps a reference to the font name, which must
// outlive it.
class Wrapper {
 public:
  Wrapper(IFontBackend& fonts, const std::string& font, float size, float width)
      : m_fonts(fonts), m_font(font), m_size(size), m_width(width) {}

  // Each newline starts a new paragraph, so empty text gives one empty line and "a\n" gives two
  // lines, the second empty.
  Measured Run(const std::string& text) {
    size_t start = 0;
    while (true) {
      size_t end = text.find('\n', start);
      Paragraph(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return std::move(m_out);
  }

 private:
  float Width(const std::string& s) { return m_fonts.Measure(m_font, m_size, s); }

  void Push(const std::string& line) {
    float w = Width(line);
    m_out.lines.push_back({line, 0, 0, w});
    m_out.widest = std::max(m_out.widest, w);
  }

  // Fills lines greedily. With a width of 10 and one unit per character, "one two three" first
  // holds "one two" (7); adding "three" would make 13, so "one two" is pushed and "three" starts
  // the next line.
  void Paragraph(const std::string& text) {
    // No width means no wrapping.
    if (m_width <= 0) return Push(text);
    std::string current;
    size_t start = 0;
    while (true) {
      size_t end = text.find(' ', start);
      std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      std::string candidate = current.empty() ? word : current + " " + word;
      // The joined string is measured whole, because the widths of its parts need not add up to
      // it, for instance with kerning.
      if (Width(candidate) <= m_width) {
        current = candidate;
      } else {
        if (!current.empty()) Push(current);
        // The last piece of a broken word stays open, so following words can still join its line.
        current = Width(word) <= m_width ? word : BreakWord(word);
      }
      if (end == std::string::npos) break;
      start = end + 1;
    }
    Push(current);
  }

  // Pushes full pieces of a word wider than the line and answers its last piece. Breaks fall
  // between code points, never before a combining mark; a piece holds at least one of them.
  std::string BreakWord(const std::string& word) {
    std::string piece;
    size_t i = 0;
    while (i < word.size()) {
      size_t next = i;
      NextCodePoint(word, next);
      // Gathers the combining marks that follow, so that the cluster is measured and moved as a
      // unit.
      while (next < word.size()) {
        size_t after = next;
        if (!IsCombiningMark(NextCodePoint(word, after))) break;
        next = after;
      }
      std::string cluster = word.substr(i, next - i);
      // The check for an empty piece lets a cluster wider than the line through, so no empty line
      // is pushed ahead of it.
      if (!piece.empty() && Width(piece + cluster) > m_width) {
        Push(piece);
        piece.clear();
      }
      piece += cluster;
      i = next;
    }
    return piece;
  }

  IFontBackend& m_fonts;
  const std::string& m_font;
  float m_size;
  float m_width;
  Measured m_out;
};

}  // namespace

Label::Label(IFontBackend& fonts, TtfConfig config, std::string text, HAlign align, float maxLineWidth)
    : m_fonts(fonts),
      m_config(std::move(config)),
      m_text(std::move(text)),
      m_hAlign(align),
      m_maxLineWidth(maxLineWidth),
      m_outlineSize(m_config.outlineSize) {}

void Label::SetString(const std::string& text) {
  // Setting the same text again keeps the finished layout.
  if (text != m_text) m_text = text, m_dirty = true;
}
void Label::SetAlignment(HAlign h, VAlign v) {
  m_hAlign = h, m_vAlign = v, m_dirty = true;
}
void Label::SetDimensions(float w, float h) {
  m_dimensions = {std::max(0.f, w), std::max(0.f, h)}, m_dirty = true;
}
void Label::SetOverflow(Overflow overflow) {
  m_overflow = overflow, m_dirty = true;
}
void Label::SetBmFontSize(float size) {
  // Both assignments hang on the condition, so a size of zero or less changes nothing.
  if (size > 0) m_config.fontSize = size, m_dirty = true;
}
void Label::SetAnchorPoint(Vec2 anchor) {
  m_anchor = anchor;
}
void Label::SetPosition(Vec2 position) {
  m_position = position;
}
void Label::SetScale(float scale) {
  m_scale = scale;
}
void Label::SetTextColor(Color4B color) {
  m_color = color;
}
void Label::SetOutline(int size, Color4B color) {
  m_outlineSize = size, m_outlineColor = color;
}

Size Label::ContentSize() {
  return Layout(), m_contentSize;
}
float Label::LineHeight() {
  return Layout(), m_lineSkip;
}
int Label::LinesCount() {
  Layout();
  // Empty text still takes one line of height.
  return std::max<int>(1, static_cast<int>(m_lines.size()));
}
float Label::EffectiveFontSize() {
  return Layout(), m_effectiveSize;
}
// The reference shows the current layout; a later layout replaces the contents.
const std::vector<TextLine>& Label::Lines() {
  return Layout(), m_lines;
}

void Label::Layout() {
  if (!m_dirty) return;
  m_dirty = false;
  const std::string& font = m_config.fontFile;
  const float boxW = m_dimensions.w, boxH = m_dimensions.h;
  // A box width takes precedence over the maximum line width.
  const float wrapWidth = boxW > 0 ? boxW : m_maxLineWidth;
  auto measure = [&](float size) { return Wrapper(m_fonts, font, size, wrapWidth).Run(m_text); };
  // A box side of zero sets no limit in that direction.
  auto fits = [&](const Measured& m, float size) {
    float height = m.lines.size() * m_fonts.Metrics(font, size).lineSkip;
    return (boxW <= 0 || m.widest <= boxW) && (boxH <= 0 || height <= boxH);
  };

  float size = m_config.fontSize;
  Measured laid = measure(size);
  const bool hasBox = boxW > 0 || boxH > 0;
  if (m_overflow == Overflow::Shrink && hasBox && !m_text.empty() && !fits(laid, size)) {
    // The largest whole size that fits; the smallest size when nothing does.
    int lo = 1, hi = static_cast<int>(std::floor(size));
    // When even size 1 does not fit, the search is skipped and lo stays at 1.
    if (hi > 1 && fits(measure(lo), lo)) {
      while (lo < hi) {
        // Rounds up so that the range shrinks each time: with lo 4 and hi 5, mid is 5. Rounding
        // down would give 4, and a fit would leave lo at 4 for ever.
        int mid = lo + (hi - lo + 1) / 2;
        if (fits(measure(mid), mid))
          lo = mid;
        else
          hi = mid - 1;
      }
    }
    size = static_cast<float>(lo);
    // The search keeps only the size, so the text is wrapped again at the one chosen.
    laid = measure(size);
  }
  m_effectiveSize = size;
  m_lineSkip = m_fonts.Metrics(font, size).lineSkip;
  // Shrink clips too, since the text may overflow even at the smallest size.
  m_clip = m_overflow != Overflow::None && hasBox;

  // The wrapper gives one empty line here; it is dropped, yet the content keeps one line's height
  // unless the box sets its own.
  if (m_text.empty()) {
    m_lines.clear();
    m_contentSize = {boxW, boxH > 0 ? boxH : m_lineSkip};
    return;
  }
  const float blockH = laid.lines.size() * m_lineSkip;
  const float width = boxW > 0 ? boxW : laid.widest;
  const float height = boxH > 0 ? boxH : blockH;
  // For a block 40 high in a box of 100, the top is 0, 30 or 60. A block taller than its box gets
  // a negative top when centred or bottom-aligned, so it sticks out above.
  const float blockTop = m_vAlign == VAlign::Top      ? 0
                         : m_vAlign == VAlign::Center ? (height - blockH) / 2
                                                      : height - blockH;
  for (size_t i = 0; i < laid.lines.size(); ++i) {
    TextLine& line = laid.lines[i];
    line.x = m_hAlign == HAlign::Left     ? 0
             : m_hAlign == HAlign::Center ? (width - line.width) / 2
                                          : width - line.width;
    line.top = blockTop + i * m_lineSkip;
  }
  m_lines = std::move(laid.lines);
  m_contentSize = {width, height};
}

// The top left is worked out with y up: a 200 by 40 label at (100,100) with anchor (0.5,0.5) and
// scale 1 starts at (0,120). Layout has to run first, because the size, lines and clipping come
// from it.
void Label::Draw(IRenderer& renderer, const Mat4& transform) {
  Layout();
  if (m_text.empty()) return;
  TextCommand command;
  command.fontFile = m_config.fontFile;
  command.fontSize = m_effectiveSize;
  command.outlineSize = m_outlineSize;
  command.color = m_color;
  command.outlineColor = m_outlineColor;
  command.lines = m_lines;
  command.lineHeight = m_lineSkip;
  // The anchor point sits at the position; the box scales about it.
  command.topLeft = {m_position.x - m_anchor.x * m_contentSize.w * m_scale,
                     m_position.y + (1 - m_anchor.y) * m_contentSize.h * m_scale};
  command.box = m_contentSize;
  command.clip = m_clip;
  command.scale = m_scale;
  command.modelView = transform;
  command.text = m_text;
  renderer.Submit(command);
}

}  // namespace platform
