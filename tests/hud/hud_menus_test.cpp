// Where the park's menus open: the ring round the selected object, the placement bar over (or
// under) the object being placed, both whole on the screen and clear of the info bar's counters.
#include <gtest/gtest.h>

#include "hud/clock.h"
#include "hud/context_menu.h"
#include "hud/hud_fixture.h"
#include "hud/info_bar.h"
#include "ui/ui_button.h"
#include "ui/ui_label.h"

namespace {

using hud_test::HudPages;

constexpr int kInfoBarBottom = 76;  // on the 800 x 480 screen of the fixture
constexpr int kButtonHalf = 35;     // the ring's buttons stand half outside it

TEST_F(HudPages, TheRingOpensRoundTheObjectAndStaysWholeOnTheScreen) {
  CUIContextMenu& ring = *m_Hud->GetObjectMenu();
  const struct {
    const char* what;
    SScreenRect object;
    int centreX, centreY;  // -1: only kept on the screen
  } cases[] = {
      {"in the middle", {580, 260, 80, 80}, 620, 300},
      {"left of the middle", {180, 250, 40, 20}, 200, 260},
      {"in the bottom right corner", {780, 460, 20, 20}, -1, -1},
      {"under the info bar", {380, 0, 40, 30}, -1, -1},
      {"in the top left corner", {0, 0, 10, 10}, -1, -1},
  };
  for (const auto& c : cases) {
    m_Hud->ShowObjectMenu(CUIContextMenu::INFO | CUIContextMenu::MOVE, 0);
    m_Hud->PlaceObjectMenu(c.object);
    Frame();
    const int x = ring.GetX(), y = ring.GetY(), w = ring.GetWidth(), h = ring.GetHeight();
    EXPECT_EQ(w, h) << c.what << ": the ring is not round";
    if (c.centreX >= 0) {
      EXPECT_NEAR(x + w / 2, c.centreX, 1) << c.what;
      EXPECT_NEAR(y + h / 2, c.centreY, 1) << c.what;
    }
    EXPECT_GE(x - kButtonHalf, -1) << c.what;
    EXPECT_LE(x + w + kButtonHalf, 801) << c.what;
    EXPECT_GE(y - kButtonHalf, kInfoBarBottom - 1) << c.what << ": the ring covers the counters";
    EXPECT_LE(y + h + kButtonHalf, 481) << c.what;
    m_Hud->HideObjectMenu();
    ring.HideNow();
  }
}

TEST_F(HudPages, ThePlacementBarStandsOverTheObjectOrUnderItNearTheTop) {
  CUIContextMenuFlat& bar = *m_Hud->GetPlacementMenu();
  m_Hud->ShowPlacementMenu(false);
  m_Hud->PlacePlacementMenu({380, 300, 40, 60});
  Frame();
  EXPECT_EQ(bar.GetY() + bar.GetHeight(), 300) << "the bar should end where the object starts";
  EXPECT_NEAR(bar.GetX() + bar.GetWidth() / 2, 400, 1);

  // Over an object near the top the bar would hide the counters: it goes under the object.
  m_Hud->PlacePlacementMenu({380, 120, 40, 60});
  Frame();
  EXPECT_GE(bar.GetY(), 180) << "the bar covers the info bar's counters";

  // A refused pen from under the counters to the screen's bottom: the bar and the reason under
  // it stay whole on the screen.
  bar.SetRefusal("Not on the entrance");
  m_Hud->PlacePlacementMenu({200, 150, 400, 330});
  Frame();
  const Quorvane::CUISprite& strip = *bar.GetRefusalStrip();
  ASSERT_TRUE(strip.GetVisible());
  EXPECT_LE(bar.GetY() + bar.GetHeight(), 480) << "the bar falls off the bottom of the screen";
  EXPECT_LE(strip.GetY() + strip.GetHeight(), 481) << "the refusal falls off the bottom of the screen";
  EXPECT_GE(bar.GetY(), kInfoBarBottom) << "the bar covers the info bar's counters";
}

TEST_F(HudPages, TheRacePageStaysClearOfTheParksControlsEvenWhenTheHudShowsAgain) {
  hud_test::CFakePage race{"raceui"};
  m_Hud->SetPage(CMainUI::PAGE_RACE, &race);
  m_Hud->OpenPage(CMainUI::PAGE_RACE);
  Frame();
  for (int pass = 0; pass < 2; ++pass) {
    const char* when = pass == 0 ? "on opening" : "after the HUD showed again (back from a race)";
    EXPECT_FALSE(m_Hud->GetInfoBar()->GetVisible()) << when << ": the counters' bar hides the page's title";
    EXPECT_FALSE(m_Hud->GetClock()->GetVisible()) << when;
    EXPECT_FALSE(m_Hud->GetSideMenu()->GetVisible()) << when;
    EXPECT_FALSE(m_Hud->GetMapLayers()->GetVisible()) << when;
    m_Hud->Show(true, false);
    Frame();
  }
  m_Hud->OpenPage(CMainUI::PAGE_PARK);
  Frame();
  EXPECT_TRUE(m_Hud->GetInfoBar()->GetVisible());
  EXPECT_TRUE(m_Hud->GetSideMenu()->GetVisible());
}

TEST_F(HudPages, EveryMenuButtonIsNamedUnderIt) {
  const struct {
    CUIContextMenu* menu;
    uint32_t flag;
    const char* key;
  } cases[] = {
      {m_Hud->GetObjectMenu(), CUIContextMenu::SELL, "menu_sell"},
      {m_Hud->GetObjectMenu(), CUIContextMenu::FEED, "menu_feed"},
      {m_Hud->GetObjectMenu(), CUIContextMenu::PRICE_UP, "menu_price_up"},
      {m_Hud->GetPlacementMenu(), CUIContextMenu::VALID, "menu_valid"},
      {m_Hud->GetPlacementMenu(), CUIContextMenu::CANCEL, "menu_cancel"},
  };
  for (const auto& c : cases) {
    Quorvane::CUIButton* button = c.menu->GetButton(c.flag);
    ASSERT_NE(button, nullptr) << c.key;
    Quorvane::CUIObject* caption = button->FindChild("caption");
    ASSERT_NE(caption, nullptr) << c.key << ": the button has no name";
    ASSERT_FALSE(caption->GetChildren().empty()) << c.key;
    auto* label = dynamic_cast<Quorvane::CUILabel*>(caption->GetChildren().front());
    ASSERT_NE(label, nullptr) << c.key;
    // Without a text table the key itself shows.
    EXPECT_STREQ(label->GetText().GetData(), c.key);
  }
}

}  // namespace
