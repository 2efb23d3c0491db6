#pragma once
// The sun in the park's top-left corner: two additive copies breathing against each other and
// eight glows drifting over it.
#include <array>

#include "graphics/sprite.h"

class CFXSunGlow {
 public:
  static constexpr int kGlows = 8;
  // The glows lie within this share of the sun's picture.
  static constexpr float kGlowSpread = 0.75f;
  static constexpr int kMinGlowOffset = 8;

  CFXSunGlow();

  // Alphas and drift from the game time.
  void Update();
  void Draw();

  const Quorvane::CSprite& GetSun(int index) const { return m_Suns[size_t(index)]; }
  const Quorvane::CSprite& GetGlow(int index) const { return m_Glows[size_t(index)]; }

 private:
  std::array<Quorvane::CSprite, 2> m_Suns;
  std::array<Quorvane::CSprite, kGlows> m_Glows;
};
