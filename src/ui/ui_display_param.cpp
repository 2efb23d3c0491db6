/*
 * Scales a rectangle given in fractions and shifts its position to keep the anchored point still.
 */
#include "ui/ui_display_param.h"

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

}  // namespace Quorvane
