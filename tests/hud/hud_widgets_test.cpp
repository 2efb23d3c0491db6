// The HUD's widgets on their own: the object menu's ring, the placement bar's price, the
// information panel's gauges and icons, the side menu's column, the map layers, the clock and the
// bonus lines.
#include <gtest/gtest.h>

#include <cmath>

#include "hud/bonus.h"
#include "hud/clock.h"
#include "hud/context_menu.h"
#include "hud/info_panel.h"
#include "hud/main_ui.h"
#include "hud/map_layers.h"
#include "hud/side_menu.h"
#include "ui/price_tag.h"
#include "ui/ui_button.h"
#include "ui/ui_fixture.h"
#include "ui/ui_label.h"

namespace {

using Quorvane::CUIButton;
using Quorvane::CUIDisplayParam;

// Base for tests that run a widget as a root of its own. Button presses arrive through OnPress and
// collect in m_Pressed, so a test can check both their number and their flags; gtest makes a new
// fixture for each test, so the list starts empty.
class HudWidgets : public ui_test::UIFixture {
 protected:
  // Updated, drawn and given the touches, as the HUD's tree is.
  template <class T>
  T* Root(T* node) {
    AddRoot(node);
    Quorvane::CUIHandler::Get()->RegisterUI(node, CMainUI::kHandlerPriority);
    m_Registered.push_back(node);
    return node;
  }
  void TearDown() override {
    // The handler is a global instance, so a registration left behind would reach into the next
    // test. The nodes are taken out before the base fixture tears down.
    for (Quorvane::CUIObject* node : m_Registered) Quorvane::CUIHandler::Get()->RemoveUI(node);
    UIFixture::TearDown();
  }
  std::vector<Quorvane::CUIObject*> m_Registered;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // The centre of a node in fractions of its parent's parameter.
  static std::pair<float, float> Centre(Quorvane::CUIObject* node) {
    // A parameter's position is its top left corner, so half the size is added to reach the
    // centre. A result of 0 or 1 means the node is centred on its parent's edge. The node must
    // have a display parameter.
    const CUIDisplayParam* p = node->FindDisplayParam();
    return {p->m_PosX + p->m_SizeX / 2, p->m_PosY + p->m_SizeY / 2};
  }
  // Static because the menu takes a plain function with a context pointer; the test passes its
  // fixture as that context.
  static bool OnPress(void* self, uint32_t flag) {
    static_cast<HudWidgets*>(self)->m_Pressed.push_back(flag);
    return true;
  }
  std::vector<uint32_t> m_Pressed;
};

TEST_F(HudWidgets, TheRingPutsTheFirstButtonOnTopAndTheOthersAnticlockwise) {
  auto* menu = Root(new CUIContextMenu(nullptr, 256, 256));
  // The flags are only a mask and carry no order: SELL gets the top because it is created before
  // MOVE. PRICE_TAG takes no place on the ring, so the two remaining buttons stand half a turn
  // apart, at (0.5, 0) and (0.5, 1).
  menu->Setup(CUIContextMenu::MOVE | CUIContextMenu::SELL | CUIContextMenu::PRICE_TAG);
  menu->Show();
  Frames(12);
  EXPECT_EQ(menu->GetState(), CUIContextMenu::STATE_OPEN);
  auto [sx, sy] = Centre(menu->GetButton(CUIContextMenu::SELL));
  auto [mx, my] = Centre(menu->GetButton(CUIContextMenu::MOVE));
  EXPECT_NEAR(sx, 0.5f, 1e-4f);
  EXPECT_NEAR(sy, 0.f, 1e-4f);
  EXPECT_NEAR(mx, 0.5f, 1e-4f);
  EXPECT_NEAR(my, 1.f, 1e-4f);
  EXPECT_TRUE(menu->GetPriceTag()->GetVisible());
  EXPECT_FALSE(menu->GetButton(CUIContextMenu::INFO)->GetVisible());

  // Four buttons in creation order: top, left, bottom, right.
  menu->Hide();
  Frames(12);
  EXPECT_EQ(menu->GetState(), CUIContextMenu::STATE_HIDDEN);
  EXPECT_FALSE(menu->GetVisible());
  menu->Setup(CUIContextMenu::INFO | CUIContextMenu::SELL | CUIContextMenu::MOVE | CUIContextMenu::FEED);
  menu->Show();
  Frames(12);
  // Four buttons stand a quarter turn apart on a circle of radius 0.5 round (0.5, 0.5). Y grows
  // downwards, so going anticlockwise from the top leads to the left edge, (0, 0.5), first.
  const std::pair<float, float> expected[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
  const uint32_t order[] = {CUIContextMenu::INFO, CUIContextMenu::SELL, CUIContextMenu::MOVE,
                            CUIContextMenu::FEED};
  for (int i = 0; i < 4; ++i) {
    auto [x, y] = Centre(menu->GetButton(order[i]));
    EXPECT_NEAR(x, expected[i].first, 1e-4f) << i;
    EXPECT_NEAR(y, expected[i].second, 1e-4f) << i;
  }
  EXPECT_FALSE(menu->GetPriceTag()->GetVisible());
}

TEST_F(HudWidgets, AButtonPressReachesTheParkOnceAndNotWhileClosing) {
  auto* menu = Root(new CUIContextMenu(nullptr, 256, 256));
  menu->SetPressCallback(&OnPress, this);
  menu->Setup(CUIContextMenu::SELL);
  menu->Show();
  menu->Show();  // a second Show while opening changes nothing
  Frames(12);
  CUIButton* sell = menu->GetButton(CUIContextMenu::SELL);
  // Measured once the ring is fully open and used for both taps, so the second one lands where the
  // button stood before closing began.
  const int x = sell->GetX() + sell->GetWidth() / 2, y = sell->GetY() + sell->GetHeight() / 2;
  Down(x, y);
  Frame();
  Up(x, y);
  Frame();
  ASSERT_EQ(m_Pressed.size(), 1u);
  EXPECT_EQ(m_Pressed[0], uint32_t(CUIContextMenu::SELL));
  // The park hides the menu on a sale: a second tap on the shrinking button does nothing.
  menu->Hide();
  Down(x, y);
  Frame();
  Up(x, y);
  Frame();
  EXPECT_EQ(m_Pressed.size(), 1u);
}

TEST_F(HudWidgets, ThePlacementBarShowsTheCurrencyOfItsPrice) {
  auto* bar = Root(new CUIContextMenuFlat());
  struct {
    int32_t amount;
    bool cash;
    const char* text;
    bool cashIcon, apIcon;
  } cases[] = {{0, true, "-", false, false}, {120, true, "120", true, false}, {3, false, "3", false, true}};
  for (const auto& c : cases) {
    // An amount of 0 shows a dash and neither icon, even with the cash flag set. Otherwise the
    // flag picks the icon: 120 in cash shows the cash one, 3 without the flag the other.
    bar->SetPrice(c.amount, c.cash);
    EXPECT_STREQ(bar->GetPriceLabel()->GetText().GetData(), c.text);
    EXPECT_EQ(bar->GetCashIcon()->GetVisible(), c.cashIcon) << c.text;
    EXPECT_EQ(bar->GetStrongIcon()->GetVisible(), c.apIcon) << c.text;
  }
  // FLIP is left out of the mask, so it must stay hidden while CANCEL takes its place on the bar.
  bar->Setup(CUIContextMenu::CANCEL | CUIContextMenu::VALID);
  bar->Show();
  Frames(12);
  EXPECT_FALSE(bar->GetButton(CUIContextMenu::FLIP)->GetVisible());
  auto [cx, cy] = Centre(bar->GetButton(CUIContextMenu::CANCEL));
  EXPECT_NEAR(cx, 0.828125f, 1e-4f);
  EXPECT_NEAR(cy, 0.3671875f, 1e-4f);
}

TEST_F(HudWidgets, GaugesRunFromRedThroughYellowToGreen) {
  // Red is full up to the middle while green rises, then green is full while red falls. For 0.25
  // green is 2 * 0.25 * 255 = 127.5, cut to 127; inverted, it counts as 0.75 and the two swap.
  // Clamping works with inversion, so -0.5 inverted is plain green, but a NaN stays red either
  // way.
  struct {
    float value;
    bool inverted;
    uint8_t r, g;
  } cases[] = {{0.25f, false, 255, 127},
               {0.25f, true, 127, 255},
               {0.f, false, 255, 0},
               {0.5f, false, 255, 255},
               {1.f, false, 0, 255},
               {1.f, true, 255, 0},
               // Outside 0..1 (an overcrowded pen, a loan past its end) the ends hold; no value is red.
               {-0.5f, false, 255, 0},
               {1.5f, false, 0, 255},
               {1.5f, true, 255, 0},
               {-0.5f, true, 0, 255},
               {std::nanf(""), false, 255, 0},
               {std::nanf(""), true, 255, 0}};
  for (const auto& c : cases) {
    const platform::Color4B colour = CUIRentability::GaugeColor(c.value, c.inverted);
    EXPECT_EQ(colour.r, c.r) << c.value << " " << c.inverted;
    EXPECT_EQ(colour.g, c.g) << c.value << " " << c.inverted;
    EXPECT_EQ(colour.b, 0);
  }
}

TEST_F(HudWidgets, TheInformationPanelStacksRowsAndCentresItsWarnings) {
  auto* panel = Root(new CUIRentability());
  panel->BuildUI();
  panel->AddRentability("ui/ingame/ico_health", 0.5f, CUIRentability::VALUE_GAUGE, false);
  panel->AddRentability("ui/ingame/ico_income", 42.7f, CUIRentability::VALUE_NUMBER, false);
  for (int i = 0; i < 3; ++i) panel->AddIcon("ui/ingame/ico_road");
  panel->Show();
  ASSERT_EQ(panel->GetRowCount(), 2u);
  // The number is cut, not rounded: 42.7 would otherwise read 43.
  EXPECT_STREQ(static_cast<Quorvane::CUILabel*>(panel->GetRowValue(1))->GetText().GetData(), "42");
  // The icons step by 0.1142857. Three such steps from 0.3285714 end at 0.6714286, which puts the
  // middle of the group at 0.5.
  const float xs[] = {0.32857144f, 0.44285715f, 0.5571429f};
  for (int b = 0; b < 3; ++b) EXPECT_NEAR(panel->GetIcons()[b]->FindDisplayParam()->m_PosX, xs[b], 1e-5f);
  // The warnings sit below the last row: the rows start at 0.15625 and each takes 0.1328125, so
  // two rows put the bar at 0.421875.
  EXPECT_NEAR(panel->GetWarningBar()->FindDisplayParam()->m_PosY, 0.15625f + 2 * 0.1328125f, 1e-5f);
  EXPECT_TRUE(panel->GetWarningBar()->GetVisible());
  Frames(20);
  EXPECT_EQ(panel->GetState(), CUIRentability::STATE_OPEN);
  // A tap anywhere closes it; cleared, it starts again at the top.
  Down(5, 5);
  Frame();
  Up(5, 5);
  Frames(20);
  EXPECT_EQ(panel->GetState(), CUIRentability::STATE_CLOSED);
  EXPECT_FALSE(panel->GetVisible());
  // Closing only hides the panel; its rows and icons go when the content is cleared.
  panel->ClearContent();
  EXPECT_EQ(panel->GetRowCount(), 0u);
  EXPECT_TRUE(panel->GetIcons().empty());
  panel->ReleaseUI();
}

TEST_F(HudWidgets, TheClockSnapsToWholeHoursAndPulsesAtMidnight) {
  auto* clock = Root(new CUIClock());
  clock->AddDisplayParam(CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, 0, 0, 0.1f, 0.1f, false));
  // A day of 150 s: one hour is 6.25 s.
  auto at = [&](float seconds) {
    // The remainder turns running time into a fraction of the current day: 156.3 s becomes 6.3 s,
    // or 0.042.
    clock->SetDayFraction(std::fmod(seconds, 150.f) / 150.f);
    Frame();
    return clock->GetHandAngle();
  };
  EXPECT_FLOAT_EQ(at(6.0f), 0.f);  // not yet an hour
  const float oneHour = at(6.3f);
  // The hand moves by whole hours: 6.3 / 6.25 is just past 1, so it stands at 2 * pi / 24 plus a
  // fixed 0.01, about 0.272. At 10 s, or 1.6 hours, it has not moved on, and at hour 0 the angle
  // is exactly 0, without the 0.01.
  EXPECT_NEAR(oneHour, 2 * 3.14159265f / 24 + 0.01f, 1e-4f);
  EXPECT_FLOAT_EQ(at(10.f), oneHour);
  EXPECT_NEAR(at(12.6f), 2 * 2 * 3.14159265f / 24 + 0.01f, 1e-4f);
  // 149.9 / 6.25 is 23.98, still hour 23, so the pulse must not have started.
  at(149.9f);
  EXPECT_FLOAT_EQ(clock->GetPulse(), 1.f);
  at(150.f + 6.3f);  // the next day's first hour rounds back to a whole turn
  EXPECT_GE(clock->GetPulse(), 1.f);
}

// A tap on the clock shows for a few seconds how long the day still lasts, and is counted.
TEST_F(HudWidgets, ATapOnTheClockShowsTheTimeLeftForAWhile) {
  auto* clock = Root(new CUIClock());
  clock->AddDisplayParam(CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, 0, 0, 0.1f, 0.1f, false));
  clock->SetDayDuration(180);
  clock->SetDayFraction(0.25f);
  Frame();
  EXPECT_FALSE(clock->GetTimeLeftBox()->GetVisible());
  // Calls the release callback directly, so this test does not depend on where the clock lies or
  // on how touches are routed.
  EXPECT_TRUE(CUIClock::OnReleaseCB(clock, clock, 0, 0));
  EXPECT_EQ(clock->GetTaps(), 1);
  EXPECT_TRUE(clock->GetTimeLeftBox()->GetVisible());
  EXPECT_NE(clock->GetTimeLeft()->GetText().GetData(), nullptr);
  // Checks 10 frames before the time is up and 10 frames after it, which leaves room for a frame's
  // rounding at either end.
  Frames(int(CUIClock::kTimeLeftSeconds * 60) - 10);
  EXPECT_TRUE(clock->GetTimeLeftBox()->GetVisible());
  Frames(20);
  EXPECT_FALSE(clock->GetTimeLeftBox()->GetVisible());
}

TEST_F(HudWidgets, BonusLinesShowOneAfterTheOther) {
  auto* bonus = Root(new CUIBonus());
  // A quest's cash of 0 adds no line at all, whereas a stored item gets its line even with 0.
  bonus->ShowBonus(CUIBonus::BONUS_QUEST_CASH, 0);
  EXPECT_TRUE(bonus->GetChildren().empty());
  bonus->ShowBonus(CUIBonus::BONUS_ITEM_STORED, 0);
  bonus->ShowBonus(CUIBonus::BONUS_QUEST_CASH, 50);
  bonus->ShowBonus(CUIBonus::BONUS_VARIETY, 3);
  ASSERT_EQ(bonus->GetChildren().size(), 3u);
  Frame();
  auto visible = [&] {
    int n = 0;
    for (auto* line : bonus->GetChildren()) n += line->GetVisible() ? 1 : 0;
    return n;
  };
  // All three lines are already children, but those waiting their turn are hidden.
  EXPECT_EQ(visible(), 1);
  EXPECT_EQ(static_cast<CUIBonus::CUIBonusLine*>(bonus->GetChildren()[0])->GetType(),
            CUIBonus::BONUS_ITEM_STORED);
  Frames(125);  // just over 2 s
  ASSERT_EQ(bonus->GetChildren().size(), 2u);
  EXPECT_EQ(visible(), 1);
  EXPECT_EQ(static_cast<CUIBonus::CUIBonusLine*>(bonus->GetChildren()[0])->GetType(),
            CUIBonus::BONUS_QUEST_CASH);
  // Together with the frames above this makes 376, past the 360 that three lines of 2 s need at 60
  // frames a second.
  Frames(250);
  EXPECT_TRUE(bonus->GetChildren().empty());
}

// Takes the side menu and the map layers from a whole CMainUI instead of making them alone. Only
// BuildUI is called, with no map or host set, so tests here must keep to what works without them.
class HudMenus : public HudWidgets {
 protected:
  void SetUp() override {
    HudWidgets::SetUp();
    m_Hud = Root(new CMainUI());
    m_Hud->BuildUI();
  }
  // The information panel's animations hold its pieces until the HUD lets go of its tree.
  void TearDown() override {
    m_Hud->ReleaseUI();
    HudWidgets::TearDown();
  }
  CMainUI* m_Hud = nullptr;
};

TEST_F(HudMenus, TheSideMenuStacksItsBuiltButtons) {
  CUISideMenu* menu = m_Hud->GetSideMenu();
  EXPECT_EQ(menu->GetButton(CUISideMenu::BT_MAP), nullptr);  // offline
  auto y = [](Quorvane::CUIObject* node) { return node->FindDisplayParam()->m_PosY; };
  const int shown[] = {CUISideMenu::BT_SHOP, CUISideMenu::BT_INVENTORY, CUISideMenu::BT_OPTIONS,
                       CUISideMenu::BT_QUIT};
  // Each button adds 0.13854165, and the cap follows the fourth at 0.5541666. The map button that
  // was not built leaves no gap.
  const float ys[] = {0, 0.13854165f, 0.2770833f, 0.41562498f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(y(menu->GetButton(shown[i])), ys[i], 1e-6f);
  EXPECT_NEAR(y(menu->GetCap()), 0.5541666f, 1e-6f);
  menu->SetButtonVisible(CUISideMenu::BT_INVENTORY, false);
  // Hiding a button closes its gap: the options move up from the third place to the second, and
  // quit from the fourth to the third.
  EXPECT_NEAR(y(menu->GetButton(CUISideMenu::BT_OPTIONS)), ys[1], 1e-6f);
  EXPECT_NEAR(y(menu->GetButton(CUISideMenu::BT_QUIT)), ys[2], 1e-6f);
  EXPECT_FALSE(menu->IsButtonVisible(CUISideMenu::BT_INVENTORY));
  menu->SetButtonVisible(CUISideMenu::BT_MAP, true);  // not built: nothing
  EXPECT_FALSE(menu->IsButtonVisible(CUISideMenu::BT_MAP));

  menu->SetInventoryCount(0);
  EXPECT_FALSE(menu->GetBadge()->GetVisible());
  menu->SetInventoryCount(12);
  EXPECT_TRUE(menu->GetBadge()->GetVisible());
  EXPECT_STREQ(menu->GetBadgeLabel()->GetText().GetData(), "12");
}

TEST_F(HudMenus, TheSideMenuOpensInAFifthOfASecondAndClosesOnATouchElsewhere) {
  m_Hud->Show(true, false);
  Frame();
  CUISideMenu* menu = m_Hud->GetSideMenu();
  CUIButton* toggle = menu->GetToggle();
  const int tx = toggle->GetX() + toggle->GetWidth() / 2, ty = toggle->GetY() + toggle->GetHeight() / 2;
  Down(tx, ty);
  Frame();
  Up(tx, ty);
  Frame();
  EXPECT_TRUE(menu->IsShown());
  // The menu counts as shown at once, but its buttons stay off until the column has slid in, so a
  // tap during the slide cannot press them.
  EXPECT_EQ(menu->GetButton(CUISideMenu::BT_SHOP)->m_State, CUIButton::STATE_OFF);
  Frames(12);
  // A slide of 0 is fully in and -1 fully out. Twelve frames at 60 a second make the 0.2 s.
  EXPECT_FLOAT_EQ(menu->GetSlide(), 0.f);
  EXPECT_EQ(menu->GetButton(CUISideMenu::BT_SHOP)->m_State, CUIButton::STATE_ON);
  Down(300, 300);
  Frame();
  Up(300, 300);
  EXPECT_FALSE(menu->IsShown());
  // One frame more than for opening, as no frame has run since the finger was lifted.
  Frames(13);
  EXPECT_FLOAT_EQ(menu->GetSlide(), -1.f);
}

TEST_F(HudMenus, ALayerPressedTwiceComesBackAndResetShowsThemAll) {
  m_Hud->Show(true, false);
  CUIMapLayers* layers = m_Hud->GetMapLayers();
  layers->Show(true);
  Frames(15);
  auto press = [&](int n) {
    CUIButton* button = layers->GetButton(n);
    // The centre is read anew on each press, after the frames that slid the column in; positions
    // taken before the slide would miss the buttons.
    const int x = button->GetX() + button->GetWidth() / 2, y = button->GetY() + button->GetHeight() / 2;
    Down(x, y);
    Frame();
    Up(x, y);
    Frame();
  };
  press(CUIMapLayers::LAYER_DECO);
  EXPECT_FALSE(layers->IsLayerShown(CUIMapLayers::LAYER_DECO));
  // The button's state runs opposite to what its name suggests: STATE_ON marks a hidden layer,
  // STATE_HIGHLIGHTED a shown one.
  EXPECT_EQ(layers->GetButton(CUIMapLayers::LAYER_DECO)->m_State, CUIButton::STATE_ON);
  press(CUIMapLayers::LAYER_DECO);
  EXPECT_TRUE(layers->IsLayerShown(CUIMapLayers::LAYER_DECO));
  press(CUIMapLayers::LAYER_VISIT);
  press(CUIMapLayers::LAYER_BUILD);
  // Two presses brought the decoration layer back, so only VISIT and BUILD are missing: 0xF
  // without their bits, 0x9 together, leaves 0x6. The mask with 0xF keeps higher bits out of the
  // comparison.
  EXPECT_EQ(layers->GetLayerMask() & 0xF, 0x6u);
  layers->Reset();
  EXPECT_EQ(layers->GetLayerMask() & 0xF, 0xFu);
  EXPECT_EQ(layers->GetButton(CUIMapLayers::LAYER_BUILD)->m_State, CUIButton::STATE_HIGHLIGHTED);
}

}  // namespace
