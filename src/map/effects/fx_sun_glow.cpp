/*
 * Draws a pulsing sun with small glows scattered across it. The constructor sets the pictures and
 * the glows' random places; Update then sets the alphas, scales the suns and moves the glows. The
 * alphas follow the game clock, while the drift adds up from call to call.
 */
#include "map/effects/fx_sun_glow.h"

#include <cmath>

#include "base/system.h"
#include "map/effects/fx_sprites.h"
#include "platform/platform.h"
#include "ui/screen.h"

namespace {

constexpr const char* kSun = "fx/fx_sun";
constexpr const char* kGlow = "fx/fx_sunglow";

// A glow's offset along one side of the sun: at least 8 px, even over a missing picture.
int GlowOffset(float sunSide) {
  // A side of 100 gives an upper bound of 74; a side under 12 gives less than the minimum, which
  // would turn the random range upside down, so the minimum itself is returned.
  const int high = int(CFXSunGlow::kGlowSpread * sunSide) - 1;
  if (high < CFXSunGlow::kMinGlowOffset) return CFXSunGlow::kMinGlowOffset;
  platform::SharedRandom* random = platform::P().random;
  return random ? random->Int(CFXSunGlow::kMinGlowOffset, high) : CFXSunGlow::kMinGlowOffset;
}

}  // namespace

CFXSunGlow::CFXSunGlow() {
  Quorvane::SSpriteData sun = FXSprites::Picture(kSun);
  // The last texel row bleeds the picture's bottom edge: it is left out.
  sun.m_Bottom = 0.99999f;
  sun.m_BlendMode = Quorvane::BLEND_ADDITIVE;
  for (Quorvane::CSprite& sprite : m_Suns) {
    sprite.SetAutoSize(true);
    sprite.SetData(sun);
    sprite.SetBlending(Quorvane::BLEND_ADDITIVE);
  }
  m_Suns[0].SetPosition(-10.f, 0.f);
  m_Suns[1].SetPosition(0.f, -10.f);

  // Read before Update first scales the suns, so the glow offsets are in picture pixels and take
  // the resize ratio when placed.
  const platform::Size sunSize = m_Suns[0].GetSize();
  Quorvane::SSpriteData glow = FXSprites::Picture(kGlow);
  glow.m_BlendMode = Quorvane::BLEND_ADDITIVE;
  const float ratio = CScreen::GetResizeRatio();
  for (Quorvane::CSprite& sprite : m_Glows) {
    sprite.SetAutoSize(true);
    sprite.SetData(glow);
    sprite.SetBlending(Quorvane::BLEND_ADDITIVE);
    sprite.SetPosition(float(GlowOffset(sunSize.w)) * ratio, float(GlowOffset(sunSize.h)) * ratio);
  }
}

void CFXSunGlow::Update() {
  const double t = Quorvane::g_System.GetGameTime();
  // Swings between 0.3 and 0.7; the second sun gets the rest, so the two alphas add up to 1.
  const float a = 0.3f + (0.5f + float(std::sin(t)) * 0.5f) * 0.4f;
  const float ratio = CScreen::GetResizeRatio();
  m_Suns[0].SetAlpha(a);
  m_Suns[1].SetAlpha(1.f - a);
  for (Quorvane::CSprite& sprite : m_Suns) sprite.SetScale(ratio, ratio);
  for (int i = 0; i < kGlows; ++i) {
    // The shift by index puts the sines out of step, so the glows do not brighten and drift
    // together.
    const float b = float(std::sin(t + 1000.0 * i));
    Quorvane::CSprite& sprite = m_Glows[size_t(i)];
    sprite.SetAlpha(0.3f + (0.5f + 0.5f * b) * 0.4f);
    const platform::Vec2 at = sprite.GetPosition();
    sprite.SetPosition(at.x, at.y + b);
  }
}

void CFXSunGlow::Draw() {
  for (Quorvane::CSprite& sprite : m_Glows) sprite.Draw();
  m_Suns[0].Draw();
  m_Suns[1].Draw();
}
