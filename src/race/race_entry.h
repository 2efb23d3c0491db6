#pragma once
// The race as the game scene holds it: the race state, the race page, and the game's answers to
// what the race asks (IRaceHooks). The park HUD hosts the page.
#include <cstdint>
#include <memory>

#include "race/race_hooks.h"

class CMainUI;
class CRace;
class CRaceUI;

class CRaceEntry : public IRaceHooks {
 public:
  CRaceEntry();
  ~CRaceEntry() override;
  CRaceEntry(const CRaceEntry&) = delete;
  CRaceEntry& operator=(const CRaceEntry&) = delete;

  CRace& GetRace() { return *m_Race; }
  // The HUD's page 3.
  CRaceUI& GetPage() { return *m_Page; }
  // Once a frame, before the states: a race asked for from the page starts.
  void Update();
  // Whether the finished state of that name hash was the race (the park comes back then).
  static bool IsRace(uint32_t stateNameHash);

  // IRaceHooks.
  CPlayer* GetPlayer() override;
  CSimulator* GetSimulator() override;
  // Into the own park's inventory (the shop's item catalogue).
  bool StoreItem(const char* uid) override;
  // On the park HUD's bonus display.
  void ShowBonus(EBonus kind, int32_t amount) override;
  void SaveNow() override;
  // No advertising service: never ready.
  bool IsRewardedVideoReady() override { return false; }
  void ShowRewardedVideo() override {}
  void StartRace() override { m_StartAsked = true; }

 private:
  static CMainUI* Hud();

  std::unique_ptr<CRace> m_Race;
  CRaceUI* m_Page = nullptr;  // one reference
  bool m_StartAsked = false;
};
