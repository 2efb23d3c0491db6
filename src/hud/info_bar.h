#pragma once
// The info bar at the top of the park: the player's cash, AP and the park's popularity, each with
// an icon that pulses when the figure changes hands, and the circle-spray trail the game gives it
// (hud/info_bar_trail.h) round the counters of money won.
#include <array>
#include <cstdint>
#include <memory>

#include "ui/ui_sprite.h"

namespace Quorvane {
class CUIAnim;
class CUILabel;
}  // namespace Quorvane

// The trail of coins flying into a counter; filled by the effects.
class IInfoBarTrail {
 public:
  virtual ~IInfoBarTrail() = default;
  // emitter: "icash", "iap" or "ipop"; centre and radii in screen fractions.
  virtual void Start(const char* emitter, float centreX, float centreY, float radiusX, float radiusY,
                     float seconds) = 0;
  virtual void Update() = 0;
  virtual void Draw() = 0;
};

class CUIInfoBar : public Quorvane::CUISprite {
 public:
  enum EFigure { FIGURE_CASH = 0, FIGURE_AP = 1, FIGURE_POP = 2 };
  static constexpr float kPulseSeconds = 0.3f;

  CUIInfoBar();
  // The figures shown from the next frame on; popularity never below 0.
  void SetFigures(int32_t cash, int32_t ap, int32_t popularity);
  void BlinkCash(bool withTrail);
  void BlinkAP(bool withTrail);
  void BlinkPop();
  void EnableTouch(bool enabled) override { CUISprite::EnableTouch(enabled); }
  void SetTrail(IInfoBarTrail* trail) { m_Trail = trail; }
  IInfoBarTrail* GetTrail() const { return m_Trail; }

  void UpdateBeforeChildren() override;
  void DrawAfterChildren() override;

  Quorvane::CUILabel* GetLabel(EFigure figure) const { return m_Labels[figure]; }
  Quorvane::CUISprite* GetIcon(EFigure figure) const { return m_Icons[figure]; }
  bool IsPulsing(EFigure figure) const;

 protected:
  ~CUIInfoBar() override;

 private:
  void Blink(EFigure figure, bool withTrail, float seconds);

  std::array<Quorvane::CUILabel*, 3> m_Labels{};
  std::array<Quorvane::CUISprite*, 3> m_Icons{};
  std::array<std::unique_ptr<Quorvane::CUIAnim>, 3> m_Pulses;
  std::array<int32_t, 3> m_Shown{{-1, -1, -1}};
  std::array<int32_t, 3> m_Figures{};
  IInfoBarTrail* m_Trail = nullptr;
};
