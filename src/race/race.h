#pragma once
// The animal race, a game state of its own: a small map with a fenced track on which five park
// animals race. The player picks one; its place is drawn before the start and the runners' speeds
// are handed out so that it finishes there. A countdown "3, 2, 1, go" starts them, rank badges
// show over them at the finish, and the prize of the player's place is credited and saved before
// the won-prize panel shows.
//
// Phases: 0 nothing yet, 1 prizes ready, 2 intro, 3 selection, 4 countdown, 5 running, 6 finished.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/sprite.h"
#include "map/iso_map.h"
#include "race/race_hooks.h"
#include "race/race_rules.h"

class CGpAiObject;
class CGpAnimal;
class CGpEnclosure;
class CParkBuilder;
class CParkCharacters;
class CRaceConfigRsc;
class CUIAnimalSelection;
class CUIRaceRewards;
class CUIWonReward;

class CRace : public CIsoMap, public IRacePrizes {
 public:
  enum EPhase : int32_t {
    PHASE_NONE = 0,
    PHASE_REWARDS_READY = 1,
    PHASE_INTRO = 2,
    PHASE_SELECTION = 3,
    PHASE_COUNTDOWN = 4,
    PHASE_RUNNING = 5,
    PHASE_FINISHED = 6,
  };
  static constexpr const char* kStateName = "race";
  static constexpr int kGridSide = 32;
  // The track: the enclosure's bounds, the runners' columns, their start and goal rows, the rows
  // of the start and finish lines and the flags' tiles.
  static constexpr int kTrackX0 = 9, kTrackY0 = 7, kTrackX1 = 17, kTrackY1 = 24;
  static constexpr int kFirstColumn = 10, kStartRow = 8, kGoalRow = 22;
  static constexpr int kStartLineRow = 9, kFinishLineRow = 21;
  static constexpr float kCountdownFrameSeconds = 1.f;
  static constexpr float kFinishedWait = 2.f;

  struct AnimalRaceInfos {
    CGpAnimal* m_Animal = nullptr;  // the pen owns it
    float m_Speed = 0;
    static bool LowerThan(const AnimalRaceInfos& a, const AnimalRaceInfos& b) {
      return a.m_Speed < b.m_Speed;
    }
  };

  CRace();
  ~CRace() override;

  // Not owned; null: no prize can be credited, and the race still runs.
  void SetHooks(IRaceHooks* hooks) { m_Hooks = hooks; }

  // IGameState. Start refuses (and the state reports done at once) when the configuration cannot run.
  void Start() override;
  void Update() override;
  void Draw() override;
  void End(const char* next) override;
  using CIsoMap::End;

  // The prizes of this run of the game, drawn once; false (phase unchanged) without a usable
  // configuration, with the reason in GetRefusal.
  bool SetupRewards();
  // IRacePrizes: SetupRewards, logging a refusal.
  bool PreparePrizes() override;
  const SGotchaReward* GetFirstPrize() const override;
  // Why the last SetupRewards or Start refused; empty when they did not.
  const std::string& GetRefusal() const { return m_Refusal; }
  // The player's place drawn from u in [0, 1], runners given out, the prize chosen.
  void ComputeRanks(float u);

  int32_t GetPhase() const { return m_Phase; }
  const std::vector<SGotchaReward>& GetRewards() const { return m_Rewards; }
  const std::vector<AnimalRaceInfos>& GetRunners() const { return m_Runners; }
  CGpAnimal* GetPlayerAnimal() const { return m_PlayerAnimal; }
  int GetDrawnPlace() const { return m_DrawnPlace; }
  // The prize still to credit; null once credited.
  const SGotchaReward* GetDrawnReward() const { return m_HasDrawnReward ? &m_DrawnReward : nullptr; }
  CUIAnimalSelection* GetSelection() const { return m_Selection; }
  CUIWonReward* GetWonReward() const { return m_WonReward; }

  static void OnAnimalChangeTile(void* race, CGpAiObject& animal);

 private:
  void Destroy();
  // The map, the track, the flags and lines, the runners and the screens.
  void Build();
  void BuildTrack();
  bool BuildRunners();
  void BuildScreens();
  // The picked uid's pool animal becomes the player's; false when none matches.
  bool TakePlayerAnimal(uint32_t uid);
  void UpdateCountdown();
  void StartRunning();
  bool AllArrived() const;
  void Arrive(CGpAnimal& animal);
  void GrantReward();
  void PlaceMarker();
  void PlaceRankIcons();
  void CentreCamera();
  float Draw31() const;

  IRaceHooks* m_Hooks = nullptr;
  CGpAnimal* m_PlayerAnimal = nullptr;
  SGotchaReward m_DrawnReward;
  bool m_HasDrawnReward = false;
  int m_DrawnPlace = -1;
  CRaceConfigRsc* m_Config = nullptr;         // the resource manager's
  CUIAnimalSelection* m_Selection = nullptr;  // one reference each
  CUIWonReward* m_WonReward = nullptr;
  CUIRaceRewards* m_RewardList = nullptr;
  std::unique_ptr<CParkCharacters> m_Characters;
  std::unique_ptr<CParkBuilder> m_Builder;
  CGpEnclosure* m_Track = nullptr;  // in the object list
  Quorvane::CSprite m_Countdown, m_Marker;
  std::vector<std::unique_ptr<Quorvane::CSprite>> m_RankIcons;
  int m_CountdownFrame = -1;
  float m_CountdownTime = 0;
  float m_Timer = kFinishedWait;
  float m_RunTime = 0;
  int32_t m_Phase = PHASE_NONE;
  std::vector<AnimalRaceInfos> m_Runners;
  std::vector<SGotchaReward> m_Rewards;
  std::vector<CGpAnimal*> m_Pool;
  std::vector<CGpAnimal*> m_Arrived;
  std::string m_Refusal;
};
