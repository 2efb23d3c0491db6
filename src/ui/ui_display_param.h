#pragma once
// Where a UI node sits: position and size as fractions of its parent's rectangle or of the
// screen, chosen among a node's parameters by display flags.
#include <cstdint>

namespace Quorvane {

// Which edge a scaled parameter keeps in place.
enum EUIAnchor : uint32_t {
  UI_ANCHOR_CENTRE = 1,
  UI_ANCHOR_LEFT = 2,
  UI_ANCHOR_RIGHT = 4,
  UI_ANCHOR_TOP = 8,
  UI_ANCHOR_BOTTOM = 16,
};

class CUIDisplayParam {
 public:
  static constexpr uint32_t ALL_FLAGS = 0xFFFFFFFFu;

  CUIDisplayParam() = default;
  CUIDisplayParam(uint32_t flags, float x, float y, float width, float height, bool relativeToParent)
      : m_Flags(flags),
        m_PosX(x),
        m_PosY(y),
        m_SizeX(width),
        m_SizeY(height),
        m_RelativeToParent(relativeToParent) {}

  // A parameter that makes the node fill its parent.
  static CUIDisplayParam FillParent(uint32_t flags);

  // Multiplies the size by the factors and moves the position so that the anchored edge (or the
  // centre) stays where it was. Anchor 0 changes nothing.
  void Scale(float factorX, float factorY, uint32_t anchor);

  uint32_t m_Flags = ALL_FLAGS;
  float m_PosX = 0, m_PosY = 0;
  float m_SizeX = 1, m_SizeY = 1;
  bool m_RelativeToParent = false;
};

}  // namespace Quorvane
