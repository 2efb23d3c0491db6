// The HUD's pages and keys: one page at a time over a still park, what shows with each page, the
// back key and the desktop shortcuts.
#include "hud/main_ui.h"

#include <gtest/gtest.h>

#include "hud/clock.h"
#include "hud/context_menu.h"
#include "hud/hud_fixture.h"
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

using hud_test::HudPages;

// The lock count shows that pages swap the park's single lock instead of stacking locks: the
// inventory takes it (1), the shop replaces the inventory (still 1), and the return to the park
// gives it back (0). A lock left over from a swap would keep the park still after the last page
// closed.
TEST_F(HudPages, OnePageAtATimeKeepsExactlyOneLockOnThePark) {
  m_Hud->OpenPage(CMainUI::PAGE_INVENTORY);
  EXPECT_EQ(m_Sim.m_Locks, 1);
  EXPECT_TRUE(HasChild(m_Inventory.m_Tree));
  // The clock stays beside the inventory but goes for the shop further down, so its visibility
  // depends on which page is open, not just on whether one is.
  EXPECT_TRUE(m_Hud->GetClock()->GetVisible());
  EXPECT_FALSE(ParkControlsShown());
  m_Hud->OpenPage(CMainUI::PAGE_INVENTORY);  // the open page again: nothing
  EXPECT_EQ(m_Inventory.m_Opened, 1);
  EXPECT_EQ(m_Sim.m_Locks, 1);

  // Going straight from page to page has to close the old one and take its tree off the HUD; the
  // extra argument is handed on to the page that opens.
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
  // The refusal must leave nothing half done: a lock taken or controls hidden here would have no
  // page whose closing could undo them.
  m_Hud->OpenPage(CMainUI::PAGE_RACE);
  EXPECT_EQ(m_Hud->GetCurrentPage(), CMainUI::PAGE_PARK);
  EXPECT_EQ(m_Sim.m_Locks, 0);
  EXPECT_TRUE(ParkControlsShown());
}

TEST_F(HudPages, APageThatAsksToCloseReturnsToThePark) {
  m_Hud->OpenPage(CMainUI::PAGE_SHOP);
  // The page only raises a flag. The HUD notices it during the next frame, so nothing closes at
  // this assignment.
  m_Shop.m_WantsClose = true;
  Frame();
  EXPECT_EQ(m_Hud->GetCurrentPage(), CMainUI::PAGE_PARK);
  EXPECT_EQ(m_Sim.m_Locks, 0);
}

TEST_F(HudPages, AVisitedParkShowsNoneOfThePlayersControls) {
  // The second argument marks the park as a visited one: the HUD itself shows, but the player's
  // own controls and page shortcuts do not.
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
  // Hiding with a page open must also return that page's lock, or the park would stay still with
  // no page visible.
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
  // A shortcut pressed over another page switches directly to its own, while the same key over its
  // own page closes it, so the locks go 1, 1, 0.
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
  // While the page reports that it used the key, the HUD must not act on it as well; once the flag
  // is cleared, the same key closes the page.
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
  // Four presses came before this check and only the last counts as a quit: one was used by the
  // page, one closed it and one closed the side menu.
  EXPECT_EQ(m_Host.m_Quits, 1);
  EXPECT_EQ(m_Hud->GetCurrentPage(), CMainUI::PAGE_PARK);
}

TEST_F(HudPages, TheRatingPromptComesBackUntilAnsweredYesOrNo) {
  // The result is true when the prompt goes up or is already answered for good, and false when it
  // cannot show now, as while it is up or a page is open.
  ASSERT_TRUE(m_Hud->ShowRater());
  Frame();
  EXPECT_TRUE(m_Hud->GetRater()->GetVisible());
  EXPECT_TRUE(m_Hud->IsActorDialogOpened());
  EXPECT_FALSE(m_Hud->ArePagesEnabled());
  EXPECT_FALSE(m_Hud->ShowRater()) << "not twice at once";
  // This answer closes the prompt without setting m_Rated, which is why the next ShowRater puts it
  // up again.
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
  // With m_Rated cleared first, the refusal below can only come from the open page; an answered
  // prompt would have returned true.
  m_Hud->OpenPage(CMainUI::PAGE_OPTIONS);
  EXPECT_FALSE(m_Hud->ShowRater());
}

// Four buttons fit above the map-layers button.
TEST_F(HudPages, TheSideNotificationsListAtMostFourWithTheDaySummaryLast) {
  CUISideNotif* notif = m_Hud->GetSideNotif();
  EXPECT_FALSE(notif->GetBell()->GetVisible());
  EXPECT_TRUE(notif->AddNotif(NOTIF_DAY_SUMMARY, nullptr, nullptr, nullptr));
  EXPECT_FALSE(notif->AddNotif(NOTIF_DAY_SUMMARY, nullptr, nullptr, nullptr));
  EXPECT_TRUE(notif->GetGlow()->GetVisible());
  EXPECT_FALSE(notif->AddNotif(7, nullptr, nullptr, nullptr));
  for (int i = 0; i < 6; ++i) notif->AddNotif(NOTIF_EVA, nullptr, nullptr, nullptr);
  EXPECT_STREQ(notif->GetCountLabel()->GetText().GetData(), "4");
  const auto& list = notif->GetNotifs();
  EXPECT_TRUE(list.front()->m_Button->GetVisible());  // the day summary, shown last
  // The summary is first in the list but takes the fourth slot, index 3: 3 * 0.15 = 0.45, less the
  // small offset, about 0.448. The newest entry finds no slot and stays hidden.
  EXPECT_FLOAT_EQ(list.front()->m_Button->FindDisplayParam()->m_PosY, 3 * 0.15f - 0.0020833334f);
  EXPECT_FALSE(list.back()->m_Button->GetVisible());

  notif->RemoveAllNotif();
  notif->AddNotif(NOTIF_ANIMAL, nullptr, nullptr, nullptr);
  // A repeated animal notification does not add to the count, unlike the NOTIF_EVA ones above,
  // which pile up to the limit.
  notif->AddNotif(NOTIF_ANIMAL, nullptr, nullptr, nullptr);
  EXPECT_STREQ(notif->GetCountLabel()->GetText().GetData(), "1");
  // A new notification opens the column by itself for 3 seconds.
  EXPECT_FLOAT_EQ(notif->GetAutoClose(), CUISideNotif::kAutoCloseSeconds);
  Frame();
  EXPECT_TRUE(notif->IsShown());
  // For 200 frames to cover the 3 seconds, each must last at least 15 ms; a shorter frame in the
  // fixture would need a longer loop.
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_FALSE(notif->IsShown());
}

}  // namespace
