// The chunk "QST": a park saved and read back resumes every quest where it was, with its flags and
// side menu; old, cut or hostile chunks are read as far as they hold, never trusted beyond that.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/chunk_parser.h"
#include "quest_data.h"

namespace {

using quest_test::QuestData;
using Q = CQuestManager;

class QuestSave : public QuestData {
 protected:
  void LoadChain() {
    Load({{"quest_start",
           "type tuto icon eva dialogStart hi trigger \"popularity 500\" trigger \"setFlag alan\""},
          {"quest_later", "type tuto startdelay 30 trigger idle"},
          {"quest_gone_first", "type warn icon animal dialogStart feed trigger hungry"},
          {"quest_nomoney", "type auto trigger \"lowCash 300\" weak 1500"}});
  }

 public:
  static void Put(Quorvane::CChunkParser& chunk, const char* key, uint32_t value) {
    chunk.Write(&value, 4, key);
  }
  // One quest's entries as the game writes them.
  static void Quest(Quorvane::CChunkParser& chunk, const char* uid, uint32_t state,
                    std::initializer_list<const char*> triggers) {
    chunk.String(uid, "id");
    Put(chunk, "state", state);
    chunk.F32(0, "delay");
    Put(chunk, "park", ~0u);
    Put(chunk, "trigcount", uint32_t(triggers.size()));
    for (const char* text : triggers) chunk.String(text, "trigname");
  }
};

TEST_F(QuestSave, RoundTripResumesTheSameQuests) {
  LoadChain();
  const int kAnimal = 0;
  m_Manager->NewGame();
  m_Manager->OpenQuest("quest_later");
  m_Manager->OpenQuest("quest_gone_first");
  m_Manager->SetSideMenuButton(2, false, false);
  m_Park.m_Animals = {{&kAnimal, true}};
  Run(60);  // a second: the delay goes on, the others start
  m_Manager->ClearQuestFlags(0x400);
  ASSERT_EQ(State("quest_start"), Q::QUEST_STARTED);
  ASSERT_EQ(State("quest_gone_first"), Q::QUEST_STARTED);
  Quorvane::CSave save(false, 3);
  m_Manager->Serialize(save);

  // Read back after the hungry animal was fed: that quest's first trigger no longer holds, so it
  // waits again without its button; the other keeps its button, and nothing is paid twice.
  m_Hud.m_Notifs.clear();
  m_Park.m_Animals = {{&kAnimal, false}};
  CQuestManager loaded;
  SQuestHooks hooks;
  hooks.m_Park = &m_Park;
  hooks.m_Hud = &m_Hud;
  hooks.m_Catalog = &m_Catalog;
  loaded.SetHooks(hooks);
  loaded.Deserialize(save);
  EXPECT_EQ(loaded.GetState(), Q::STATE_LOADED);
  EXPECT_EQ(loaded.GetQuestFlags(), m_Manager->GetQuestFlags());
  EXPECT_EQ(loaded.GetQuestFlags() & 0x400, 0u);
  EXPECT_EQ(loaded.GetSideMenuMask(), ~0u & ~(1u << 2));
  EXPECT_EQ(loaded.GetQuestState("quest_start"), Q::QUEST_STARTED);
  EXPECT_EQ(loaded.GetQuestState("quest_gone_first"), Q::QUEST_OPEN);
  EXPECT_EQ(loaded.GetQuestState("quest_later"), Q::QUEST_DELAYED);
  EXPECT_NEAR(loaded.FindQuestFromUID("quest_later")->m_DelayLeft, 29.f, 0.05f);
  EXPECT_EQ(loaded.GetQuestState("quest_nomoney"), Q::QUEST_OPEN);
  EXPECT_EQ(m_Hud.m_Notifs, (std::set<std::string>{"1:quest_start"}));
  // The flag trigger resolved before the save: only the popularity trigger is armed again.
  EXPECT_EQ(loaded.FindQuestFromUID("quest_start")->m_TriggerIds.size(), 1u);
}

TEST_F(QuestSave, OldCutAndHostileChunks) {
  LoadChain();
  struct SCase {
    const char* what;
    void (*write)(QuestSave& self, Quorvane::CChunkParser& chunk);
    int32_t startState;  // of "quest_start" afterwards; -1 when not kept
  };
  const SCase cases[] = {
      {"version 0 reads nothing", [](QuestSave& s, Quorvane::CChunkParser& c) { s.Put(c, "version", 0); },
       -1},
      {"a count far beyond the entries",
       [](QuestSave& s, Quorvane::CChunkParser& c) {
         s.Put(c, "version", 2);
         s.Put(c, "flags", 0x1E03);
         s.Put(c, "sdm", ~0u);
         s.Put(c, "nbquests", 4000000000u);
         c.String("quest_start", "id");
         s.Put(c, "state", 3);
         c.F32(0, "delay");
         s.Put(c, "park", ~0u);
         s.Put(c, "trigcount", 4000000000u);
         c.String("popularity 500", "trigname");
       },
       Q::QUEST_STARTED},
      {"a quest that no longer exists, a state that never was, a trigger of no kind",
       [](QuestSave& s, Quorvane::CChunkParser& c) {
         s.Put(c, "version", 2);
         s.Put(c, "flags", 0);
         s.Put(c, "sdm", 0);
         s.Put(c, "nbquests", 3);
         s.Quest(c, "quest_retired", 3, {"idle"});
         s.Quest(c, "quest_later", 77, {});
         s.Quest(c, "quest_start", 2, {"warp 9", "", "popularity 500"});
       },
       Q::QUEST_OPEN},
      {"cut after the header",
       [](QuestSave& s, Quorvane::CChunkParser& c) {
         s.Put(c, "version", 2);
         s.Put(c, "flags", 1);
       },
       -1},
  };
  for (const SCase& c : cases) {
    Quorvane::CChunkParser chunk(Q::kChunkName);
    c.write(*this, chunk);
    Quorvane::CSave save(false, 3);
    save.AddChunk(chunk.GetChunk(), true);
    m_Manager->Deserialize(save);
    EXPECT_EQ(m_Manager->GetState(), Q::STATE_LOADED) << c.what;
    EXPECT_EQ(State("quest_start"), c.startState) << c.what;
    EXPECT_EQ(State("quest_retired"), -1) << c.what;
    EXPECT_EQ(State("quest_later"), -1) << c.what;
    EXPECT_EQ(State("quest_nomoney"), Q::QUEST_OPEN) << c.what;  // the special quests always
    Run(3);
  }
  // No chunk at all: a save from before the quests.
  Quorvane::CSave empty(false, 3);
  m_Manager->Deserialize(empty);
  EXPECT_EQ(m_Manager->GetQuests().size(), 1u);
}

// A repeating quest reopens itself when it is rewarded, so for one frame the list holds the
// rewarded record and the live one: a save of that frame holds both, and both must come back.
TEST_F(QuestSave, BothRecordsOfARepeatingQuestLoad) {
  LoadChain();
  Quorvane::CChunkParser chunk(Q::kChunkName);
  Put(chunk, "version", 2);
  Put(chunk, "flags", 0);
  Put(chunk, "sdm", ~0u);
  Put(chunk, "nbquests", 2);
  Quest(chunk, "quest_nomoney", Q::QUEST_REWARDED, {});
  Quest(chunk, "quest_nomoney", Q::QUEST_OPEN, {"lowCash 300"});
  Quorvane::CSave save(false, 3);
  save.AddChunk(chunk.GetChunk(), true);
  m_Manager->Deserialize(save);

  std::vector<int32_t> states;
  for (const auto& quest : m_Manager->GetQuests())
    if (std::string(quest->m_Rsc->GetName()) == "quest_nomoney") states.push_back(quest->m_State);
  EXPECT_EQ(states, (std::vector<int32_t>{Q::QUEST_REWARDED, Q::QUEST_OPEN}))
      << "the live record of the warning was dropped";
  const auto live = std::find_if(m_Manager->GetQuests().begin(), m_Manager->GetQuests().end(),
                                 [](const auto& quest) { return quest->m_State == Q::QUEST_OPEN; });
  ASSERT_NE(live, m_Manager->GetQuests().end());
  EXPECT_EQ((*live)->m_TriggerIds.size(), 1u) << "the live record's trigger is not armed";
}

}  // namespace
