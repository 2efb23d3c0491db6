// The debug view of the grid: its lines in magenta, and the outline of every occupied tile in the
// colour of what occupies it.
#include <algorithm>

#include "base/system.h"
#include "map/iso_map.h"
#include "platform/draw_list.h"

namespace {

using Vec2f = Quorvane::Vec2f;

constexpr float kLineWidth = 1.f;
constexpr platform::Color4B kGridColour{255, 0, 255, 255};

// The outline colour of a tile type; false for types that are not outlined.
bool OutlineColour(CGrid::Type type, platform::Color4B& colour) {
  switch (type) {
    case CGrid::TILE_FENCE:
      colour = {255, 255, 255, 255};
      return true;
    case CGrid::TILE_ENCLOSURE:
      colour = {0, 255, 0, 255};
      return true;
    case CGrid::TILE_ROAD:
      colour = {0, 0, 255, 255};
      return true;
    case CGrid::TILE_DECORATION:
      colour = {255, 255, 0, 255};
      return true;
    case CGrid::TILE_BUILDING:
      colour = {0, 0, 0, 255};
      return true;
    default:
      return false;
  }
}

// Screen-space lines (y down), skipping those wholly beyond one screen edge.
class CClippedLines {
 public:
  CClippedLines(float width, float height) : m_Width(width), m_Height(height) {}

  void Add(const Vec2f& from, const Vec2f& to, platform::Color4B colour) {
    if (std::max(from.x, to.x) < 0 || std::min(from.x, to.x) > m_Width) return;
    if (std::max(from.y, to.y) < 0 || std::min(from.y, to.y) > m_Height) return;
    m_Lines.AddLine({from.x, from.y}, {to.x, to.y}, kLineWidth, colour);
  }

  // The engine's y axis points up: flip once for the whole list.
  void Draw(platform::IRenderer& renderer) {
    if (m_Lines.Empty()) return;
    m_Lines.Draw(renderer, platform::Mat4::Translation(0, m_Height) * platform::Mat4::Scale(1, -1));
  }

 private:
  float m_Width, m_Height;
  platform::DrawList m_Lines;
};

}  // namespace

void CIsoMap::DrawGrid() {
  platform::IRenderer* renderer = Quorvane::g_System.GetRenderer();
  if (!renderer) return;
  const int width = m_Grid.GetWidth(), height = m_Grid.GetHeight();
  if (width == 0 || height == 0) return;
  const Vec2f step = GetLogicTileSize();
  // Grid lines run through the diamonds' vertices: the projection's corner shifted right by a step.
  auto corner = [&](int i, int j) {
    const Vec2f p = CoordToScreen(i, j);
    return ToScreen({p.x + step.x, p.y});
  };

  CClippedLines lines(Quorvane::g_System.GetScreenWidthF(), Quorvane::g_System.GetScreenHeightF());
  for (int i = 0; i <= width; ++i) lines.Add(corner(i, 0), corner(i, height), kGridColour);
  for (int j = 0; j <= height; ++j) lines.Add(corner(0, j), corner(width, j), kGridColour);

  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      platform::Color4B colour;
      if (!OutlineColour(m_Grid.GetElementAt(x, y)->m_Type, colour)) continue;
      const Vec2f top = corner(x, y), right = corner(x + 1, y);
      const Vec2f bottom = corner(x + 1, y + 1), left = corner(x, y + 1);
      lines.Add(top, right, colour);
      lines.Add(right, bottom, colour);
      lines.Add(bottom, left, colour);
      lines.Add(left, top, colour);
    }
  }
  lines.Draw(*renderer);
}
