#pragma once
// The quests: the open ones, their triggers, the advisor's dialogs and quest buttons, the rewards,
// the quests that follow, the quest flags and the side-menu buttons, all kept in the chunk "QST".
// It also hints at the next animal the park's popularity will bring.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "map/zoo_map_hooks.h"
#include "quests/quest_hooks.h"
#include "quests/trigger.h"
#include "quests/trigger_manager.h"
#include "sim/sim_hooks.h"

class CQuestRsc;

namespace Quorvane {
class CLocalisedText;
class CSave;
class CTaggedDescription;
}  // namespace Quorvane

class CQuestManager : public ITriggerOwner, public ISimQuests, public IParkSaveSection {
 public:
  enum EState : int32_t { STATE_IDLE = 0, STATE_LOADING = 1, STATE_LOADED = 2, STATE_RUNNING = 3 };
  enum EQuestState : int32_t {
    QUEST_NEW = 0,
    QUEST_DELAYED = 1,
    QUEST_OPEN = 2,  // triggers armed, waiting to start
    QUEST_STARTED = 3,
    QUEST_FINISHED = 4,  // rewards due
    QUEST_REWARDED = 5,
  };
  enum EActor : int { ACTOR_EVA = 0, ACTOR_ALAN = 1, ACTOR_ALAN_HAPPY = 2 };
  // The side-menu buttons: 0 shop, 1 (no button), 2 collections, 3 social map, 4 options, 5 quit.
  static constexpr int kMaxSideMenuButton = 5;

  static constexpr const char* kChunkName = "QST";
  static constexpr uint32_t kSaveVersion = 2;
  // A save naming more is damaged: the rest is not read.
  static constexpr uint32_t kMaxSavedQuests = 1024;
  static constexpr uint32_t kMaxSavedTriggers = 4;
  // The uid of the side notification of the new-animal hints.
  static constexpr const char* kAnimalHintNotif = "alan_newanimal";
  static constexpr int32_t kAnimalHintCash = 2000;
  // How long the advisor keeps quiet after a dialog before a warning quest may speak.
  static constexpr float kQuietSeconds = 60.f;

  struct SQuestData {
    CQuestRsc* m_Rsc = nullptr;  // one reference held
    int32_t m_State = QUEST_NEW;
    float m_DelayLeft = 0;
    std::vector<uint32_t> m_TriggerIds;
    int32_t m_Park = -1;
    ~SQuestData();
  };

  CQuestManager();
  ~CQuestManager() override;

  // The chunk's keys, for the save's dump.
  static const Quorvane::CTaggedDescription& SaveDescription();

  void SetHooks(const SQuestHooks& hooks) { m_Hooks = hooks; }
  void SetTexts(Quorvane::CLocalisedText* texts) { m_Texts = texts; }

  // IParkSaveSection: a new park, and the chunk "QST" of the player's own park.
  void NewGame() override;
  void Serialize(Quorvane::CSave& save) override;
  void Deserialize(Quorvane::CSave& save) override;
  void Reset();

  // Opens the quest of the folder "quests" with that uid; an unknown uid, or a quest that is
  // already open, does nothing.
  void OpenQuest(const char* uid);
  void OpenSpecialQuests();
  // Every quest goes and the flags stay: a park built ready to look at is not played through,
  // so no advisor interrupts it.
  void DropQuests();
  void Update(float seconds);
  // The player tapped the quest button of that uid in the side notifications.
  void OnNotifTapped(const char* uid);
  // Eva explains what the open quest of that uid is about (its help text, such as the clock's
  // while the clock quest runs); false when it has none or no dialog can open now.
  bool ShowHelp(const char* uid);

  SQuestData* FindQuestFromTrigger(uint32_t triggerId);
  SQuestData* FindQuestFromRsc(const CQuestRsc* rsc);
  SQuestData* FindQuestFromUID(const char* uid);
  // -1 when no such quest is open.
  int32_t GetQuestState(const char* uid);
  bool IsQuestRunning(const SQuestData& quest) const;

  void SetupSideMenu();
  uint32_t GetSideMenuMask() const { return m_SideMenuMask; }
  int32_t GetState() const { return m_State; }
  int32_t GetRunningCount() const { return m_RunningCount; }
  const std::list<std::unique_ptr<SQuestData>>& GetQuests() const { return m_Quests; }
  CTriggerManager& GetTriggers() { return m_Triggers; }
  const char* GetAnimalHintTarget() const { return m_HintTarget.empty() ? nullptr : m_HintTarget.c_str(); }

  // ISimQuests.
  uint32_t GetQuestFlags() const override { return uint32_t(m_Flags); }

  // ITriggerOwner.
  const SQuestHooks& GetHooks() const override { return m_Hooks; }
  bool IsLoading() const override { return m_State == STATE_LOADING; }
  float GetFrameSeconds() const override { return m_FrameSeconds; }
  void SetQuestFlags(uint32_t flags) override { m_Flags = int32_t(uint32_t(m_Flags) | flags); }
  void ClearQuestFlags(uint32_t flags) override { m_Flags = int32_t(uint32_t(m_Flags) & ~flags); }
  void SetSideMenuButton(int button, bool shown, bool blink) override;

 private:
  using Callback = CTriggerManager::Callback;

  SQuestData& AddQuest(CQuestRsc* rsc);
  void OpenQuest(SQuestData& quest);
  void ResumeQuest(SQuestData& quest);
  // Arms one trigger of the quest; first: the quest's first trigger.
  void ArmTrigger(SQuestData& quest, std::unique_ptr<ITrigger> trigger, Callback callback, bool first);
  void StartQuest(SQuestData& quest);
  void FinishQuest(SQuestData& quest) { quest.m_State = QUEST_FINISHED; }
  void SendRewards(SQuestData& quest);
  void RemoveTriggers(SQuestData& quest);
  void AddNotif(const SQuestData& quest);
  void UpdateAnimalUnlockQuest();

  // The start dialog and the quest's button, as a quest starts; false to refuse the step.
  bool ShowStart(SQuestData& quest, int actor, bool glowOff);
  bool ShowEnd(SQuestData& quest);
  bool AllInState(const SQuestData& quest, int32_t state);

  static Callback QUESTCB(const char* uid, size_t triggerCount);
  static bool OnTriggerDefault(void* manager, ITrigger* trigger, uint32_t id);
  static bool OnTriggerAnd(void* manager, ITrigger* trigger, uint32_t id);
  static bool OnTriggerTicketPrice(void* manager, ITrigger* trigger, uint32_t id);
  static bool OnTriggerAlan(void* manager, ITrigger* trigger, uint32_t id);
  static bool OnTriggerSocialMap(void* manager, ITrigger* trigger, uint32_t id);
  static bool OnTriggerRater(void* manager, ITrigger* trigger, uint32_t id);

  SQuestHooks m_Hooks;
  Quorvane::CLocalisedText* m_Texts = nullptr;
  int32_t m_State = STATE_IDLE;
  uint32_t m_SideMenuMask = ~0u;
  int32_t m_Flags = 0;
  float m_QuietLeft = 0;  // seconds until a warning may start
  bool m_RaterDone = false;
  int32_t m_RunningCount = 0;
  std::string m_HintTarget;
  int32_t m_HintThreshold = 0;
  std::list<std::unique_ptr<SQuestData>> m_Quests;
  CTriggerManager m_Triggers;
  float m_FrameSeconds = 0;
};
