/*
 * Steps each trigger from waiting to triggered to resolved and lets its call-back confirm or
 * refuse each step. Update polls the triggers, while HandleTriggered and HandleResolved report a
 * step by id from outside; both ways end in ReportTriggered and ReportResolved. An entry with id 0
 * is finished but may still be listed, and RemoveFinished takes it out at the end of an Update.
 */
#include "quests/trigger_manager.h"

#include <iterator>

uint32_t CTriggerManager::s_NextId = 1;

uint32_t CTriggerManager::Add(std::unique_ptr<ITrigger> trigger, Callback callback, void* userData,
                              int32_t repeat) {
  if (!trigger) return 0;
  STriggerData entry;
  entry.m_Id = s_NextId++;
  entry.m_Trigger = std::move(trigger);
  entry.m_Callback = callback;
  entry.m_UserData = userData;
  entry.m_Repeat = repeat == 0 ? -1 : repeat;
  m_Triggers.push_back(std::move(entry));
  return m_Triggers.back().m_Id;
}

CTriggerManager::STriggerData* CTriggerManager::Find(uint32_t id) {
  // Finished entries still in the list carry id 0, so a search for 0 could hit one of them.
  if (id == 0) return nullptr;
  for (STriggerData& entry : m_Triggers)
    if (entry.m_Id == id) return &entry;
  return nullptr;
}

ITrigger* CTriggerManager::Get(uint32_t id) const {
  STriggerData* entry = const_cast<CTriggerManager*>(this)->Find(id);
  return entry ? entry->m_Trigger.get() : nullptr;
}

void CTriggerManager::Remove(uint32_t id) {
  for (auto it = m_Triggers.begin(); it != m_Triggers.end(); ++it) {
    if (it->m_Id != id || id == 0) continue;
    // A call-back may remove triggers while the list is walked: the entry then ends with the update.
    if (m_Updating) {
      it->m_Id = 0;
      it->m_Repeat = 0;
    } else {
      m_Triggers.erase(it);
    }
    return;
  }
}

void CTriggerManager::RemoveAll() {
  if (!m_Updating) {
    m_Triggers.clear();
    return;
  }
  for (STriggerData& entry : m_Triggers) entry.m_Id = 0, entry.m_Repeat = 0;
}

void CTriggerManager::ReportTriggered(STriggerData& entry) {
  if (entry.m_Callback && !entry.m_Callback(entry.m_UserData, entry.m_Trigger.get(), entry.m_Id))
    entry.m_Trigger->SetState(ITrigger::STATE_WAITING);
}

void CTriggerManager::ReportResolved(STriggerData& entry) {
  if (entry.m_Callback && !entry.m_Callback(entry.m_UserData, entry.m_Trigger.get(), entry.m_Id)) {
    entry.m_Trigger->SetState(ITrigger::STATE_TRIGGERED);
    return;
  }
  entry.m_Trigger->Reset();
  // With a repeat of 2 the first accepted resolve leaves 1 and the second 0, which ends the
  // trigger. Neither -1 nor the 0 set by a Remove from the call-back is counted down.
  if (entry.m_Repeat > 0 && --entry.m_Repeat == 0) entry.m_Id = 0;
}

void CTriggerManager::HandleTriggered(uint32_t id) {
  if (STriggerData* entry = Find(id)) ReportTriggered(*entry);
}

void CTriggerManager::HandleResolved(uint32_t id) {
  if (STriggerData* entry = Find(id)) ReportResolved(*entry);
}

void CTriggerManager::Update(ITriggerOwner& owner, bool simulatorRunning) {
  m_Updating = true;
  // Triggers added by the call-backs wait for the next frame.
  auto end = m_Triggers.end();
  // Entries appended by a call-back also lie before end(), so it is this count that shuts them
  // out. It stays right because Remove and RemoveAll erase nothing while m_Updating is set.
  size_t count = m_Triggers.size();
  for (auto it = m_Triggers.begin(); count-- > 0 && it != end; ++it) {
    STriggerData& entry = *it;
    if (entry.m_Id == 0) continue;
    ITrigger& trigger = *entry.m_Trigger;
    if (!simulatorRunning && !(trigger.GetFlags() & ITrigger::kEvaluateAlways)) continue;
    // At most one step per update: a trigger that fires here is asked to resolve in the next one
    // at the earliest.
    if (trigger.GetState() == ITrigger::STATE_WAITING) {
      if (trigger.Trigger(owner)) ReportTriggered(entry);
    } else if (trigger.GetState() == ITrigger::STATE_TRIGGERED) {
      if (trigger.Resolve(owner)) ReportResolved(entry);
    }
  }
  m_Updating = false;
  RemoveFinished();
}

void CTriggerManager::RemoveFinished() {
  for (auto it = m_Triggers.begin(); it != m_Triggers.end();)
    it = (it->m_Id == 0 && it->m_Repeat < 1) ? m_Triggers.erase(it) : std::next(it);
}
