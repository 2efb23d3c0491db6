// The line chart: the range, the points on screen, and the drawing of the frame, line and dots.
#include "hud/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/system.h"
#include "ui/screen.h"
#include "ui/ui_label.h"

namespace {

// Each cast keeps the lowest eight bits after the shift: 0xFF3C3024 becomes red 60, green 48, blue
// 36 and alpha 255.
platform::Color4B FromArgb(uint32_t argb) {
  return {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
}

// The buffer is taken as a reference to an array so that sizeof gives its 24 bytes, not the size
// of a pointer.
void FormatFigure(float value, char (&text)[24]) {
  std::snprintf(text, sizeof text, "%.0f", double(value));
}

}  // namespace

// A negative capacity becomes 0. Both vectors get their full size here and are sized from
// m_Capacity, which must therefore stay declared before them.
CUILineChart::CUILineChart(int capacity)
    : m_Capacity(std::max(capacity, 0)), m_Values(size_t(m_Capacity), 0.f), m_Points(size_t(m_Capacity)) {}

void CUILineChart::SetPoint(int index, float value) {
  if (index < 0 || index >= m_Capacity) return;
  m_Values[size_t(index)] = value;
}

float CUILineChart::GetPoint(int index) const {
  return index >= 0 && index < m_Capacity ? m_Values[size_t(index)] : 0.f;
}

void CUILineChart::SetCount(int count) {
  // The clamp lets the loops below run to m_Count without checking the vectors' bounds.
  m_Count = std::clamp(count, 0, m_Capacity);
}

// Looks only at the first m_Count values; older ones beyond them are ignored. Without any, the end
// iterator must not be read, so the answer is 0.
float CUILineChart::ComputeMaxValue() const {
  if (m_Count == 0) return 0;
  return *std::max_element(m_Values.begin(), m_Values.begin() + m_Count);
}

float CUILineChart::ComputeMinValue() const {
  if (m_Count == 0) return 0;
  return *std::min_element(m_Values.begin(), m_Values.begin() + m_Count);
}

void CUILineChart::ComputeRange(float& low, float& high) const {
  if (m_FixedMaximum != 0) {
    low = 0;
    high = m_FixedMaximum;
    return;
  }
  high = ComputeMaxValue();
  low = ComputeMinValue();
  // All zeros draw a flat line at the bottom, all equal figures one at the top.
  if (high < 0.00001f) high = 1;
  // Keeps high and low apart, as the update divides by their difference. All zeros give 0 to 1,
  // all fives give 0 to 5, and figures of -3 and -1 give -3 to 1.
  if (low == high) low = 0;
}

platform::Vec2 CUILineChart::GetScreenPoint(int index) const {
  return index >= 0 && index < m_Capacity ? m_Points[size_t(index)] : platform::Vec2{};
}

Quorvane::CUILabel* CUILineChart::AddLabel(const char* name, platform::HAlign align) {
  auto* label = new Quorvane::CUILabel;
  label->SetName(name);
  label->SetTextAlign(align, platform::VAlign::Center);
  label->m_ShrinkToFit = true;
  AddChild(label);
  label->Release();
  return label;
}

// Labels are made once, so a second call only renews fonts and colours. The last figure's label
// copies the line's colour here, so SetColor has to come first.
void CUILineChart::SetLabels(const platform::TtfConfig& font, bool axis) {
  if (!m_LastLabel) m_LastLabel = AddLabel("chart_last", platform::HAlign::Left);
  m_LastLabel->SetFont(font);
  m_LastLabel->m_Color = FromArgb(m_Color);
  if (!axis) return;
  if (!m_TopLabel) m_TopLabel = AddLabel("chart_top", platform::HAlign::Right);
  if (!m_BottomLabel) m_BottomLabel = AddLabel("chart_bottom", platform::HAlign::Right);
  if (!m_FirstName) m_FirstName = AddLabel("chart_first", platform::HAlign::Left);
  if (!m_LastName) m_LastName = AddLabel("chart_last_name", platform::HAlign::Right);
  for (Quorvane::CUILabel* label : {m_TopLabel, m_BottomLabel, m_FirstName, m_LastName}) {
    label->SetFont(font);
    label->m_Color = {60, 48, 36, 255};
  }
}

// The two labels exist only after SetLabels with the axis; names given earlier are lost.
void CUILineChart::SetPointNames(const char* first, const char* last) {
  if (m_FirstName) m_FirstName->SetText(first ? first : "");
  if (m_LastName) m_LastName->SetText(last ? last : "");
}

// y is the label's middle, not its top. A null label is accepted, since the axis labels are
// optional.
void CUILineChart::PlaceLabel(Quorvane::CUILabel* label, float x, float y, float width, float height) {
  if (!label) return;
  label->Move(int32_t(x), int32_t(y - height * 0.5f));
  label->Resize(int32_t(width), int32_t(height));
}

void CUILineChart::SetLabelNeighbour(const CUILineChart* other) {
  // Only a pointer is kept, so the other chart must live as long as it is set here. Call this
  // after SetLabels on both charts: SetLabels with the axis would put the brown back. Passing null
  // ends the link but leaves colours and hidden names as they are.
  m_Neighbour = other;
  if (!other) return;
  for (Quorvane::CUILabel* label : {m_TopLabel, m_BottomLabel})
    if (label) label->m_Color = FromArgb(m_Color);
  if (other->m_TopLabel) other->m_TopLabel->m_Color = FromArgb(other->m_Color);
  if (other->m_BottomLabel) other->m_BottomLabel->m_Color = FromArgb(other->m_Color);
  for (Quorvane::CUILabel* label : {m_FirstName, m_LastName})
    if (label) label->SetVisible(false);
}

void CUILineChart::UpdateBeforeChildren() {
  CUIObject::UpdateBeforeChildren();
  // Two points also mean a capacity of at least two, so the division by m_Capacity - 1 below never
  // meets zero.
  if (m_Count < 2) return;
  float low = 0, high = 1;
  ComputeRange(low, high);
  const float x = float(m_X), y = float(m_Y), w = float(m_Width), h = float(m_Height);
  for (int i = 0; i < m_Count; ++i) {
    // Capped so that a figure above a fixed maximum stays on the top edge: 60 in a range of 0 to
    // 50 is drawn at 50.
    const float v = std::min((m_Values[size_t(i)] - low) / (high - low), 1.f);
    // The spacing follows the capacity, not the count: with a capacity of 10 and a width of 270,
    // points stand 30 apart, and three of them fill only the first 60 pixels.
    m_Points[size_t(i)] = {x + std::trunc(w * float(i) / float(m_Capacity - 1)), y + h - std::trunc(v * h)};
  }

  // The labels sit outside the frame: the range on its left, the last figure on its right.
  char text[24];
  const float labelHeight = std::max(h * 0.16f, 14.f), labelWidth = 64.f * CScreen::GetResizeRatio();
  if (m_TopLabel && m_BottomLabel) {
    // Beside a neighbour's range, this one's stands a line further inside the frame.
    const float inside = m_Neighbour ? labelHeight : 0.f;
    FormatFigure(high, text);
    m_TopLabel->SetText(text);
    PlaceLabel(m_TopLabel, x - labelWidth - 4.f, y + inside, labelWidth, labelHeight);
    FormatFigure(low, text);
    m_BottomLabel->SetText(text);
    PlaceLabel(m_BottomLabel, x - labelWidth - 4.f, y + h - inside, labelWidth, labelHeight);
    const float nameY = y + h + 6.f * CScreen::GetResizeRatio() + labelHeight * 0.5f;
    PlaceLabel(m_FirstName, x, nameY, w * 0.5f, labelHeight);
    PlaceLabel(m_LastName, x + w * 0.5f, nameY, w * 0.5f, labelHeight);
  }
  if (m_LastLabel) {
    FormatFigure(m_Values[size_t(m_Count - 1)], text);
    m_LastLabel->SetText(text);
    const platform::Vec2 last = m_Points[size_t(m_Count - 1)];
    float labelY = last.y;
    if (const Quorvane::CUILabel* other = m_Neighbour ? m_Neighbour->m_LastLabel : nullptr) {
      // GetY is the label's top, so half a height is added to compare middles. With a height of 20
      // and the other label at 100, a figure at 105 moves to 120, and one at 95 or exactly 100
      // moves to 80.
      const float otherY = float(other->GetY()) + labelHeight * 0.5f;
      if (std::fabs(otherY - labelY) < labelHeight)
        labelY = otherY + (labelY > otherY ? labelHeight : -labelHeight);
    }
    PlaceLabel(m_LastLabel, last.x + 8.f, labelY, labelWidth, labelHeight);
  }
}

void CUILineChart::DrawBeforeChildren() {
  if (m_Count < 2) return;
  platform::IRenderer* renderer = Quorvane::g_System.GetRenderer();
  if (!renderer) return;
  m_Drawing.Clear();
  const float r = CScreen::GetResizeRatio();
  const float sw = CScreen::s_ScreenSizeF.width, sh = CScreen::s_ScreenSizeF.height;
  // A small shift down, 0.2% of the screen's diagonal: 2 pixels at 800 by 600. The frame and the
  // points both get it, so they stay aligned.
  const float drop = 0.002f * std::sqrt(sw * sw + sh * sh);
  const float x = float(m_X), y = float(m_Y) + drop, w = float(m_Width), h = float(m_Height);
  // The engine's y axis points up from the bottom of the screen.
  const float bottom = float(Quorvane::g_System.GetScreenHeight());
  // Maps y to bottom - y: on a screen 600 high, 100 becomes 500.
  const platform::Mat4 flip{{1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, bottom, 0, 1}};

  // The frame: the axes, a guide at half height and a tick under every day.
  const platform::Color4B axis{60, 48, 36, 200}, guide{60, 48, 36, 60};
  // Only a chart with axis labels draws the frame, so two charts sharing one do not paint it
  // twice.
  if (m_TopLabel) {
    m_Drawing.AddLine({x, y + h}, {x + w, y + h}, 1.5f * r, axis);
    m_Drawing.AddLine({x, y}, {x, y + h}, 1.5f * r, axis);
    m_Drawing.AddLine({x, y}, {x + w, y}, 1.f * r, guide);
    m_Drawing.AddLine({x, y + h * 0.5f}, {x + w, y + h * 0.5f}, 1.f * r, guide);
    for (int i = 0; i < m_Capacity; ++i) {
      // The same rounding as for the points in the update, so each tick stands exactly under its
      // dot.
      const float tx = x + std::trunc(w * float(i) / float(m_Capacity - 1));
      m_Drawing.AddLine({tx, y + h}, {tx, y + h + 4.f * r}, 1.5f * r, axis);
    }
  }

  const platform::Color4B color = FromArgb(m_Color);
  auto at = [&](int i) { return platform::Vec2{m_Points[size_t(i)].x, m_Points[size_t(i)].y + drop}; };
  for (int i = 0; i + 1 < m_Count; ++i) m_Drawing.AddSegment(at(i), at(i + 1), 1.5f * r, color);
  for (int i = 0; i < m_Count; ++i) m_Drawing.AddDot(at(i), 3.f * r, color);
  // The last day stands out: a larger dot in a white ring.
  m_Drawing.AddDot(at(m_Count - 1), 6.f * r, {255, 255, 255, 255});
  m_Drawing.AddDot(at(m_Count - 1), 4.5f * r, color);
  m_Drawing.Draw(*renderer, flip);
}
