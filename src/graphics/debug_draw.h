#pragma once
// The framework's debug drawer: lines and short texts queued from anywhere during a frame, in
// screen coordinates (y down), drawn over everything at the end of the frame and then forgotten.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/text.h"
#include "platform/types.h"

namespace Quorvane {

class CDebugDraw {
 public:
  static constexpr float kLineWidth = 2.f;
  static constexpr float kFontSize = 12.f;

  // Each byte becomes byte / 255; magenta at first.
  void SetColor(platform::Color4B color);
  platform::Color4B GetColor() const;

  void AddLine(const platform::Vec2& start, const platform::Vec2& end);
  // A label in the system font, centred on the point half its size right of and below it; nothing
  // without the engine's text service.
  void AddString(const std::string& text, const platform::Vec2& position);
  // The queued lines, then the labels, onto the renderer (the frame's when null); the queues are
  // emptied even when there is nothing to draw on.
  void Draw(platform::IRenderer* renderer = nullptr);
  void ReleaseStrings() { m_Labels.clear(); }

  size_t GetLineCount() const { return m_Lines.size(); }
  size_t GetStringCount() const { return m_Labels.size(); }

  // The drawer the system object draws at the end of every frame.
  static CDebugDraw& Get();

 private:
  struct SLine {
    platform::Vec2 m_Start, m_End;  // engine space, y up
    std::array<float, 4> m_Color;
  };

  std::vector<SLine> m_Lines;
  std::vector<std::unique_ptr<platform::Label>> m_Labels;
  std::array<float, 4> m_Color{1.f, 0.f, 1.f, 1.f};
  platform::DrawList m_Node;
};

}  // namespace Quorvane
