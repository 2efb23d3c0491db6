/*
 * Keeps the list of achievements and watches the goals of those still locked. NewGame and
 * Deserialize both rebuild the list from the resources and then register goals; the constructor
 * does neither, so one of them has to run before Update has anything to do. Update moves the goals
 * on and hands each step to OnTriggerAnd, which unlocks through Acquire once no other goal holds
 * the achievement back. Serialize stores ids and flags only, so the progress of single goals
 * starts over after a load.
 */
#include "quests/achievements.h"

#include <algorithm>

#include "base/chunk_fast_parser.h"
#include "base/hash.h"
#include "base/save.h"
#include "base/system.h"
#include "platform/application.h"
#include "platform/os_tools.h"
#include "quests/achievement_rsc.h"
#include "resources/rsc_manager.h"

namespace {

// Goal ids for the whole run: never reused, so an old id never names a new goal.
uint32_t s_NextTriggerId = 1;

bool IsAndroid() {
  return Quorvane::GetOSId() == int(platform::PlatformCode::Android);
}

}  // namespace

CAchievements::CAchievements(const IAchievementPark& park, CGooglePlayGames* games, ResourceList resources)
    : m_Park(park), m_Games(games), m_Resources(std::move(resources)) {
  if (!m_Resources)
    m_Resources = [] { return g_RscManager.GetRscFromClass(kFolder, "CAchievementRsc", true); };
}

CAchievements::~CAchievements() {
  Reset();
}

void CAchievements::NewGame() {
  Reset();
  ParseResources();
  RegisterTriggers();
}

// Gives back the reference that ParseResources took on each resource.
void CAchievements::Reset() {
  m_Watched.clear();
  for (SAchievement& achievement : m_Achievements)
    if (achievement.m_Resource) achievement.m_Resource->Release();
  m_Achievements.clear();
}

void CAchievements::ParseResources() {
  for (Quorvane::CITXResource* resource : m_Resources()) {
    auto* achievement = dynamic_cast<CAchievementRsc*>(resource);
    if (!achievement) continue;
    achievement->AddRef();
    SAchievement record;
    record.m_UID = achievement->GetUID();
    // A save finds its achievement by this hash, so renaming a resource cuts it off from its saved
    // state.
    record.m_Id = s3eHashString(achievement->GetName() ? achievement->GetName() : "", kHashSeed);
    record.m_Flags = FROM_RESOURCE;
    record.m_Resource = achievement;
    m_Achievements.push_back(record);
  }
}

void CAchievements::RegisterTriggers() {
  for (SAchievement& achievement : m_Achievements) {
    // Unlocked achievements get no goals, so flags from a save have to be in place before this
    // runs.
    if (!(achievement.m_Flags & FROM_RESOURCE) || (achievement.m_Flags & UNLOCKED)) continue;
    const std::vector<std::string>& texts = achievement.m_Resource->GetTriggers();
    for (size_t i = 0; i < texts.size() && i < CAchievementRsc::kMaxTriggers; ++i) {
      std::unique_ptr<CAcTrigger> trigger = MakeAchievementTrigger(texts[i].c_str());
      // An unknown text leaves the goal out: an achievement without goals is never unlocked.
      if (!trigger) continue;
      const uint32_t id = s_NextTriggerId++;
      m_Watched.push_back({id, std::move(trigger)});
      achievement.m_TriggerIds[i] = id;
    }
  }
}

// Id 0 names no goal: the counter starts at 1, and Update writes 0 to end a watch.
const CAcTrigger* CAchievements::GetTrigger(uint32_t id) const {
  for (const SWatched& watched : m_Watched)
    if (watched.m_Id == id && id != 0) return watched.m_Trigger.get();
  return nullptr;
}

void CAchievements::Update() {
  for (SWatched& watched : m_Watched) {
    CAcTrigger& trigger = *watched.m_Trigger;
    // A goal takes at least two updates: the first only triggers it, and a later one compares its
    // figure.
    if (trigger.GetState() == CAcTrigger::WAITING) {
      if (trigger.Trigger() && !OnTriggerAnd(trigger, watched.m_Id)) trigger.Reset();
    } else if (trigger.GetState() == CAcTrigger::TRIGGERED && trigger.Resolve(m_Park)) {
      // Every goal counts once: a resolution taken ends its watch.
      if (OnTriggerAnd(trigger, watched.m_Id)) watched.m_Id = 0;
    }
  }
  // Erased after the loop, since erasing inside it would upset the iteration.
  std::erase_if(m_Watched, [](const SWatched& watched) { return watched.m_Id == 0; });
}

// With goals 7 and 8, 7 resolving first finds 8 only triggered, so state becomes -1 and nothing
// unlocks; 7 then leaves the watch. When 8 resolves, GetTrigger(7) gives null, which holds nothing
// back, and Acquire runs. The two figures need not be at their targets at the same time.
bool CAchievements::OnTriggerAnd(const CAcTrigger& trigger, uint32_t id) {
  SAchievement* achievement = FindFromTrigger(id);
  if (!achievement || (achievement->m_Flags & UNLOCKED)) return true;
  int32_t state = trigger.GetState();
  const size_t count = achievement->m_Resource ? achievement->m_Resource->GetTriggerCount() : 0;
  for (size_t i = 0; i < count && i < 2; ++i) {
    const uint32_t other = achievement->m_TriggerIds[i];
    if (other == id) continue;
    const CAcTrigger* watched = GetTrigger(other);
    if (watched && watched->GetState() != state) state = -1;
  }
  if (state == CAcTrigger::RESOLVED) Acquire(achievement);
  return true;
}

bool CAchievements::IsSignedIn() const {
  return IsAndroid() && m_Games && m_Games->IsLoggedIn();
}

void CAchievements::ReportUnlock(const SAchievement& achievement) {
  if (IsSignedIn() && achievement.m_Resource && !achievement.m_Resource->GetGpgId().empty())
    m_Games->UnlockAchievement(achievement.m_Resource->GetGpgId());
}

void CAchievements::Acquire(SAchievement* achievement) {
  if (!achievement || (achievement->m_Flags & UNLOCKED)) return;
  achievement->m_Flags |= UNLOCKED;
  // Off Android nothing is reported: this desktop build keeps its achievements to itself.
  if (IsSignedIn()) {
    ReportUnlock(*achievement);
    achievement->m_Flags |= REPORTED;
  }
  // This can run inside the loop of Update, so the callback must not call Reset, NewGame or
  // Deserialize, which change the list being walked.
  if (m_OnUnlock) m_OnUnlock(m_OnUnlockUser, *achievement);
}

CAchievements::SAchievement* CAchievements::Find(uint32_t id) {
  for (SAchievement& achievement : m_Achievements)
    if (achievement.m_Id == id) return &achievement;
  return nullptr;
}

CAchievements::SAchievement* CAchievements::FindFromTrigger(uint32_t triggerId) {
  if (triggerId == 0) return nullptr;
  for (SAchievement& achievement : m_Achievements)
    if (achievement.m_TriggerIds[0] == triggerId || achievement.m_TriggerIds[1] == triggerId)
      return &achievement;
  return nullptr;
}

void CAchievements::Serialize(Quorvane::CSave& save) {
  Quorvane::CChunkFastParser chunk(kChunkName);
  chunk.U32(kChunkVersion);
  chunk.U32(uint32_t(m_Achievements.size()));
  for (const SAchievement& achievement : m_Achievements) {
    chunk.U32(achievement.m_Id);
    chunk.U32(achievement.m_Flags);
  }
  save.AddChunk(chunk.GetChunk(), true);
}

void CAchievements::Deserialize(Quorvane::CSave& save) {
  const Quorvane::SSaveChunk* stored = save.FindChunk(kChunkName);
  if (!stored) {
    NewGame();
    return;
  }
  Reset();
  ParseResources();
  Quorvane::CChunkFastParser chunk(stored);
  if (chunk.U32() != 0) {
    // The count comes from the file: the records end where the chunk does.
    const uint32_t count = chunk.U32();
    for (uint32_t i = 0; i < count && chunk.Remaining() >= 8; ++i) {
      const uint32_t id = chunk.U32();
      const uint32_t flags = chunk.U32();
      SAchievement* achievement = Find(id);
      // A saved id without a resource is dropped, and a resource without a record stays locked.
      if (!achievement) continue;
      // Only the states a save can hold are taken; a record stays the resource's own.
      achievement->m_Flags = FROM_RESOURCE | (flags & (UNLOCKED | REPORTED));
      // Tried on every load whatever REPORTED says, which gives an unlock made while signed out
      // another chance.
      if (achievement->m_Flags & UNLOCKED) ReportUnlock(*achievement);
    }
  }
  RegisterTriggers();
}
