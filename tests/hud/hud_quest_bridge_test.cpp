// The quests' view of the HUD on the fake engine: the one advisor dialog (refused while another
// speaks or a page covers the park, tapped through, closed by back), Alan's picture going with his
// words, the quest buttons of the side notifications calling back into the real quest manager, and
// the side menu's buttons the tutorial shows and hides.
#include "hud/hud_quest_bridge.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "hud/hud_fixture.h"
#include "hud/side_menu.h"
#include "hud/side_notif.h"
#include "platform/input.h"
#include "quests/actor_dialog.h"
#include "quests/alan_picture.h"
#include "quests/quest_fakes.h"
#include "quests/quest_flags.h"
#include "quests/quest_manager.h"
#include "quests/quest_rsc.h"
#include "resources/rsc_manager.h"
#include "ui/ui_button.h"

namespace {

class HudQuests : public hud_test::HudPages {
 protected:
  // The bridge needs the HUD that the base SetUp creates, and the quest manager gets its hooks
  // last, once the bridge exists to be put in them.
  void SetUp() override {
    HudPages::SetUp();
    m_Bridge = std::make_unique<CHudQuestBridge>(*m_Hud, &m_Quests);
    SQuestHooks hooks;
    hooks.m_Park = &m_Park;
    hooks.m_Hud = m_Bridge.get();
    hooks.m_Catalog = &m_Catalog;
    m_Quests.SetHooks(hooks);
  }
  // Taken down in the reverse order of use: the quests are reset while their hooks still point to
  // a living bridge, and the bridge goes before the HUD it refers to.
  void TearDown() override {
    m_Quests.Reset();
    m_Bridge.reset();
    HudPages::TearDown();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // The press and the release each get a frame of their own, so the UI sees two separate touch
  // events at the node's centre. Positions are read once, before the press, so the node must
  // already have been laid out.
  void Tap(const Quorvane::CUIObject& node) {
    const int x = node.GetX() + node.GetWidth() / 2, y = node.GetY() + node.GetHeight() / 2;
    Down(x, y);
    Frame();
    Up(x, y);
    Frame();
  }
  CUIActorDialog& Dialog() { return *m_Hud->GetActorDialog(); }

  quest_test::CFakePark m_Park;
  quest_test::CFakeCatalog m_Catalog;
  CQuestManager m_Quests;
  std::unique_ptr<CHudQuestBridge> m_Bridge;
};

TEST_F(HudQuests, OneAdvisorSpeaksAtATimeOverTheParkAndIsTappedThrough) {
  EXPECT_FALSE(m_Bridge->OpenActorDialog(0, "")) << "nothing to say";
  // The {p} mark splits the text into pages, which gives the two pages checked below.
  ASSERT_TRUE(m_Bridge->OpenActorDialog(0, "Welcome!{p}Tap the shop."));
  Frame();
  EXPECT_TRUE(m_Bridge->IsActorDialogOpened());
  EXPECT_EQ(Dialog().GetPageCount(), 2u);
  EXPECT_FALSE(m_Bridge->OpenActorDialog(1, "Me too")) << "a second one waits for the first";
  Press(platform::key::LetterS);
  EXPECT_EQ(m_Hud->GetCurrentPage(), CMainUI::PAGE_PARK) << "the shop key waits while the advisor speaks";

  // A tap in the first quarter second is not read; then each tap turns a page, the last closes.
  Tap(Dialog());
  EXPECT_EQ(Dialog().GetCurrentPage(), 0u);
  // Twenty frames of a sixtieth are a third of a second, past the quarter second in which taps are
  // ignored. The tap above took only two frames.
  Frames(20);
  Tap(Dialog());
  EXPECT_EQ(Dialog().GetCurrentPage(), 1u);
  Tap(Dialog());
  EXPECT_FALSE(Dialog().GetVisible());
  EXPECT_FALSE(m_Bridge->IsActorDialogOpened());
  Press(platform::key::LetterS);
  EXPECT_EQ(m_Hud->GetCurrentPage(), CMainUI::PAGE_SHOP);
  m_Hud->OpenPage(CMainUI::PAGE_PARK);

  m_Hud->OpenPage(CMainUI::PAGE_SHOP);
  EXPECT_FALSE(m_Bridge->OpenActorDialog(0, "Hello")) << "the park's advisor waits for the page to close";
  // The last argument is what lets the dialog open over a page; the bridge's call just above is
  // refused in the same situation.
  EXPECT_TRUE(m_Hud->OpenActorDialog(0, "Hello", true)) << "the page's own advisor speaks over it";
}

TEST_F(HudQuests, AlansPictureGoesWithHisWordsAndBackClosesTheDialogFirst) {
  m_Hud->GetSideMenu()->Show(true);
  ASSERT_TRUE(m_Bridge->OpenAlanDialog("animals_zebra", "A zebra!"));
  Frame();
  EXPECT_TRUE(m_Hud->GetAlan()->GetVisible());
  EXPECT_EQ(Dialog().GetCurrentActor(), CUIActorDialog::ACTOR_ALAN);
  Press(platform::key::Back);
  EXPECT_FALSE(Dialog().GetVisible());
  EXPECT_FALSE(m_Hud->GetAlan()->GetVisible());
  // The menus were put away while the advisor spoke, and come back when the dialog ends.
  EXPECT_TRUE(m_Hud->GetSideMenu()->GetVisible()) << "the side menu did not come back after the dialog";
  EXPECT_EQ(m_Host.m_Quits, 0);
}

TEST_F(HudQuests, AQuestButtonTappedRepeatsTheAdvisorsWordsUntilItIsRemoved) {
  // A welcome quest in the data set: its forced dialog, then its button in the side notifications.
  RegisterQuestResources();
  m_Fake.WritePackageFile("notc/480/quests/quest_start.itx",
                          "CQuestRsc { name \"quest_start\" type tuto icon eva dialogForced true "
                          "dialogStart hello trigger buyPen }");
  m_Fake.WritePackageFile("catalog.dat",
                          R"({ "quests": { "files": [ {"file": "quest_start", "type": "itx"} ] } })");
  g_RscManager.Initialize(480, "notc");
  g_RscManager.Preload(nullptr, true);
  m_Quests.NewGame();
  m_Quests.Update(1.f / 60);
  m_Quests.Update(1.f / 60);
  ASSERT_TRUE(Dialog().GetVisible()) << "the welcome speaks at once";
  EXPECT_EQ(Dialog().GetPageText(0), "hello");
  Frames(20);
  Tap(Dialog());
  ASSERT_FALSE(Dialog().GetVisible());

  CUISideNotif& notifs = *m_Hud->GetSideNotif();
  ASSERT_EQ(notifs.Count(NOTIF_EVA), 1);
  m_Bridge->AddQuestNotif(NOTIF_EVA, "quest_start");
  EXPECT_EQ(notifs.Count(NOTIF_EVA), 1) << "one button per quest";
  notifs.Show(true);
  Frames(60);  // the column slides in (its buttons wake once it is there)
  Tap(*notifs.GetNotifs().front()->m_Button);
  EXPECT_TRUE(Dialog().GetVisible()) << "the tap reached the quest manager";
  EXPECT_EQ(Dialog().GetPageText(0), "hello");
  EXPECT_EQ(notifs.Count(NOTIF_EVA), 1) << "the button stays while the quest runs";

  m_Bridge->RemoveQuestNotif(NOTIF_EVA, "quest_start");
  EXPECT_EQ(notifs.Count(NOTIF_EVA), 0);
  m_Bridge->RemoveQuestNotif(NOTIF_EVA, "never_added");
}

TEST_F(HudQuests, TheTutorialShowsAndHidesTheSideMenusButtons) {
  CUISideMenu& menu = *m_Hud->GetSideMenu();
  ASSERT_TRUE(m_Bridge->HasSideMenu());
  m_Bridge->ShowSideMenuButton(CUISideMenu::BT_INVENTORY, false);
  EXPECT_FALSE(menu.IsButtonVisible(CUISideMenu::BT_INVENTORY));
  m_Bridge->ShowSideMenuButton(CUISideMenu::BT_INVENTORY, true);
  EXPECT_TRUE(menu.IsButtonVisible(CUISideMenu::BT_INVENTORY));
  // This call and the next have no expectation of their own; they only have to return normally.
  m_Bridge->ShowSideMenuButton(1, true);  // the slot without a button
  m_Bridge->BlinkSideMenuButton(CUISideMenu::BT_SHOP);

  EXPECT_FALSE(m_Bridge->HasDaySummaryNotif());
  EXPECT_EQ(m_Bridge->GetCurrentPage(), IQuestHud::kParkPage);
  m_Hud->OpenPage(CMainUI::PAGE_SHOP);
  // The bridge translates the HUD's page numbers into the quests' own constants, so the two sets
  // are compared separately here.
  EXPECT_EQ(m_Bridge->GetCurrentPage(), IQuestHud::kShopPage);
  EXPECT_FALSE(m_Bridge->IsHidden());
}

// While the advisor speaks, the park's menus are put away; the daily gift counts as an advisor,
// an open page does not (its own advisor speaks over it).
TEST_F(HudQuests, TheAdvisorPutsTheMenusAwayAndTheGiftCountsAsAnAdvisor) {
  m_Hud->GetSideMenu()->Show(true);
  ASSERT_TRUE(m_Bridge->OpenActorDialog(0, "Hello"));
  Frame();
  EXPECT_FALSE(m_Hud->GetSideMenu()->GetVisible());
  EXPECT_FALSE(m_Hud->GetSideNotif()->GetVisible());
  Frames(20);
  Tap(Dialog());
  ASSERT_FALSE(Dialog().GetVisible());
  EXPECT_TRUE(m_Hud->GetSideMenu()->GetVisible()) << "the menus did not come back after the dialog";
  EXPECT_TRUE(m_Hud->GetSideNotif()->GetVisible());

  m_Host.m_Gift = true;
  EXPECT_TRUE(m_Bridge->IsActorDialogOpened()) << "the daily gift's window is up";
  EXPECT_FALSE(m_Bridge->OpenActorDialog(0, "Wait")) << "the advisor waits for the gift";
  m_Host.m_Gift = false;
  m_Hud->OpenPage(CMainUI::PAGE_SHOP);
  ASSERT_TRUE(m_Hud->OpenActorDialog(0, "Over the shop", true));
  EXPECT_FALSE(m_Bridge->IsActorDialogOpened()) << "a page is open: the park's advisor is not speaking";
  Frames(20);
  Tap(Dialog());
  ASSERT_FALSE(Dialog().GetVisible());
  EXPECT_FALSE(m_Hud->GetSideMenu()->GetVisible())
      << "the shop's advisor brought the side menu over the shop";
  m_Hud->OpenPage(CMainUI::PAGE_PARK);
  EXPECT_TRUE(m_Hud->GetSideMenu()->GetVisible());
}

// In the tutorial the day summary's notification gets the arrow that the "nextDay" step shows.
TEST_F(HudQuests, TheDaySummarysNotificationHasItsTutorialArrow) {
  CUISideNotif& notifs = *m_Hud->GetSideNotif();
  m_Host.m_Tutorial = true;
  Frame();
  ASSERT_TRUE(notifs.AddNotif(NOTIF_DAY_SUMMARY, nullptr, nullptr, nullptr));
  m_Bridge->PointAtDaySummaryNotif();
  ASSERT_FALSE(notifs.GetNotifs().empty());
  Quorvane::CUIObject* arrow = notifs.GetNotifs().front()->m_Button->FindChild("arrow");
  ASSERT_NE(arrow, nullptr) << "no tutorial arrow was made for the day summary's button";
  EXPECT_TRUE(arrow->GetVisible());
}

// A quest pointing at a side menu button the menu does not have says so once and goes on.
TEST_F(HudQuests, ABlinkAtAMissingButtonIsLoggedOnce) {
  m_Bridge->BlinkSideMenuButton(1);  // the slot without a button
  m_Bridge->BlinkSideMenuButton(1);
  int lines = 0;
  for (const std::string& line : m_Fake.UI().LogLines())
    lines += line.find("no button 1") != std::string::npos;
  EXPECT_EQ(lines, 1);
  m_Bridge->BlinkSideMenuButton(CUISideMenu::BT_SHOP);
  Quorvane::CUIObject* arrow = m_Hud->GetSideMenu()->GetButton(CUISideMenu::BT_SHOP)->FindChild("arrow");
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(arrow->GetVisible()) << "the next blink lost its arrow";
}

// However many quests run, their buttons keep one each and stay above the map-layers button.
TEST_F(HudQuests, TheQuestListStaysAboveTheMapLayers) {
  CUISideNotif& notifs = *m_Hud->GetSideNotif();
  const char* const uids[] = {"q1", "q2", "q3", "q4", "q5", "q6", "q7", "q2"};
  for (const char* uid : uids) m_Bridge->AddQuestNotif(NOTIF_EVA, uid);
  ASSERT_TRUE(notifs.AddNotif(NOTIF_DAY_SUMMARY, nullptr, nullptr, nullptr));
  EXPECT_EQ(notifs.Count(NOTIF_EVA), 7) << "a quest got two buttons";
  notifs.Show(true);
  Frames(90);
  const Quorvane::CUIObject* layers = m_Hud->GetMapLayers();
  ASSERT_NE(layers, nullptr);
  int lowest = 0;
  for (const auto& notif : notifs.GetNotifs())
    if (notif->m_Button->IsVisible())
      lowest = std::max(lowest, notif->m_Button->GetY() + notif->m_Button->GetHeight());
  EXPECT_GT(lowest, 0);
  EXPECT_LE(lowest, layers->GetY()) << "the quest buttons reach over the map-layers bar";
}

}  // namespace
