// The tutorial from the first welcome to its end, on a real park: each step reached by what the
// player does there (placing a pen, an animal, a road, three palms; the days passing), while a HUD
// stand-in shows the dialogs and the shop page.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/save.h"
#include "map/zoo_map_fixture.h"
#include "objects/gp_enclosure.h"
#include "objects/park_characters.h"
#include "quest_fakes.h"
#include "quests/quest_flags.h"
#include "quests/quest_manager.h"
#include "quests/quest_park.h"
#include "quests/quest_rsc.h"
#include "sim/simulator.h"

namespace {

using Q = CQuestManager;

// The tutorial quests as the data set writes them.
const std::map<std::string, std::string> kTutorial = {
    {"quest_start",
     "type tuto icon eva dialogForced true dialogStart s trigger idle nextQuest quest_help_pen"},
    {"quest_help_pen",
     "type tuto icon eva dialogForced true dialogStart s dialogEnd e trigger buyPen trigger \"setFlag tuto\" "
     "available animals_goat available employees_guardian sisterQuest quest_help_build sisterQuest "
     "quest_help_shop nextQuest "
     "quest_firstanimal"},
    {"quest_help_build", "type tuto dialogEnd e trigger buildMode"},
    {"quest_help_shop", "type tuto dialogEnd e trigger shopOpened"},
    {"quest_firstanimal",
     "type tuto icon eva dialogForced true dialogStart s dialogEnd e trigger buyAnimal unlock roads_road "
     "available employees_gardener strong 5 "
     "nextQuest quest_help_road"},
    {"quest_help_road",
     "type tuto icon eva dialogForced true dialogStart s dialogEnd e trigger buyRoad weak 500 nextQuest "
     "quest_stats "
     "nextQuest quest_ticket"},
    {"quest_ticket",
     "type tuto icon eva dialogForced true dialogStart s dialogEnd e trigger ticketPriceLow strong 5"},
    {"quest_stats",
     "type tuto icon eva dialogForced true dialogStart s dialogEnd e trigger nextDay weak 300 nextQuest "
     "quest_clock"},
    {"quest_clock",
     "type tuto icon eva dialogForced true dialogStart s dialogEnd e dialogHelp h trigger infoClock "
     "available decorations_palm nextQuest quest_decorations"},
    {"quest_decorations",
     "type tuto icon eva dialogForced true dialogStart s dialogEnd e trigger decorate strong 5 "
     "nextQuest quest_alan_intro"},
    {"quest_alan_intro",
     "type tuto icon alan dialogForced true dialogStart s dialogEnd e trigger \"clearFlag alan\" "
     "available animals_zebra available pens_savanna nextQuest quest_tutorial_end"},
    {"quest_tutorial_end",
     "type tuto icon eva dialogForced true dialogStart s dialogEnd e trigger \"clearFlag tuto\" "
     "item decorations_statue strong 10 weak 1000"},
};

// The real park, seen from the game's park state.
class CParkInState : public CQuestPark {
 public:
  using CQuestPark::CQuestPark;
  bool IsGameStateCurrent() const override { return true; }
  bool IsMapState() const override { return true; }
};

class TutorialChain : public zoo_test::ZooMapFixture {
 protected:
  void SetUp() override {
    ZooMapFixture::SetUp();
    if (HasFatalFailure()) return;
    // The fixture's data set again, with the quests' folder.
    RegisterQuestResources();
    std::string files;
    for (const auto& [uid, body] : kTutorial) {
      m_Fake.WritePackageFile("notc/480/quests/" + uid + ".itx",
                              "CQuestRsc { name \"" + uid + "\" " + body + " }");
      files += ", {\"file\": \"" + uid + "\", \"type\": \"itx\"}";
    }
    // The fixture's catalogue with the quests' folder.
    std::string catalog = zoo_test::kCatalog;
    catalog.insert(catalog.rfind('}'), ", \"quests\": { \"files\": [ " + files.substr(2) + " ] }");
    m_Fake.WritePackageFile("catalog.dat", catalog);
    g_RscManager.Initialize(480, "notc");
    g_RscManager.Preload(nullptr, true);
    m_Catalog.m_Known = {"animals_goat", "roads_road",         "decorations_palm",   "animals_zebra",
                         "pens_savanna", "decorations_statue", "employees_guardian", "employees_gardener"};
    m_Catalog.m_Locked = {"animals_goat", "roads_road",         "decorations_palm",  "animals_zebra",
                          "pens_savanna", "employees_guardian", "employees_gardener"};
    m_Map.SetCharacters(&m_Map.GetCharacters());  // as the game's park does
    SQuestHooks hooks;
    hooks.m_Park = &m_Park;
    hooks.m_Hud = &m_QuestHud;
    hooks.m_Catalog = &m_Catalog;
    m_Quests.SetHooks(hooks);
    CSimulator& sim = m_Map.GetParkSimulator();
    sim.NewGame();
    sim.Start();
    sim.Update(0.f);  // no HUD to wait for: running
    m_Quests.NewGame();
  }
  void TearDown() override {
    m_Quests.Reset();
    ZooMapFixture::TearDown();
  }

  // A frame of the game: the park, then the quests.
  void Play(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Frame();
      m_Quests.Update(1.f / 60);
    }
  }
  // The player reads the dialog to its end.
  void ReadDialog() { m_QuestHud.m_DialogOpen = false; }
  // Frames in which the player reads every dialog as it comes.
  void ReadAll(int frames) {
    for (int i = 0; i < frames; ++i) {
      ReadDialog();
      Play();
    }
  }
  std::string LastDialog() const { return m_QuestHud.m_Dialogs.empty() ? "" : m_QuestHud.m_Dialogs.back(); }
  int32_t State(const char* uid) { return m_Quests.GetQuestState(uid); }
  // A decoration from the shop placed on a tile and confirmed.
  void Place(const char* folder, int x, int y) {
    m_Map.CancelEdit();  // the palm the park offers after the last one is not taken
    m_Map.ShopItemInput(Item(folder), CZooMap::INPUT_CASH, m_Map.GetGrid().GetElementAt(x, y));
    m_QuestHud.m_Placing = true;
    Play();
    m_Map.EndEdit();
    m_QuestHud.m_Placing = false;
  }

  CParkInState m_Park{m_Map, &m_Player};
  quest_test::CFakeHud m_QuestHud;
  quest_test::CFakeCatalog m_Catalog;
  CQuestManager m_Quests;
};

TEST_F(TutorialChain, FromTheWelcomeToTheStatue) {
  m_QuestHud.m_DialogsStayOpen = true;
  m_Player.SetCash(5000);
  Play();
  EXPECT_EQ(LastDialog(), "0:s");
  EXPECT_EQ(State("quest_start"), Q::QUEST_STARTED);
  ReadDialog();
  Play(4);
  // The pen: the shop button blinks, the other side-menu buttons are hidden.
  EXPECT_EQ(State("quest_help_pen"), Q::QUEST_STARTED);
  EXPECT_EQ(m_Quests.GetSideMenuMask() & 0xF, 0x1u);
  ReadDialog();
  m_QuestHud.m_Page = 0;  // the player opens the shop...
  Play(2);
  m_QuestHud.m_Page = 7;  // ...and comes back with a pen to place
  m_Map.ShopItemInput(Item("pens/plain"), CZooMap::INPUT_CASH, nullptr);
  TapTile(12, 12);
  Play(2);
  EXPECT_EQ(State("quest_help_build"), Q::QUEST_STARTED);  // placing: build mode
  m_Map.EndEdit();
  ReadAll(12);
  EXPECT_EQ(State("quest_help_pen"), -1);
  EXPECT_EQ(State("quest_help_build"), -1);
  EXPECT_EQ(State("quest_help_shop"), -1);
  EXPECT_EQ(m_Catalog.m_Locked.count("animals_goat"), 0u);
  // The keeper can be hired as soon as there is a pen to look after.
  EXPECT_EQ(m_Catalog.m_Locked.count("employees_guardian"), 0u);

  // The first animal.
  ASSERT_EQ(State("quest_firstanimal"), Q::QUEST_STARTED);
  ReadDialog();
  const int32_t ap = m_Player.GetAP();
  // The pen selected, the shop offers it an animal.
  m_Map.SelectObject(m_Map.GetEnclosureAt(m_Map.GetGrid().GetElementAt(10, 10)), nullptr);
  m_Map.ShopItemInput(Item("animals/goat"), CZooMap::INPUT_CASH, nullptr);
  m_Map.EndEdit();

  ReadAll(6);
  EXPECT_EQ(m_Player.GetAP(), ap + 5);
  EXPECT_EQ(m_Catalog.m_Locked.count("roads_road"), 0u);
  EXPECT_EQ(m_Catalog.m_Locked.count("employees_gardener"), 0u);

  // The game is killed here and started again: the quests come back from the last save where they
  // were, with their flags and side menu, and nothing is paid again.
  {
    Quorvane::CSave save(false, 3);
    m_Quests.Serialize(save);
    const uint32_t flags = m_Quests.GetQuestFlags(), mask = m_Quests.GetSideMenuMask();
    m_Quests.Reset();
    m_Quests.Deserialize(save);
    EXPECT_EQ(m_Quests.GetQuestFlags(), flags);
    EXPECT_EQ(m_Quests.GetSideMenuMask(), mask);
    ReadAll(6);
    EXPECT_EQ(m_Player.GetAP(), ap + 5);
  }

  // The road from the entrance to the pen: visitors start coming and 500 is paid.
  ASSERT_EQ(State("quest_help_road"), Q::QUEST_STARTED);
  ReadDialog();
  const int32_t cash = m_Player.GetCash();
  m_Map.ShopItemInput(Item("roads/road"), CZooMap::INPUT_CASH, nullptr);
  TapTile(1, 21);
  TapTile(10, 21);
  TapTile(10, 13);
  m_Map.EndEdit();
  const int32_t roadCost = cash - m_Player.GetCash();
  ReadAll(6);
  EXPECT_EQ(m_Player.GetCash(), cash - roadCost + 500);
  EXPECT_NE(State("quest_stats"), -1);

  // The day summary: the day is hurried to its end, the player reads the summary.
  for (int i = 0; i < 10 && State("quest_stats") != Q::QUEST_STARTED; ++i) {
    ReadDialog();
    m_QuestHud.m_DaySummary = m_Map.GetParkSimulator().GetDay() > 1;
    Play(1);
    m_Map.GetParkSimulator().Update(m_Map.GetParkSimulator().GetDayDuration() * 0.1f);
  }
  ASSERT_EQ(State("quest_stats"), Q::QUEST_STARTED);
  ReadDialog();
  m_QuestHud.m_DaySummary = false;
  ReadAll(6);

  // The clock: a day passes.
  ASSERT_EQ(State("quest_clock"), Q::QUEST_STARTED);
  ReadDialog();
  Play(2);
  m_Map.GetParkSimulator().Update(m_Map.GetParkSimulator().GetDayDuration());
  ReadAll(6);
  EXPECT_EQ(m_Catalog.m_Locked.count("decorations_palm"), 0u);

  // Three palms, once the offer came.
  Play(200);
  ASSERT_EQ(State("quest_decorations"), Q::QUEST_STARTED);
  EXPECT_NE(m_QuestHud.m_Log.find("scroll:decorations_palm"), std::string::npos);
  ReadDialog();
  for (int x : {4, 6, 8}) Place("decorations/palm", x, 30);
  m_Map.CancelEdit();  // the park offers a fourth palm: no, thank you
  for (int i = 0; i < 20 && State("quest_tutorial_end") == -1; ++i) ReadAll(1);
  ASSERT_EQ(State("quest_tutorial_end"), Q::QUEST_STARTED);  // its rewards not yet paid

  // Alan, then the end of the tutorial with its statue, 10 AP and 1000.
  const int32_t apBefore = m_Player.GetAP(), cashBefore = m_Player.GetCash();
  ReadAll(12);
  EXPECT_EQ(m_Player.GetAP(), apBefore + 10);
  EXPECT_EQ(m_Player.GetCash(), cashBefore + 1000);
  EXPECT_EQ(m_Quests.GetQuestFlags() & (QUEST_FLAG_TUTO | QUEST_FLAG_ALAN), 0u);
  EXPECT_EQ(State("quest_tutorial_end"), -1);
  EXPECT_EQ(m_Catalog.m_Inventory, (std::vector<std::string>{"decorations_statue"}));
  EXPECT_NE(std::find(m_QuestHud.m_Dialogs.begin(), m_QuestHud.m_Dialogs.end(), "alan[animals_zebra]:e"),
            m_QuestHud.m_Dialogs.end());
  EXPECT_TRUE(m_Catalog.m_Locked.empty());
}

}  // namespace
