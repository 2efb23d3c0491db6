/*
 * Queues lines and labels in the colour set at the time of the call, so a later SetColor leaves
 * them unchanged, and sends them out in one Draw. Both are flipped to the engine's upward y axis
 * as they are queued, using the screen height of that moment. A line is stored as plain data,
 * while a label is built at once.
 */
#include "graphics/debug_draw.h"

#include "base/system.h"
#include "platform/platform.h"

namespace Quorvane {

namespace {
uint8_t ToByte(float component) {
  return uint8_t(component * 255.f);
}
platform::Color4B ToColor(const std::array<float, 4>& c) {
  return {ToByte(c[0]), ToByte(c[1]), ToByte(c[2]), ToByte(c[3])};
}
}  // namespace

CDebugDraw& CDebugDraw::Get() {
  static CDebugDraw drawer;
  return drawer;
}

void CDebugDraw::SetColor(platform::Color4B color) {
  m_Color = {color.r / 255.f, color.g / 255.f, color.b / 255.f, color.a / 255.f};
}

platform::Color4B CDebugDraw::GetColor() const {
  return ToColor(m_Color);
}

void CDebugDraw::AddLine(const platform::Vec2& start, const platform::Vec2& end) {
  const float height = g_System.GetScreenHeightF();
  m_Lines.push_back({{start.x, height - start.y}, {end.x, height - end.y}, m_Color});
}

void CDebugDraw::AddString(const std::string& text, const platform::Vec2& position) {
  platform::IText* service = platform::P().text;
  if (!service) return;
  std::unique_ptr<platform::Label> label = service->CreateSystemFont(text, "", kFontSize);
  if (!label) return;
  label->SetTextColor(ToColor(m_Color));
  const platform::Size size = label->ContentSize();
  label->SetAnchorPoint({0.5f, 0.5f});
  // The anchor is the label's centre, hence the half sizes: on a screen 480 high, a 60 x 12 label
  // at (10, 20) is centred at (40, 454).
  label->SetPosition({position.x + size.w / 2, g_System.GetScreenHeightF() - position.y - size.h / 2});
  m_Labels.push_back(std::move(label));
}

void CDebugDraw::Draw(platform::IRenderer* renderer) {
  if (!renderer) renderer = g_System.GetRenderer();
  // Starts empty, or the lines of the previous call would be drawn again.
  m_Node.Clear();
  for (const SLine& line : m_Lines)
    m_Node.AddLine(line.m_Start, line.m_End, kLineWidth, ToColor(line.m_Color));
  if (renderer && !m_Node.Empty()) m_Node.Draw(*renderer, platform::Mat4::Identity());
  m_Lines.clear();
  if (renderer)
    for (const auto& label : m_Labels) label->Draw(*renderer, platform::Mat4::Identity());
  ReleaseStrings();
}

}  // namespace Quorvane
