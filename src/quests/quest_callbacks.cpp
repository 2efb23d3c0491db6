// What a quest does when one of its triggers fires or resolves: the advisor's dialogs, the quest
// button, starting and finishing. A call-back answering false refuses the step, which the trigger
// then offers again next frame, so a dialog is never lost while another one is on screen.
#include "quests/quest_manager.h"
#include "quests/quest_rsc.h"

// True lets the start go ahead, also when there is no text to show. A dialog that is not forced
// does not open here: the quest only gets its button, and OnNotifTapped shows the text later.
bool CQuestManager::ShowStart(SQuestData& quest, int actor, bool glowOff) {
  const CQuestRsc& rsc = *quest.m_Rsc;
  if (rsc.GetStartText().empty()) return true;
  // A warning waits for a quiet minute after the advisor last spoke, so that advice never comes
  // in a rush nor cuts into another quest's words.
  if (rsc.GetType() == CQuestRsc::TYPE_WARN && m_QuietLeft > 0) return false;
  IQuestHud* hud = m_Hooks.m_Hud;
  // The dialog is tried before the button is added, because a refused step comes back and would
  // otherwise add the button on every try. Without a HUD, a forced dialog keeps the quest waiting.
  if (rsc.IsDialogForced() && !(hud && hud->OpenActorDialog(actor, rsc.GetStartText().c_str()))) return false;
  AddNotif(quest);
  if (rsc.IsDialogForced() && glowOff && hud) hud->BlinkNotifs(false);
  return true;
}

// A missing end text counts as shown, but a text with no HUD to show it answers false, which holds
// back the finish.
bool CQuestManager::ShowEnd(SQuestData& quest) {
  const std::string& text = quest.m_Rsc->GetEndText();
  if (text.empty()) return true;
  IQuestHud* hud = m_Hooks.m_Hud;
  return hud && hud->OpenActorDialog(ACTOR_EVA, text.c_str());
}

bool CQuestManager::AllInState(const SQuestData& quest, int32_t state) {
  for (uint32_t id : quest.m_TriggerIds) {
    const ITrigger* other = m_Triggers.Get(id);
    if (other && other->GetState() != state) return false;
  }
  return true;
}

// Events of unknown or no longer running quests are accepted, so they are not offered again. The
// closing dialog has to open before FinishQuest, since a refusal must leave the quest running for
// the next try.
bool CQuestManager::OnTriggerDefault(void* user, ITrigger* trigger, uint32_t id) {
  CQuestManager& self = *static_cast<CQuestManager*>(user);
  SQuestData* quest = self.FindQuestFromTrigger(id);
  if (!quest || !self.IsQuestRunning(*quest)) return true;
  if (trigger->GetState() == ITrigger::STATE_RESOLVED) {
    if (!self.ShowEnd(*quest)) return false;
    self.FinishQuest(*quest);
    return true;
  }
  if (quest->m_State == QUEST_STARTED) return true;
  if (!self.ShowStart(*quest, ACTOR_EVA, true)) return false;
  self.StartQuest(*quest);
  return true;
}

// Acts only once all the quest's triggers share the new state. With two triggers, the first to
// fire is accepted without effect and the second starts the quest; the same holds when they
// resolve, so the last one finishes it.
bool CQuestManager::OnTriggerAnd(void* user, ITrigger* trigger, uint32_t id) {
  CQuestManager& self = *static_cast<CQuestManager*>(user);
  SQuestData* quest = self.FindQuestFromTrigger(id);
  if (!quest || !self.IsQuestRunning(*quest)) return true;
  const bool resolved = trigger->GetState() == ITrigger::STATE_RESOLVED;
  // Refused until the quest has started, so a trigger that resolves early cannot finish it from
  // QUEST_OPEN.
  if (resolved && quest->m_State == QUEST_OPEN) return false;
  if (!self.AllInState(*quest, trigger->GetState())) return true;
  if (resolved) {
    if (!self.ShowEnd(*quest)) return false;
    self.FinishQuest(*quest);
    return true;
  }
  if (quest->m_State == QUEST_STARTED) return true;
  if (!self.ShowStart(*quest, ACTOR_EVA, false)) return false;
  self.StartQuest(*quest);
  return true;
}

// The selection and context menu are cleared before the common handling, and again on each
// repeated offer if the closing dialog is refused.
bool CQuestManager::OnTriggerTicketPrice(void* user, ITrigger* trigger, uint32_t id) {
  CQuestManager& self = *static_cast<CQuestManager*>(user);
  if (trigger->GetState() == ITrigger::STATE_RESOLVED) {
    if (self.m_Hooks.m_Park) self.m_Hooks.m_Park->DeselectObject();
    if (self.m_Hooks.m_Hud) self.m_Hooks.m_Hud->HideContextMenu();
  }
  return OnTriggerAnd(user, trigger, id);
}

bool CQuestManager::OnTriggerAlan(void* user, ITrigger* trigger, uint32_t id) {
  CQuestManager& self = *static_cast<CQuestManager*>(user);
  SQuestData* quest = self.FindQuestFromTrigger(id);
  if (!quest || !self.IsQuestRunning(*quest)) return true;
  IQuestHud* hud = self.m_Hooks.m_Hud;
  const CQuestRsc& rsc = *quest->m_Rsc;
  if (trigger->GetState() == ITrigger::STATE_RESOLVED) {
    if (!rsc.GetEndText().empty()) {
      // The first uid of the available list chooses the picture; the empty check must come first,
      // as front() on an empty list is undefined.
      const char* shown = rsc.GetAvailable().empty() ? "" : rsc.GetAvailable().front().c_str();
      if (!(hud && hud->OpenAlanDialog(shown, rsc.GetEndText().c_str()))) return false;
    }
    self.FinishQuest(*quest);
    return true;
  }
  if (quest->m_State == QUEST_STARTED) return true;
  // ShowStart notices an open dialog only when it has to open a forced one itself, so this check
  // also holds back quests that would merely add a button.
  if (hud && hud->IsActorDialogOpened()) return false;
  if (!self.ShowStart(*quest, ACTOR_ALAN, true)) return false;
  quest->m_State = QUEST_STARTED;  // its sister quests are not opened
  return true;
}

// With the social features off, both dialogs are skipped but the quest still starts and finishes,
// so the quests after it can open.
bool CQuestManager::OnTriggerSocialMap(void* user, ITrigger* trigger, uint32_t id) {
  CQuestManager& self = *static_cast<CQuestManager*>(user);
  SQuestData* quest = self.FindQuestFromTrigger(id);
  if (!quest || !self.IsQuestRunning(*quest)) return true;
  const bool social = self.m_Hooks.m_SocialFeatures;
  if (trigger->GetState() == ITrigger::STATE_RESOLVED) {
    if (social && !self.ShowEnd(*quest)) return false;
    self.FinishQuest(*quest);
    return true;
  }
  if (quest->m_State == QUEST_STARTED) return true;
  if (social && !self.ShowStart(*quest, ACTOR_EVA, true)) return false;
  quest->m_State = QUEST_STARTED;
  return true;
}

bool CQuestManager::OnTriggerRater(void* user, ITrigger* trigger, uint32_t id) {
  CQuestManager& self = *static_cast<CQuestManager*>(user);
  if (self.m_RaterDone) return false;
  SQuestData* quest = self.FindQuestFromTrigger(id);
  if (!quest || !self.IsQuestRunning(*quest)) return true;
  const bool resolved = trigger->GetState() == ITrigger::STATE_RESOLVED;
  if (resolved && quest->m_State == QUEST_OPEN) return false;
  if (!self.AllInState(*quest, trigger->GetState())) return true;
  if (!resolved) {
    quest->m_State = QUEST_STARTED;
    return true;
  }
  IQuestHud* hud = self.m_Hooks.m_Hud;
  // The done mark is set only after the prompt was shown or found switched off, so a refused
  // prompt is tried again. From then on this call-back refuses every event until Reset clears the
  // mark.
  if (self.m_Hooks.m_RaterEnabled && !(hud && hud->ShowRater())) return false;
  self.m_RaterDone = true;
  self.FinishQuest(*quest);
  return true;
}
