// The chunk "QST": the quest flags, the side-menu buttons and every open quest with the texts of
// its live triggers. Reading stops at the end of the chunk and at counts no save can hold, and
// skips quests the data set no longer has.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/chunk_parser.h"
#include "base/save.h"
#include "base/save_record.h"
#include "quests/quest_log.h"
#include "quests/quest_manager.h"
#include "quests/quest_rsc.h"
#include "resources/rsc_manager.h"
#include "sim/legacy_keys.h"

namespace {

// Longest text taken from a save, in bytes; ReadNextText cuts a longer one, so a damaged length
// can't produce a huge string.
constexpr size_t kMaxText = 256;

// Stores the four bytes just as they lie in memory, and ReadNext copies them back the same way.
// Signed fields such as the park go through a cast, so a park of -1 is written as 0xFFFFFFFF and
// comes back as -1.
void WriteU32(Quorvane::CChunkParser& chunk, const char* key, uint32_t value) {
  chunk.Write(&value, sizeof value, key);
}

// The next entry of that name after the cursor, or false at the end of the chunk.
template <class T>
bool ReadNext(Quorvane::CChunkParser& chunk, const char* key, T& value) {
  // On failure the value is left untouched, so callers set their default before the call and may
  // ignore the result. The copy by memcpy is needed because the bytes in the chunk need not be
  // aligned for T.
  uint32_t length = 0;
  const void* bytes = chunk.Read(&length, key);
  if (!bytes || length < sizeof(T)) return false;
  std::memcpy(&value, bytes, sizeof(T));
  return true;
}

// The entry isn't trusted to end in a zero: strnlen stops at the first zero, at the entry's length
// or at kMaxText, whichever comes first. An entry that is present but empty gives true and an
// empty text, which differs from a missing one.
bool ReadNextText(Quorvane::CChunkParser& chunk, const char* key, std::string& text) {
  uint32_t length = 0;
  const char* bytes = static_cast<const char*>(chunk.Read(&length, key));
  if (!bytes) return false;
  text.assign(bytes, strnlen(bytes, std::min<size_t>(length, kMaxText)));
  return true;
}

}  // namespace

const Quorvane::CTaggedDescription& CQuestManager::SaveDescription() {
  using Quorvane::EFieldKind;
  // Built on the first call and shared afterwards. The keys must match those Serialize writes;
  // "hash" is the exception, since only the version 1 branch of Deserialize reads it.
  static const Quorvane::CTaggedDescription description(kChunkName, int32_t(kSaveVersion),
                                                        Quorvane::EVersionRule::AnyNonZero,
                                                        {{"flags", EFieldKind::UInt32},
                                                         {"sdm", EFieldKind::UInt32},
                                                         {"nbquests", EFieldKind::UInt32},
                                                         {"id", EFieldKind::Text},
                                                         {"hash", EFieldKind::UInt32},
                                                         {"state", EFieldKind::UInt32},
                                                         {"delay", EFieldKind::Float},
                                                         {"park", EFieldKind::Int32},
                                                         {"trigcount", EFieldKind::UInt32},
                                                         {"trigname", EFieldKind::Text}},
                                                        "version", true);
  return description;
}

// The order of the writes is the format: Deserialize looks for each key forward from the last one
// it read, so a key moved ahead of its neighbour would be missed or taken from the next quest.
void CQuestManager::Serialize(Quorvane::CSave& save) {
  Quorvane::CChunkParser chunk(kChunkName);
  WriteU32(chunk, "version", kSaveVersion);
  WriteU32(chunk, "flags", uint32_t(m_Flags));
  WriteU32(chunk, "sdm", m_SideMenuMask);
  WriteU32(chunk, "nbquests", uint32_t(m_Quests.size()));
  for (const auto& quest : m_Quests) {
    chunk.String(quest->m_Rsc->GetName() ? quest->m_Rsc->GetName() : "", "id");
    WriteU32(chunk, "state", uint32_t(quest->m_State));
    chunk.F32(quest->m_DelayLeft, "delay");
    WriteU32(chunk, "park", uint32_t(quest->m_Park));
    WriteU32(chunk, "trigcount", uint32_t(quest->m_TriggerIds.size()));
    for (uint32_t id : quest->m_TriggerIds) {
      const ITrigger* trigger = m_Triggers.Get(id);
      // A trigger that no longer exists still writes an empty name, so the number of "trigname"
      // entries agrees with "trigcount". Deserialize passes over the empty ones.
      chunk.String(trigger ? trigger->GetDefinition().c_str() : "", "trigname");
      if (trigger) trigger->Serialize(chunk);
    }
  }
  save.AddChunk(chunk.GetChunk(), true);
}

// Rebuilds the quests from the chunk after a full Reset. Without a chunk, or with version 0, no
// quest is read, but the special quests are still opened and the state still ends as loaded.
void CQuestManager::Deserialize(Quorvane::CSave& save) {
  Reset();
  // Must be set before any trigger is armed: IsLoading() reads it, and the trigger kinds then skip
  // their timers and dialog checks. It holds until OpenSpecialQuests has run.
  m_State = STATE_LOADING;
  const Quorvane::SSaveChunk* found = save.FindChunk(kChunkName);
  Quorvane::CChunkParser chunk(found, false);
  // These defaults stand for keys the chunk lacks: no flags, and a mask with every side-menu
  // button on.
  uint32_t version = 0, flags = 0, mask = ~0u, count = 0;
  if (found && ReadNext(chunk, "version", version) && version != 0) {
    ReadNext(chunk, "flags", flags);
    ReadNext(chunk, "sdm", mask);
    ReadNext(chunk, "nbquests", count);
    m_Flags = int32_t(flags);
    m_SideMenuMask = mask;
    if (count > kMaxSavedQuests) {
      QuestLog("Quest save: %u quests is more than a park holds; only the first %u are read", count,
               kMaxSavedQuests);
      count = kMaxSavedQuests;
    }
    // Counts the quests read to their end, so the log after the loop can tell a chunk that stops
    // early from a complete one.
    uint32_t read = 0;
    for (; read < count; ++read) {
      std::string uid;
      CQuestRsc* rsc = nullptr;
      // Version 1 names a quest by a hash, which is turned back into a uid; later versions store
      // the uid itself. Either entry marks the start of a quest, so a missing one ends the loop.
      if (version == 1) {
        uint32_t hash = 0;
        if (!ReadNext(chunk, "hash", hash)) break;
        const char* legacy = LegacyKeyToUid(hash);
        uid = legacy ? legacy : "";
      } else if (!ReadNextText(chunk, "id", uid)) {
        break;
      }
      // The cast gives null both for a resource that isn't found and for one of another class, and
      // the quest is then dropped.
      rsc = dynamic_cast<CQuestRsc*>(
          g_RscManager.GetRsc(CQuestRsc::kFolder, uid.c_str(), CQuestRsc::kClassName));
      uint32_t state = 0, park = uint32_t(-1), triggerCount = 0;
      float delay = 0;
      ReadNext(chunk, "state", state);
      ReadNext(chunk, "delay", delay);
      ReadNext(chunk, "park", park);
      ReadNext(chunk, "trigcount", triggerCount);

      // Stays null for a quest that is dropped. Its triggers are still read below, so the cursor
      // moves past them before the next quest.
      SQuestData* quest = nullptr;
      if (!rsc) {
        QuestLog("Quest save: the quest \"%s\" is no longer in the data set; it is dropped", uid.c_str());
      } else if (uid == "quest_sponsor") {
        // The advertising offer is not kept. A repeating quest may be there twice (its rewarded
        // record and the one it reopened): both are read.
      } else if (state > QUEST_REWARDED) {
        QuestLog("Quest save: the quest \"%s\" has no state %u; it is dropped", uid.c_str(), state);
      } else {
        // The state is set before the triggers are read, because IsQuestRunning decides from the
        // quest whether they are armed.
        quest = &AddQuest(rsc);
        quest->m_State = int32_t(state);
        // A negative, infinite or NaN delay becomes 0, so the quest can't be left waiting for
        // ever.
        quest->m_DelayLeft = std::isfinite(delay) && delay > 0 ? delay : 0;
        quest->m_Park = int32_t(park);
        rsc->PrepareDialogs(m_Texts);
      }
      // Entries beyond the limit aren't read here; the search for the next quest's first key
      // passes over them. With a count of 6, four are read and two are skipped.
      if (triggerCount > kMaxSavedTriggers) triggerCount = kMaxSavedTriggers;
      const Callback callback = rsc ? QUESTCB(rsc->GetName(), rsc->GetTriggers().size()) : nullptr;
      bool first = true;
      for (uint32_t t = 0; t < triggerCount; ++t) {
        std::string text;
        if (!ReadNextText(chunk, "trigname", text)) break;
        std::unique_ptr<ITrigger> trigger = text.empty() ? nullptr : TRIGGER(text.c_str());
        // "first" is left as it is here, so if the first name makes no trigger, the next one that
        // does is armed as the quest's first.
        if (!trigger) continue;
        // Called even when the quest is dropped or not running, so that whatever a kind keeps in
        // the chunk is consumed before the next name is looked for.
        trigger->Deserialize(chunk);
        if (quest && IsQuestRunning(*quest)) {
          ArmTrigger(*quest, std::move(trigger), callback, first);
          first = false;
        }
      }
    }
    if (read < count) QuestLog("Quest save: the chunk ends after %u of its %u quests", read, count);
  }
  // Runs after the saved quests are in the list and while the state is still loading.
  OpenSpecialQuests();
  m_State = STATE_LOADED;
}
