// The quest chain's bookkeeping: sister and next quests, the AND of several triggers, forced
// dialogs that wait their turn, delays, repeating warnings, "auto" quests once per game, and every
// kind of reward paid exactly once; then quest data the manager must skip.
#include <gtest/gtest.h>

#include "quest_data.h"
#include "quests/quest_flags.h"

namespace {

using quest_test::QuestData;
using Q = CQuestManager;

class QuestChain : public QuestData {};

TEST_F(QuestChain, SisterAndNextQuestsAndTheAndOfTwoTriggers) {
  Load({{"quest_start",
         "type tuto icon eva dialogForced true dialogStart qst_start_start trigger idle nextQuest "
         "quest_help_pen"},
        {"quest_help_pen",
         "type tuto icon eva dialogForced true dialogStart pen_start dialogEnd pen_end trigger buyPen "
         "trigger \"setFlag disableToilets\" available animals_goat sisterQuest quest_help_build "
         "nextQuest quest_firstanimal"},
        {"quest_help_build", "type tuto dialogEnd build_end trigger buildMode"},
        {"quest_firstanimal", "type tuto icon eva trigger buyAnimal"}});
  m_Catalog.m_Known = {"animals_goat"};
  m_Catalog.m_Locked = {"animals_goat"};
  m_Manager->NewGame();
  EXPECT_EQ(m_Manager->GetQuestFlags(), 0x1E03u);
  EXPECT_EQ(State("quest_start"), Q::QUEST_OPEN);

  // The welcome opens by itself, the quest button appears with its glow off, and the quest starts.
  Run();
  ASSERT_EQ(m_Hud.m_Dialogs.size(), 1u);
  EXPECT_EQ(m_Hud.m_Dialogs[0], "0:qst_start_start");  // no text table: the key is shown
  EXPECT_EQ(m_Hud.m_Notifs.count("1:quest_start"), 1u);
  EXPECT_NE(m_Hud.m_Log.find("noglow"), std::string::npos);
  EXPECT_EQ(State("quest_start"), Q::QUEST_STARTED);
  Run(3);  // resolves, pays nothing, opens the next quest and goes
  EXPECT_EQ(State("quest_start"), -1);
  EXPECT_EQ(m_Hud.m_Notifs.count("1:quest_start"), 0u);
  EXPECT_EQ(State("quest_help_pen"), Q::QUEST_STARTED);
  EXPECT_EQ(State("quest_help_build"), Q::QUEST_OPEN);  // opened as its sister started
  EXPECT_EQ(m_Manager->GetQuestFlags(), 0x1E03u);       // the flag was already set

  // The flag resolved early; the quest waits for the pen.
  Run(5);
  EXPECT_EQ(State("quest_help_pen"), Q::QUEST_STARTED);
  m_Park.m_Pens.push_back({});
  m_Hud.m_Placing = true;  // not confirmed yet
  Run(3);
  EXPECT_EQ(State("quest_help_pen"), Q::QUEST_STARTED);
  m_Hud.m_Placing = false;
  Run(2);
  EXPECT_EQ(m_Hud.m_Dialogs.back(), "0:pen_end");
  EXPECT_EQ(State("quest_help_pen"), Q::QUEST_REWARDED);
  EXPECT_TRUE(m_Catalog.m_Locked.empty());
  EXPECT_EQ(m_Hud.m_Bonuses, "4:0 ");
  // Opened with the rewards, and started at once: it has no dialog to wait for.
  EXPECT_EQ(State("quest_firstanimal"), Q::QUEST_STARTED);
  Run();
  EXPECT_EQ(State("quest_help_pen"), -1);
}

TEST_F(QuestChain, ForcedDialogsWaitTheirTurn) {
  Load({{"quest_start", "type tuto icon eva dialogForced true dialogStart hello trigger idle"},
        {"quest_plain", "type tuto icon eva dialogStart later dialogHelp how trigger \"popularity 900\""}});
  m_Manager->NewGame();
  m_Manager->OpenQuest("quest_plain");
  m_Hud.m_RefuseDialogs = true;
  Run(10);
  EXPECT_EQ(State("quest_start"), Q::QUEST_OPEN);  // refused, offered again every frame
  // A quest whose dialog is not forced starts with only its button; a tap on it opens the text.
  EXPECT_EQ(State("quest_plain"), Q::QUEST_STARTED);
  EXPECT_EQ(m_Hud.m_Notifs.count("1:quest_plain"), 1u);
  m_Hud.m_RefuseDialogs = false;
  m_Manager->OnNotifTapped("quest_plain");
  EXPECT_EQ(m_Hud.m_Dialogs, (std::vector<std::string>{"0:later"}));
  // Help is there while the quest runs, and only for a quest that has some.
  EXPECT_TRUE(m_Manager->ShowHelp("quest_plain"));
  EXPECT_EQ(m_Hud.m_Dialogs.back(), "0:how");
  EXPECT_FALSE(m_Manager->ShowHelp("quest_start"));
  EXPECT_FALSE(m_Manager->ShowHelp("quest_unknown"));
  Run();
  EXPECT_EQ(State("quest_start"), Q::QUEST_STARTED);
}

TEST_F(QuestChain, DelaysCountOnlyRunningFramesOfTheOwnPark) {
  Load({{"quest_start", "type tuto startdelay 2 trigger idle"}});
  m_Manager->NewGame();
  EXPECT_EQ(State("quest_start"), Q::QUEST_DELAYED);
  m_Park.m_SimState = 3;  // starting
  Run(300);
  m_Park.m_SimState = 4;
  m_Park.m_Visit = true;  // a friend's park
  Run(300);
  m_Park.m_Visit = false;
  Run(119);
  EXPECT_EQ(State("quest_start"), Q::QUEST_DELAYED);
  Run(2);
  EXPECT_NE(State("quest_start"), Q::QUEST_DELAYED);
}

TEST_F(QuestChain, EveryRewardPaidOnce) {
  Load({{"quest_start",
         "type tuto trigger idle weak 500 strong 5 unlock roads_road item decorations_statue "
         "available pens_savanna available animals_unicorn available animals_zebra"}});
  m_Catalog.m_Known = {"roads_road", "decorations_statue", "pens_savanna", "animals_zebra"};
  m_Catalog.m_Locked = {"roads_road", "pens_savanna"};  // the zebra is already in the shop
  m_Manager->NewGame();
  Run(50);
  EXPECT_EQ(m_Park.m_Cash, 1500);
  EXPECT_EQ(m_Park.m_AP, 5);
  EXPECT_EQ(m_Park.m_Log, "stat56:5 stat59:500 ");
  EXPECT_EQ(m_Hud.m_Bonuses, "3:5 2:500 4:0 5:0 4:0 ");
  EXPECT_EQ(m_Catalog.m_Inventory, (std::vector<std::string>{"decorations_statue"}));
  EXPECT_TRUE(m_Catalog.m_Locked.empty());
}

TEST_F(QuestChain, WarningsRepeatAndAutoQuestsComeOncePerGame) {
  Load({{"quest_feed", "type warn icon animal dialogStart feed trigger hungry nextQuest quest_feed"},
        {"quest_nomoney", "type auto trigger \"lowCash 300\" weak 1500 nextQuest quest_nomoney"}});
  const int kAnimal = 0;
  m_Manager->NewGame();
  m_Manager->OpenQuest("quest_feed");
  EXPECT_EQ(State("quest_nomoney"), Q::QUEST_OPEN);  // opened by the new game

  for (int round = 0; round < 3; ++round) {
    m_Park.m_Animals = {{&kAnimal, true}};
    Run(2);
    EXPECT_EQ(State("quest_feed"), Q::QUEST_STARTED) << round;
    m_Park.m_Animals = {{&kAnimal, false}};
    Run(3);
    EXPECT_EQ(State("quest_feed"), Q::QUEST_OPEN) << round;  // reopened by its own next quest
  }

  m_Park.m_Cash = 100;
  Run(5);
  EXPECT_EQ(m_Park.m_Cash, 1600);
  m_Park.m_Cash = 100;
  Run(5);
  EXPECT_EQ(m_Park.m_Cash, 100);  // kept as rewarded, never reopened
  EXPECT_EQ(State("quest_nomoney"), Q::QUEST_REWARDED);
  // Nor after a load, which opens the "auto" quests that have no record yet.
  Quorvane::CSave save(false, 3);
  m_Manager->Serialize(save);
  m_Manager->Deserialize(save);
  Run(5);
  EXPECT_EQ(m_Park.m_Cash, 100);
  // A new game is a new game.
  m_Manager->NewGame();
  Run(5);
  EXPECT_EQ(m_Park.m_Cash, 1600);
}

// After the advisor speaks, a warning waits a quiet minute; a tutorial step does not.
TEST_F(QuestChain, AWarningWaitsAQuietMinuteAfterTheAdvisorSpoke) {
  Load({{"quest_feed", "type warn icon animal dialogForced true dialogStart feed trigger hungry"},
        {"quest_step", "type tuto icon eva dialogForced true dialogStart step trigger idle"}});
  const int kAnimal = 0;
  m_Manager->NewGame();
  m_Hud.m_DialogOpen = true;  // the welcome is read
  Run(5);
  m_Hud.m_DialogOpen = false;
  m_Manager->OpenQuest("quest_feed");
  m_Manager->OpenQuest("quest_step");
  m_Park.m_Animals = {{&kAnimal, true}};
  Run(60 * 30);
  EXPECT_EQ(m_Hud.m_Dialogs, (std::vector<std::string>{"0:step"})) << "a tutorial step comes at once";
  EXPECT_EQ(State("quest_feed"), Q::QUEST_OPEN) << "the warning spoke within the quiet minute";
  Run(60 * 31);
  EXPECT_EQ(m_Hud.m_Dialogs, (std::vector<std::string>{"0:step", "0:feed"}));
}

TEST_F(QuestChain, AlanHintsWaitForTheFlagAndMoveOn) {
  Load({{"quest_alan_intro",
         "type tuto icon alan dialogForced true dialogStart alan_hi dialogEnd alan_bye trigger \"clearFlag "
         "alan\" "
         "available animals_zebra"}});
  m_Catalog.m_Hints = {{100, "animals_zebra"}, {300, "animals_lion"}};
  m_Manager->NewGame();
  Run(5);
  EXPECT_EQ(m_Manager->GetAnimalHintTarget(), nullptr);  // "alan" set: no hints yet
  m_Manager->OpenQuest("quest_alan_intro");
  Run(4);
  EXPECT_EQ(m_Hud.m_Dialogs, (std::vector<std::string>{"1:alan_hi", "alan[animals_zebra]:alan_bye"}));
  EXPECT_EQ(m_Manager->GetQuestFlags() & QUEST_FLAG_ALAN, 0u);
  EXPECT_NE(m_Hud.m_Log.find("bt0+ blink0"), std::string::npos);
  ASSERT_NE(m_Manager->GetAnimalHintTarget(), nullptr);
  EXPECT_STREQ(m_Manager->GetAnimalHintTarget(), "animals_zebra");
  EXPECT_EQ(m_Hud.m_Notifs.count("2:alan_newanimal"), 1u);

  const int32_t cash = m_Park.m_Cash;
  m_Park.m_Popularity = 150;
  Run();
  EXPECT_EQ(m_Park.m_Cash, cash + 2000);
  EXPECT_STREQ(m_Manager->GetAnimalHintTarget(), "animals_lion");
  Run(10);  // the threshold reached again pays nothing more
  EXPECT_EQ(m_Park.m_Cash, cash + 2000);
}

// Quest data the manager must get past: each skipped with a line in the log, nothing paid twice.
TEST_F(QuestChain, BadQuestData) {
  Load({{"quest_start", "type tuto trigger teleport trigger \"popularity\" nextQuest quest_nowhere"},
        {"quest_a", "type warn trigger idle weak -50 nextQuest quest_b nextQuest quest_b"},
        {"quest_b", "type warn trigger idle strong 99999999999 nextQuest quest_a"},
        {"quest_many",
         "type warn trigger idle trigger idle trigger idle trigger idle trigger idle trigger idle"}});
  m_Manager->NewGame();
  Run(20);
  EXPECT_EQ(State("quest_start"), Q::QUEST_OPEN);  // no trigger it can make: open for ever
  m_Manager->OpenQuest("quest_nowhere");
  EXPECT_EQ(State("quest_nowhere"), -1);
  m_Manager->OpenQuest("quest_many");
  EXPECT_EQ(m_Manager->FindQuestFromUID("quest_many")->m_TriggerIds.size(), 4u);

  // A loop of next quests keeps one record of each, and the bad rewards pay nothing.
  m_Manager->OpenQuest("quest_a");
  m_Manager->OpenQuest("quest_a");
  Run(60);
  int records = 0;
  for (const auto& quest : m_Manager->GetQuests())
    records += quest->m_Rsc->GetName() == std::string("quest_b");
  EXPECT_LE(records, 1);
  EXPECT_EQ(m_Park.m_Cash, 1000);
  EXPECT_EQ(m_Park.m_AP, 0);
}

}  // namespace
