/*
 * Keeps one record per open quest and moves it from new, through an optional delay, to open,
 * started, finished and rewarded. Opening a quest loads its resource and arms its triggers, each
 * with a call-back chosen from the quest's uid and trigger count. Update runs down delays, pays
 * finished quests and drops rewarded ones before it updates the triggers, whose call-backs start
 * and finish quests. Paying a quest opens its successors, which keeps the chain going. The park,
 * HUD and catalogue are reached through hooks that may be null.
 */
#include "quests/quest_manager.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "quests/quest_flags.h"
#include "quests/quest_log.h"
#include "quests/quest_rsc.h"
#include "resources/localised_text.h"
#include "resources/rsc_manager.h"

namespace {

constexpr int kStatAPReceived = 56;
constexpr int kStatCashReward = 59;
constexpr int kNotifAlan = 2;

// Null for a missing uid, and also for a resource of another class, as the cast then fails.
CQuestRsc* LoadQuestRsc(const char* uid) {
  if (!uid || !*uid) return nullptr;
  return dynamic_cast<CQuestRsc*>(g_RscManager.GetRsc(CQuestRsc::kFolder, uid, CQuestRsc::kClassName));
}

// Compares with regard to case, unlike the name tests in QUESTCB.
bool SameUID(const CQuestRsc* rsc, const char* uid) {
  return rsc && rsc->GetName() && uid && std::strcmp(rsc->GetName(), uid) == 0;
}

// The localised text with its tags filled in; empty without texts.
std::string Text(Quorvane::CLocalisedText* texts, const char* key) {
  if (!texts) return {};
  const TDynString<> tagged = texts->GetTagged(key);
  return tagged.IsEmpty() ? std::string() : std::string(tagged.GetData());
}

}  // namespace

// Gives back the reference AddQuest took. The triggers are not removed here, so RemoveTriggers
// must run before a record is destroyed, while its ids are still known.
CQuestManager::SQuestData::~SQuestData() {
  if (m_Rsc) m_Rsc->Release();
}

CQuestManager::CQuestManager() = default;

CQuestManager::~CQuestManager() {
  Reset();
}

// Clears the manager's own state without touching the HUD, unlike DropQuests. A mask of all ones
// means every side menu button is shown.
void CQuestManager::Reset() {
  for (const auto& quest : m_Quests) RemoveTriggers(*quest);
  m_Quests.clear();
  m_State = STATE_IDLE;
  m_Flags = 0;
  m_RunningCount = 0;
  m_HintTarget.clear();
  m_HintThreshold = 0;
  m_SideMenuMask = ~0u;
  m_RaterDone = false;
}

void CQuestManager::NewGame() {
  Reset();
  // 0x1E03 includes bit 0x2, so UpdateAnimalUnlockQuest does nothing until that flag is cleared.
  m_Flags = int32_t(kNewGameQuestFlags);
  OpenQuest("quest_start");
  OpenSpecialQuests();
  OpenQuest("quest_wrongpen");
  OpenQuest("quest_crowded");
  m_State = STATE_LOADED;
}

// The record lives on the heap, so the returned reference keeps pointing at it while other records
// come and go.
CQuestManager::SQuestData& CQuestManager::AddQuest(CQuestRsc* rsc) {
  auto quest = std::make_unique<SQuestData>();
  rsc->AddRef();
  quest->m_Rsc = rsc;
  m_Quests.push_back(std::move(quest));
  return *m_Quests.back();
}

void CQuestManager::OpenQuest(const char* uid) {
  CQuestRsc* rsc = LoadQuestRsc(uid);
  if (!rsc) {
    QuestLog("Quests: no quest \"%s\" in the folder \"%s\"; it is not opened", uid ? uid : "",
             CQuestRsc::kFolder);
    return;
  }
  // One record per quest at a time, so a quest named twice (or in a loop) never pays twice; an
  // "auto" quest keeps its record for the whole game.
  for (const auto& quest : m_Quests)
    if (quest->m_Rsc == rsc && (quest->m_State != QUEST_REWARDED || rsc->GetType() == CQuestRsc::TYPE_AUTO))
      return;
  OpenQuest(AddQuest(rsc));
}

void CQuestManager::OpenQuest(SQuestData& quest) {
  if (quest.m_State != QUEST_NEW && quest.m_State != QUEST_REWARDED) return;
  quest.m_State = QUEST_OPEN;
  // The delay is read while the quest is already marked open, then a positive one turns it into
  // QUEST_DELAYED. ResumeQuest ignores that state, so no trigger is armed yet. With a delay of 5
  // seconds and frames of 0.5, the tenth Update arms them.
  quest.m_DelayLeft = quest.m_Rsc->GetStartDelay();
  if (quest.m_DelayLeft > 1e-8f) quest.m_State = QUEST_DELAYED;
  ResumeQuest(quest);
}

// Quests of type "auto" that already have a record are passed over, so calling this again adds
// only the missing ones.
void CQuestManager::OpenSpecialQuests() {
  for (Quorvane::CITXResource* resource :
       g_RscManager.GetRscFromClass(CQuestRsc::kFolder, CQuestRsc::kClassName, true)) {
    CQuestRsc* rsc = dynamic_cast<CQuestRsc*>(resource);
    if (!rsc || rsc->GetType() != CQuestRsc::TYPE_AUTO || FindQuestFromRsc(rsc)) continue;
    OpenQuest(AddQuest(rsc));
  }
}

// Buttons are removed while the records still name them. Quest flags and the animal hint are left
// as they are.
void CQuestManager::DropQuests() {
  for (const auto& quest : m_Quests) {
    if (m_Hooks.m_Hud && quest->m_Rsc->GetIcon() != CQuestRsc::ICON_NONE)
      m_Hooks.m_Hud->RemoveQuestNotif(quest->m_Rsc->GetIcon(), quest->m_Rsc->GetName());
    RemoveTriggers(*quest);
  }
  m_Quests.clear();
  m_SideMenuMask = ~0u;
  SetupSideMenu();
}

bool CQuestManager::IsQuestRunning(const SQuestData& quest) const {
  return quest.m_State == QUEST_OPEN || quest.m_State == QUEST_STARTED;
}

// The alan and rater names match by prefix, so "quest_alan3" gets the Alan call-back, while the
// ticket and social map names must match in full. The count covers all trigger lines, including
// ones ResumeQuest later skips.
CTriggerManager::Callback CQuestManager::QUESTCB(const char* uid, size_t triggerCount) {
  if (uid && strncasecmp(uid, "quest_alan", 10) == 0) return &OnTriggerAlan;
  if (uid && strncasecmp(uid, "quest_rater", 11) == 0) return &OnTriggerRater;
  if (uid && (strcasecmp(uid, "quest_ticket") == 0 || strcasecmp(uid, "quest_ticket2") == 0))
    return &OnTriggerTicketPrice;
  if (uid && strcasecmp(uid, "quest_socialmap") == 0) return &OnTriggerSocialMap;
  return triggerCount > 1 ? &OnTriggerAnd : &OnTriggerDefault;
}

void CQuestManager::ResumeQuest(SQuestData& quest) {
  if (!IsQuestRunning(quest)) return;
  // The dialogs are prepared first because ArmTrigger and the call-backs ask for the texts.
  quest.m_Rsc->PrepareDialogs(m_Texts);
  const std::vector<std::string>& texts = quest.m_Rsc->GetTriggers();
  const Callback callback = QUESTCB(quest.m_Rsc->GetName(), texts.size());
  bool first = true;
  for (const std::string& text : texts) {
    std::unique_ptr<ITrigger> trigger = TRIGGER(text.c_str());
    if (!trigger) {
      QuestLog("Quest %s: the trigger \"%s\" names no kind; the line is skipped", quest.m_Rsc->GetName(),
               text.c_str());
      // The first mark stays set here, so the first trigger that can be made takes the leading
      // role in ArmTrigger.
      continue;
    }
    ArmTrigger(quest, std::move(trigger), callback, first);
    first = false;
  }
}

void CQuestManager::ArmTrigger(SQuestData& quest, std::unique_ptr<ITrigger> trigger, Callback callback,
                               bool first) {
  // Applies to a quest that arrives already started. Its first trigger is asked whether its
  // condition still holds: if so, the quest stays started and gets its button back; if not, it
  // falls back to open and must start again, and the later triggers are no longer asked.
  if (quest.m_State == QUEST_STARTED) {
    const bool holds = trigger->Trigger(*this);
    if (first) {
      if (holds) {
        ++m_RunningCount;
        if (!quest.m_Rsc->GetStartText().empty()) AddNotif(quest);
      } else {
        quest.m_State = QUEST_OPEN;
      }
    }
  }
  // The trigger is handed over here, so it must be questioned before this line. The id kept is
  // what links an event back to its quest.
  quest.m_TriggerIds.push_back(m_Triggers.Add(std::move(trigger), callback, this, 1));
}

void CQuestManager::AddNotif(const SQuestData& quest) {
  if (quest.m_Rsc->GetIcon() != CQuestRsc::ICON_NONE && m_Hooks.m_Hud)
    m_Hooks.m_Hud->AddQuestNotif(quest.m_Rsc->GetIcon(), quest.m_Rsc->GetName());
}

// Sister quests open only on the step from open to started, so a second call does nothing.
void CQuestManager::StartQuest(SQuestData& quest) {
  if (quest.m_State != QUEST_OPEN) return;
  quest.m_State = QUEST_STARTED;
  const std::vector<std::string> sisters = quest.m_Rsc->GetSisterQuests();
  for (const std::string& uid : sisters) OpenQuest(uid.c_str());
}

void CQuestManager::RemoveTriggers(SQuestData& quest) {
  for (uint32_t id : quest.m_TriggerIds) m_Triggers.Remove(id);
  // Without the ids, FindQuestFromTrigger no longer finds the quest, and a second removal has no
  // effect.
  quest.m_TriggerIds.clear();
}

// Pays what the present hooks allow, then retires the quest and opens its successors. A missing
// park or catalogue skips its share of the reward without holding it for later.
void CQuestManager::SendRewards(SQuestData& quest) {
  const CQuestRsc& rsc = *quest.m_Rsc;
  IQuestPark* park = m_Hooks.m_Park;
  IQuestHud* hud = m_Hooks.m_Hud;
  IQuestCatalog* catalog = m_Hooks.m_Catalog;
  if (rsc.GetStrong() > 0 && park) {
    park->AddAP(int32_t(rsc.GetStrong()));
    park->AddStatistic(kStatAPReceived, rsc.GetStrong());
    if (hud) hud->ShowBonus(IQuestHud::BONUS_AP, int32_t(rsc.GetStrong()));
  }
  if (rsc.GetWeak() > 0 && park) {
    park->AddIncome(int32_t(rsc.GetWeak()));
    park->AddStatistic(kStatCashReward, rsc.GetWeak());
    if (hud) hud->ShowBonus(IQuestHud::BONUS_CASH, int32_t(rsc.GetWeak()));
  }
  // True only when a lock was really opened, so an item the player already had brings no bonus
  // display.
  auto unlock = [&](const std::string& uid) {
    if (!catalog || uid.empty()) return false;
    if (!catalog->ItemExists(uid.c_str())) {
      QuestLog("Quest %s: the reward item \"%s\" does not exist; it is skipped", rsc.GetName(), uid.c_str());
      return false;
    }
    if (!catalog->IsItemLocked(uid.c_str())) return false;
    catalog->MakeAvailable(uid.c_str());
    return true;
  };
  if (unlock(rsc.GetUnlock()) && hud) hud->ShowBonus(IQuestHud::BONUS_UNLOCK, 0);
  if (!rsc.GetItem().empty() && catalog) {
    if (catalog->StoreItem(rsc.GetItem().c_str())) {
      if (hud) hud->ShowBonus(IQuestHud::BONUS_ITEM, 0);
    } else {
      QuestLog("Quest %s: the reward item \"%s\" does not exist; it is skipped", rsc.GetName(),
               rsc.GetItem().c_str());
    }
  }
  bool unlocked = false;
  // Used here as item uids to unlock. The |= calls unlock for each one even after a success, where
  // || would stop at the first; the bonus is then shown once for the whole list.
  for (const std::string& uid : rsc.GetAvailable()) unlocked |= unlock(uid);
  if (unlocked && hud) hud->ShowBonus(IQuestHud::BONUS_UNLOCK, 0);

  if (hud && rsc.GetIcon() != CQuestRsc::ICON_NONE) hud->RemoveQuestNotif(rsc.GetIcon(), rsc.GetName());
  RemoveTriggers(quest);
  // Must come before the next quests open: a repeating quest that names itself is refused by
  // OpenQuest as long as its old record is not rewarded.
  quest.m_State = QUEST_REWARDED;
  // The sponsor quest is paid like the others but does not open its successors here.
  if (strcasecmp(rsc.GetName(), "quest_sponsor") == 0) return;
  for (const std::string& uid : std::vector<std::string>(rsc.GetNextQuests())) {
    if (rsc.GetType() == CQuestRsc::TYPE_AUTO && SameUID(quest.m_Rsc, uid.c_str())) continue;
    OpenQuest(uid.c_str());
  }
}

void CQuestManager::Update(float seconds) {
  IQuestPark* park = m_Hooks.m_Park;
  if (!park || !park->IsGameStateCurrent()) return;
  // The step to running happens on the first frame with a current game state, so a loaded side
  // menu mask reaches the HUD once, before any quest moves.
  if (m_State == STATE_LOADED) {
    if (m_Hooks.m_Hud && m_Hooks.m_Hud->HasSideMenu()) SetupSideMenu();
    m_State = STATE_RUNNING;
  }
  const uint32_t simState = park->GetSimState();
  if (park->IsVisitMode() || simState == 3 || m_State != STATE_RUNNING) return;
  m_FrameSeconds = seconds > 0 ? seconds : 0;
  // The quiet time is held at its full length while a dialog is open, so it is counted from the
  // dialog's closing. It stops at 0: with 0.5 seconds left, a frame of 0.75 gives 0.
  if (m_Hooks.m_Hud && m_Hooks.m_Hud->IsActorDialogOpened())
    m_QuietLeft = kQuietSeconds;
  else
    m_QuietLeft = std::max(0.f, m_QuietLeft - m_FrameSeconds);

  m_RunningCount = 0;
  for (auto it = m_Quests.begin(); it != m_Quests.end();) {
    SQuestData& quest = **it;
    if (quest.m_State == QUEST_DELAYED) {
      quest.m_DelayLeft -= m_FrameSeconds;
      if (quest.m_DelayLeft <= 0) {
        quest.m_State = QUEST_OPEN;
        ResumeQuest(quest);
      }
    }
    if (quest.m_State == QUEST_STARTED) ++m_RunningCount;
    // A quest finished by a trigger is paid on the next call and its record dropped on a later
    // one, so GetQuestState can still report it as rewarded in between.
    if (quest.m_State == QUEST_FINISHED) {
      SendRewards(quest);
    } else if (quest.m_State == QUEST_REWARDED && quest.m_Rsc->GetType() != CQuestRsc::TYPE_AUTO) {
      it = m_Quests.erase(it);
      continue;
    }
    ++it;
  }
  m_Triggers.Update(*this, simState == 3 || simState == 4);
  UpdateAnimalUnlockQuest();
}

CQuestManager::SQuestData* CQuestManager::FindQuestFromTrigger(uint32_t triggerId) {
  // 0 stands for no trigger.
  if (triggerId == 0) return nullptr;
  for (const auto& quest : m_Quests)
    for (uint32_t id : quest->m_TriggerIds)
      if (id == triggerId) return quest.get();
  return nullptr;
}

CQuestManager::SQuestData* CQuestManager::FindQuestFromRsc(const CQuestRsc* rsc) {
  for (const auto& quest : m_Quests)
    if (quest->m_Rsc == rsc) return quest.get();
  return nullptr;
}

// Gives the oldest record of that uid, whereas GetQuestState reports the newest.
CQuestManager::SQuestData* CQuestManager::FindQuestFromUID(const char* uid) {
  for (const auto& quest : m_Quests)
    if (SameUID(quest->m_Rsc, uid)) return quest.get();
  return nullptr;
}

// The last match wins, so a rewarded record followed by a reopened one reports the reopened state.
// -1 means there is no record.
int32_t CQuestManager::GetQuestState(const char* uid) {
  // The newest record: a repeating warning reopens itself before its rewarded record goes.
  int32_t state = -1;
  for (const auto& quest : m_Quests)
    if (SameUID(quest->m_Rsc, uid)) state = quest->m_State;
  return state;
}

// The mask is changed even without a HUD or side menu, and SetupSideMenu applies it later. The
// range check also guards the shift. Hiding button 3 clears bit 0x8.
void CQuestManager::SetSideMenuButton(int button, bool shown, bool blink) {
  if (button < 0 || button > kMaxSideMenuButton) return;
  if (shown)
    m_SideMenuMask |= 1u << button;
  else
    m_SideMenuMask &= ~(1u << button);
  IQuestHud* hud = m_Hooks.m_Hud;
  if (!hud || !hud->HasSideMenu()) return;
  hud->ShowSideMenuButton(button, shown);
  if (blink) hud->BlinkSideMenuButton(button);
}

void CQuestManager::SetupSideMenu() {
  if (!m_Hooks.m_Hud) return;
  for (int button = 0; button <= kMaxSideMenuButton; ++button)
    m_Hooks.m_Hud->ShowSideMenuButton(button, (m_SideMenuMask >> button) & 1u);
}

void CQuestManager::OnNotifTapped(const char* uid) {
  IQuestHud* hud = m_Hooks.m_Hud;
  if (!hud || !uid) return;
  if (std::strcmp(uid, kAnimalHintNotif) == 0) {
    if (m_HintTarget.empty()) return;
    // The tag has to be set before the text is fetched, as the tags are filled in at that moment.
    if (m_Texts) m_Texts->SetTag("alanpop", std::to_string(m_HintThreshold).c_str());
    hud->OpenActorDialog(ACTOR_ALAN, Text(m_Texts, "alan_newanimal_start").c_str());
    return;
  }
  SQuestData* quest = FindQuestFromUID(uid);
  if (quest && !quest->m_Rsc->GetStartText().empty())
    hud->OpenActorDialog(ACTOR_EVA, quest->m_Rsc->GetStartText().c_str());
}

// False when the quest is not running, has no help text or the dialog could not open.
bool CQuestManager::ShowHelp(const char* uid) {
  const SQuestData* quest = FindQuestFromUID(uid);
  if (!quest || !IsQuestRunning(*quest) || quest->m_Rsc->GetHelpText().empty() || !m_Hooks.m_Hud)
    return false;
  return m_Hooks.m_Hud->OpenActorDialog(ACTOR_EVA, quest->m_Rsc->GetHelpText().c_str());
}

// Works in two steps: with no target it picks the next animal and adds the hint button, then it
// waits for the popularity to reach the threshold, shows the animal, pays and picks the one after.
void CQuestManager::UpdateAnimalUnlockQuest() {
  IQuestCatalog* catalog = m_Hooks.m_Catalog;
  IQuestPark* park = m_Hooks.m_Park;
  IQuestHud* hud = m_Hooks.m_Hud;
  if ((uint32_t(m_Flags) & QUEST_FLAG_ALAN) || !catalog || !park) return;
  if (m_HintTarget.empty()) {
    const char* next = catalog->GetNextPopularityAnimal(park->GetPopularity(), m_HintThreshold);
    if (!next) return;
    m_HintTarget = next;
    if (hud) hud->AddQuestNotif(kNotifAlan, kAnimalHintNotif);
    return;
  }
  // The reward also waits for a HUD free of dialogs and announcements, and comes on a later frame
  // if the threshold was reached in the meantime.
  if (park->GetPopularity() < m_HintThreshold || !hud || hud->IsActorDialogOpened() ||
      hud->IsAnnouncementVisible())
    return;
  // The text names the animal it brings.
  if (m_Texts) m_Texts->SetTag("item", Text(m_Texts, m_HintTarget.c_str()).c_str());
  const std::string text = Text(m_Texts, "alan_newanimal_end");
  hud->OpenAlanDialog(m_HintTarget.c_str(), text.c_str());
  hud->RemoveQuestNotif(kNotifAlan, kAnimalHintNotif);
  park->AddIncome(kAnimalHintCash);
  hud->ShowBonus(IQuestHud::BONUS_CASH, kAnimalHintCash);
  // The search goes on from the threshold just reached, not from the present popularity. With
  // thresholds 100 and 150 and a popularity of 180, the animal at 150 still gets its own turn.
  const int32_t reached = m_HintThreshold;
  const char* next = catalog->GetNextPopularityAnimal(reached, m_HintThreshold);
  m_HintTarget = next ? next : "";
  if (next) hud->AddQuestNotif(kNotifAlan, kAnimalHintNotif);
}
