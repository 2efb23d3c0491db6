#pragma once
// The park HUD as the simulator sees it: the day's summary, the variety bonus, the money's blink
// and the pages it opens.
#include "sim/sim_hooks.h"

class CMainUI;

class CHudSimBridge : public ISimHud {
 public:
  explicit CHudSimBridge(CMainUI& hud) : m_Hud(hud) {}
  bool IsBuilt() const override;
  bool IsAnnouncementVisible() const override;
  void ShowNextAnnouncement() override;
  bool IsActorDialogOpened() const override;
  bool IsShowingPark() const override;
  void BlinkCash() override;
  void ShowBonus(int32_t amount, EBonus type) override;
  // The text key's localised text in the advisor's dialog; dropped while another one speaks.
  void OpenAdvisorDialog(int actor, const char* textKey) override;
  void OpenDaySummary() override;
  void OpenPage(int page) override;

 private:
  CMainUI& m_Hud;
};
