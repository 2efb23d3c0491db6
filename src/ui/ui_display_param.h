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

  // Keeps the node's width : height at aspect on every screen: the rectangle the fractions give is
  // narrowed (or shortened) to that shape, keeping the edge it touches, else its middle. A round
  // button is given 1. Returns this parameter.
  CUIDisplayParam& KeepAspect(float aspect) {
    m_Aspect = aspect > 0 ? aspect : 0;
    return *this;
  }
  // Keeps the aspect of a background: on a wider rectangle it covers the width (the bottom is
  // cut off, the top kept); on a taller one it is shown whole across its middle.
  CUIDisplayParam& CoverAspect(float aspect) {
    KeepAspect(aspect);
    m_Cover = m_Aspect > 0;
    return *this;
  }
  // Keeps the shape the fractions give on the 800 x 480 reference screen (a parameter relative
  // to the screen).
  CUIDisplayParam& KeepReferenceShape() {
    return m_SizeY > 0 ? KeepAspect(m_SizeX * kReferenceWidth / (m_SizeY * kReferenceHeight)) : *this;
  }
  static constexpr float kReferenceWidth = 800.f, kReferenceHeight = 480.f;
  // The rectangle (x, y, width, height in pixels, from the fractions) narrowed to the kept aspect.
  void FitAspect(float& x, float& y, float& width, float& height) const;

  uint32_t m_Flags = ALL_FLAGS;
  float m_PosX = 0, m_PosY = 0;
  float m_SizeX = 1, m_SizeY = 1;
  bool m_RelativeToParent = false;
  float m_Aspect = 0;    // width : height to keep; 0 lets the fractions stretch
  bool m_Cover = false;  // the kept shape covers the rectangle rather than fitting inside it
};

}  // namespace Quorvane
