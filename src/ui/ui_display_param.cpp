#include "ui/ui_display_param.h"

#include <algorithm>

namespace Quorvane {

CUIDisplayParam CUIDisplayParam::FillParent(uint32_t flags) {
  return CUIDisplayParam(flags, 0, 0, 1, 1, true);
}

void CUIDisplayParam::Scale(float factorX, float factorY, uint32_t anchor) {
  if (anchor == 0) return;
  const float newX = m_SizeX * factorX, newY = m_SizeY * factorY;
  const float growX = newX - m_SizeX, growY = newY - m_SizeY;
  m_SizeX = newX;
  m_SizeY = newY;
  // The centre bit overrides the edge bits. Left and top need no shift, as the position is that
  // corner. A width of 0.4 at x 0.2 scaled by 1.5 moves to 0.1 when centred and to 0 when anchored
  // right.
  if (anchor & UI_ANCHOR_CENTRE) {
    m_PosX -= growX * 0.5f;
    m_PosY -= growY * 0.5f;
    return;
  }
  if (anchor & UI_ANCHOR_RIGHT) m_PosX -= growX;
  if (anchor & UI_ANCHOR_BOTTOM) m_PosY -= growY;
}

void CUIDisplayParam::FitAspect(float& x, float& y, float& width, float& height) const {
  if (m_Aspect <= 0 || width <= 0 || height <= 0) return;
  if (m_Cover && width > height * m_Aspect) {
    // Wider than the picture: as wide as the rectangle, hanging from its top (where a title
    // sits), so a wide screen loses some ground at the bottom. A taller screen shows it whole.
    height = width / m_Aspect;
    return;
  }
  if (m_Cover) {
    const float fitted = width / m_Aspect;
    y += (height - fitted) / 2;
    height = fitted;
    return;
  }
  constexpr float kEdge = 0.001f;
  if (width > height * m_Aspect) {
    const float fitted = height * m_Aspect;
    // A node on the left edge stays there, one on the right edge too; others keep their middle.
    if (m_PosX + m_SizeX >= 1 - kEdge && m_PosX > kEdge)
      x += width - fitted;
    else if (m_PosX > kEdge)
      x += (width - fitted) / 2;
    width = fitted;
  } else if (height * m_Aspect > width) {
    const float fitted = width / m_Aspect;
    if (m_PosY + m_SizeY >= 1 - kEdge && m_PosY > kEdge)
      y += height - fitted;
    else if (m_PosY > kEdge)
      y += (height - fitted) / 2;
    height = fitted;
  }
}

}  // namespace Quorvane
