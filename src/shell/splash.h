#pragma once
// The first state of a run: the maker's logo on a white screen for a fixed time, with the
// build's jingle.
#include "ui/game_state.h"

namespace Quorvane {
class CUIObject;
class CUISprite;
}  // namespace Quorvane

class CSplash : public IGameState {
 public:
  enum ESplashState { SPLASH_LOGO = 0, SPLASH_AD_PAUSE = 1, SPLASH_DONE = 2 };
  static constexpr float kStateSeconds = 5.f;
  static constexpr const char* kLogoPicture = "splash/logo_quorvane.png";

  ~CSplash() override;
  void Start() override;
  void Update() override;
  void Draw() override;
  void End(const char* next) override;
  bool IsDone() override { return m_State == SPLASH_DONE; }

  void GoState(int state);
  // The start-up advertisement was dismissed: the timer runs again.
  void NotifyChartboostDone() { m_WaitingForAd = false; }
  int GetState() const { return m_State; }
  float GetTimer() const { return m_Timer; }

 private:
  void ReleaseUI();
  void ReportMissingLogo(const Quorvane::CUISprite& logo);

  Quorvane::CUIObject* m_Root = nullptr;  // one reference while the state runs
  int m_State = SPLASH_DONE;
  float m_Timer = 0;
  bool m_WaitingForAd = false;
};
