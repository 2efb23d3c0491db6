// The HUD's pages and keys: one page at a time over a still park, what shows with each page, the
// back key and the desktop shortcuts.
#include "hud/main_ui.h"

#include <gtest/gtest.h>

#include "hud/clock.h"
#include "hud/context_menu.h"
#include "hud/hud_page.h"
#include "hud/info_bar.h"
#include "hud/map_layers.h"
#include "hud/rater.h"
#include "hud/side_menu.h"
#include "hud/side_notif.h"
#include "map/zoo_map.h"
#include "platform/input.h"
#include "ui/ui_button.h"
#include "ui/ui_fixture.h"
#include "ui/ui_label.h"

namespace {

class CFakePage : public IHudPage {
 public:
  explicit CFakePage(const char* name) : m_Tree(new Quorvane::CUIObject()) { m_Tree->SetName(name); }
  ~CFakePage() override { m_Tree->Release(); }
  Quorvane::CUIObject& GetPageUI() override { return *m_Tree; }
  void OnPageOpen(int arg) override {
    ++m_Opened;
    m_Arg = arg;
  }
  void OnPageClose() override { ++m_Closed; }
  bool WantsClose() const override { return m_WantsClose; }
  bool OnBack() override { return m_UsesBack; }

  Quorvane::CUIObject* m_Tree;
  int m_Opened = 0, m_Closed = 0, m_Arg = -1;
  bool m_WantsClose = false, m_UsesBack = false;
};

// The park's lock, the only part of the simulator the pages touch.
class CLockCounter : public IZooSimulator {
 public:
  void Lock() override { ++m_Locks; }
  void Unlock() override { --m_Locks; }
  bool AddExpenses(int32_t) override { return true; }
  void AddIncome(int32_t) override {}
  void AddPopularity(int32_t) override {}
  int32_t GetCash() const override { return 0; }
  int32_t GetStrongCurrency() const override { return 0; }
  bool SpendStrongCurrency(int32_t) override { return true; }
  void AddObject(CGpObject&) override {}
  void RemoveObject(CGpObject&) override {}
  int32_t GetTicketPrice() const override { return 0; }
  void IncTicketPrice(int32_t) override {}
  int m_Locks = 0;
};

// The game around the HUD: only the rating prompt's answers matter here.
class CFakeHost : public IHudHost {
 public:
  void QuitPark() override { ++m_Quits; }
  void OpenSocialMap() override {}
  int GetInventorySize() const override { return 0; }
  bool IsDialogOpen() const override { return false; }
  bool IsRated() const override { return m_Rated; }
  bool IsRaterEnabled() const override { return m_RaterEnabled; }
  void RateGame() override {
    ++m_RatePagesOpened;
    m_Rated = true;
  }
  void SetRated() override { m_Rated = true; }
  bool m_Rated = false, m_RaterEnabled = true;
  int m_RatePagesOpened = 0;
  int m_Quits = 0;
};

class HudPages : public ui_test::UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    m_Map.SetSimulator(&m_Sim);
    m_Hud = new CMainUI();
    AddRoot(m_Hud);
    m_Hud->SetZooMap(&m_Map);
    m_Hud->SetHost(&m_Host);
    m_Hud->Create();
    m_Hud->SetPage(CMainUI::PAGE_SHOP, &m_Shop);
    m_Hud->SetPage(CMainUI::PAGE_INVENTORY, &m_Inventory);
    m_Hud->SetPage(CMainUI::PAGE_OPTIONS, &m_Options);
    m_Hud->Show(true, false);
    Frame();
  }
  void TearDown() override {
    m_Hud->Destroy();
    UIFixture::TearDown();
  }
  bool HasChild(Quorvane::CUIObject* node) const {
    for (auto* child : m_Hud->GetChildren())
      if (child == node) return true;
    return false;
  }
  void Press(int key) {
    m_Fake.Key(key, true);
    Frame();
    m_Fake.Key(key, false);
    Frame();
  }
  bool ParkControlsShown() const {
    return m_Hud->GetSideMenu()->GetVisible() && m_Hud->GetMapLayers()->GetVisible() &&
           m_Hud->GetSideNotif()->GetVisible();
  }

  // Taps the centre of the prompt's button.
  void Answer(const char* button) {
    Quorvane::CUIObject* node = m_Hud->GetRater()->FindChild(button);
    ASSERT_NE(node, nullptr) << button;
    const int x = node->GetX() + node->GetWidth() / 2, y = node->GetY() + node->GetHeight() / 2;
    Down(x, y);
    Frame();
    Up(x, y);
    Frame();
  }

  CFakeHost m_Host;
  CZooMap m_Map;
  CLockCounter m_Sim;
  CFakePage m_Shop{"shop"}, m_Inventory{"inventory"}, m_Options{"options"};
  CMainUI* m_Hud = nullptr;
};

TEST_F(HudPages, OnePageAtATimeKeepsExactlyOneLockOnThePark) {
  m_Hud->OpenPage(CMainUI::PAGE_INVENTORY);
  EXPECT_EQ(m_Sim.m_Locks, 1);
  EXPECT_TRUE(HasChild(m_Inventory.m_Tree));
  EXPECT_TRUE(m_Hud->GetClock()->GetVisible());
  EXPECT_FALSE(ParkControlsShown());
  m_Hud->OpenPage(CMainUI::PAGE_INVENTORY);  // the open page again: nothing
  EXPECT_EQ(m_Inventory.m_Opened, 1);
  EXPECT_EQ(m_Sim.m_Locks, 1);

  m_Hud->OpenPage(CMainUI::PAGE_SHOP, 1);
  EXPECT_EQ(m_Sim.m_Locks, 1);
  EXPECT_EQ(m_Inventory.m_Closed, 1);
  EXPECT_FALSE(HasChild(m_Inventory.m_Tree));
  EXPECT_TRUE(HasChild(m_Shop.m_Tree));
  EXPECT_EQ(m_Shop.m_Arg, 1);
  EXPECT_FALSE(m_Hud->GetClock()->GetVisible());

  m_Hud->OpenPage(CMainUI::PAGE_PARK);
  EXPECT_EQ(m_Sim.m_Locks, 0);
  EXPECT_FALSE(HasChild(m_Shop.m_Tree));
  EXPECT_TRUE(m_Hud->GetClock()->GetVisible());
  EXPECT_TRUE(ParkControlsShown());
}

TEST_F(HudPages, APageNobodyGaveStaysShut) {
  m_Hud->OpenPage(CMainUI::PAGE_RACE);
  EXPECT_EQ(m_Hud->GetCurrentPage(), CMainUI::PAGE_PARK);
  EXPECT_EQ(m_Sim.m_Locks, 0);
  EXPECT_TRUE(ParkControlsShown());
}

TEST_F(HudPages, APageThatAsksToCloseReturnsToThePark) {
  m_Hud->OpenPage(CMainUI::PAGE_SHOP);
  m_Shop.m_WantsClose = true;
  Frame();
  EXPECT_EQ(m_Hud->GetCurrentPage(), CMainUI::PAGE_PARK);
  EXPECT_EQ(m_Sim.m_Locks, 0);
}

TEST_F(HudPages, AVisitedParkShowsNoneOfThePlayersControls) {
  m_Hud->Show(true, true);
  EXPECT_TRUE(m_Hud->GetVisible());
  EXPECT_FALSE(m_Hud->GetInfoBar()->GetVisible());
  EXPECT_FALSE(m_Hud->GetClock()->GetVisible());
  EXPECT_FALSE(m_Hud->GetSideMenu()->GetVisible());
  Press(platform::key::LetterS);
  EXPECT_EQ(m_Hud->GetCurrentPage(), CMainUI::PAGE_PARK);
  // Hiding the HUD closes any page.
  m_Hud->Show(true, false);
  m_Hud->OpenPage(CMainUI::PAGE_OPTIONS);
  m_Hud->Show(false, false);
  EXPECT_EQ(m_Hud->GetCurrentPage(), CMainUI::PAGE_PARK);
  EXPECT_EQ(m_Sim.m_Locks, 0);
}

TEST_F(HudPages, DisabledPagesHideTheMenusAndTheirShortcuts) {
  m_Hud->EnablePages(false);
  EXPECT_FALSE(ParkControlsShown());
  Press(platform::key::LetterI);
  EXPECT_EQ(m_Hud->GetCurrentPage(), CMainUI::PAGE_PARK);
  m_Hud->EnablePages(true);
  EXPECT_TRUE(ParkControlsShown());
}

TEST_F(HudPages, ShortcutsOpenAndCloseTheShopAndTheInventory) {
  Press(platform::key::LetterS);
  EXPECT_EQ(m_Hud->GetCurrentPage(), CMainUI::PAGE_SHOP);
  Press(platform::key::LetterI);
  EXPECT_EQ(m_Hud->GetCurrentPage(), CMainUI::PAGE_INVENTORY);
  EXPECT_EQ(m_Sim.m_Locks, 1);
  Press(platform::key::LetterI);
  EXPECT_EQ(m_Hud->GetCurrentPage(), CMainUI::PAGE_PARK);
  EXPECT_EQ(m_Sim.m_Locks, 0);
}

TEST_F(HudPages, EscapeClosesTheInnermostThingFirst) {
  // A page that uses the key itself (a sub-panel) stays open.
  m_Hud->OpenPage(CMainUI::PAGE_SHOP);
  m_Shop.m_UsesBack = true;
  Press(platform::key::Back);
  EXPECT_EQ(m_Hud->GetCurrentPage(), CMainUI::PAGE_SHOP);
  m_Shop.m_UsesBack = false;
  Press(platform::key::Back);
  EXPECT_EQ(m_Hud->GetCurrentPage(), CMainUI::PAGE_PARK);

  // The open side menu closes before anything else opens.
  m_Hud->GetSideMenu()->Show(true);
  Press(platform::key::Back);
  EXPECT_FALSE(m_Hud->GetSideMenu()->IsShown());
  EXPECT_EQ(m_Hud->GetCurrentPage(), CMainUI::PAGE_PARK);
  // On the bare park it leaves the park.
  Press(platform::key::Back);
  EXPECT_EQ(m_Host.m_Quits, 1);
  EXPECT_EQ(m_Hud->GetCurrentPage(), CMainUI::PAGE_PARK);
}

TEST_F(HudPages, TheRatingPromptComesBackUntilAnsweredYesOrNo) {
  ASSERT_TRUE(m_Hud->ShowRater());
  Frame();
  EXPECT_TRUE(m_Hud->GetRater()->GetVisible());
  EXPECT_TRUE(m_Hud->IsActorDialogOpened());
  EXPECT_FALSE(m_Hud->ArePagesEnabled());
  EXPECT_FALSE(m_Hud->ShowRater()) << "not twice at once";
  Answer("btmaybe");
  EXPECT_FALSE(m_Hud->GetRater()->GetVisible());
  EXPECT_TRUE(m_Hud->GetRater()->GetChildren().empty()) << "its pieces go with it";
  EXPECT_TRUE(m_Hud->ArePagesEnabled());
  EXPECT_FALSE(m_Host.m_Rated);

  ASSERT_TRUE(m_Hud->ShowRater());
  Frame();
  Answer("btyes");
  EXPECT_EQ(m_Host.m_RatePagesOpened, 1);
  EXPECT_TRUE(m_Host.m_Rated);
  EXPECT_TRUE(m_Hud->ShowRater()) << "answered: done at once";
  EXPECT_FALSE(m_Hud->GetRater()->GetVisible());

  // Not over a page.
  m_Host.m_Rated = false;
  m_Hud->OpenPage(CMainUI::PAGE_OPTIONS);
  EXPECT_FALSE(m_Hud->ShowRater());
}

TEST_F(HudPages, TheSideNotificationsListAtMostFiveWithTheDaySummaryLast) {
  CUISideNotif* notif = m_Hud->GetSideNotif();
  EXPECT_FALSE(notif->GetBell()->GetVisible());
  EXPECT_TRUE(notif->AddNotif(NOTIF_DAY_SUMMARY, nullptr, nullptr, nullptr));
  EXPECT_FALSE(notif->AddNotif(NOTIF_DAY_SUMMARY, nullptr, nullptr, nullptr));
  EXPECT_TRUE(notif->GetGlow()->GetVisible());
  EXPECT_FALSE(notif->AddNotif(7, nullptr, nullptr, nullptr));
  for (int i = 0; i < 6; ++i) notif->AddNotif(NOTIF_EVA, nullptr, nullptr, nullptr);
  EXPECT_STREQ(notif->GetCountLabel()->GetText().GetData(), "5");
  const auto& list = notif->GetNotifs();
  EXPECT_TRUE(list.front()->m_Button->GetVisible());  // the day summary, shown last
  EXPECT_FLOAT_EQ(list.front()->m_Button->FindDisplayParam()->m_PosY, 4 * 0.15f - 0.0020833334f);
  EXPECT_FALSE(list.back()->m_Button->GetVisible());

  notif->RemoveAllNotif();
  notif->AddNotif(NOTIF_ANIMAL, nullptr, nullptr, nullptr);
  notif->AddNotif(NOTIF_ANIMAL, nullptr, nullptr, nullptr);
  EXPECT_STREQ(notif->GetCountLabel()->GetText().GetData(), "1");
  // A new notification opens the column by itself for 3 seconds.
  EXPECT_FLOAT_EQ(notif->GetAutoClose(), CUISideNotif::kAutoCloseSeconds);
  Frame();
  EXPECT_TRUE(notif->IsShown());
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_FALSE(notif->IsShown());
}

}  // namespace
