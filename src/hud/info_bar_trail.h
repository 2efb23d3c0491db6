#pragma once
// The info bar's glowing trails: one circle-spray emitter per counter ("icash", "iap", "ipop"),
// each laying "ui/fx_money_trail" round the icon the bar names when it blinks with a trail.
#include "graphics/fx_circle_spray.h"
#include "hud/info_bar.h"

class CInfoBarTrail : public IInfoBarTrail {
 public:
  static constexpr const char* kTexture = "ui/fx_money_trail";
  static constexpr float kSize = 0.35f;
  static constexpr float kAngularSpeed = 5.6548667f;

  CInfoBarTrail();
  // Unknown emitter names start nothing.
  void Start(const char* emitter, float centreX, float centreY, float radiusX, float radiusY,
             float seconds) override;
  void Update() override { m_Spray.Update(); }
  void Draw() override { m_Spray.Draw(); }

  const CFXCircleSpray& GetSpray() const { return m_Spray; }

 private:
  CFXCircleSpray m_Spray;
};
