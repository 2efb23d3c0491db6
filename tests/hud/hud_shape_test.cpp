// Nothing round turns oval: on every screen shape, from 4:3 to 20:9 and a portrait phone, the
// HUD's round and square buttons, the clock and the object menu's ring keep their drawn shape.
#include <gtest/gtest.h>

#include <string>

#include "hud/clock.h"
#include "hud/context_menu.h"
#include "hud/hud_fixture.h"
#include "hud/side_notif.h"
#include "ui/ui_button.h"

namespace {

struct SScreen {
  int width, height;
};

// Repeats the HUD's construction instead of deriving from HudPages, because the window must be
// resized between UIFixture::SetUp and the creation of the HUD, and HudPages::SetUp leaves no room
// for that.
class HudAspect : public ui_test::UIFixture, public ::testing::WithParamInterface<SScreen> {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    // The order matters: the screen size is computed from the window, the screen type is detected
    // next, and only then is the HUD built.
    m_Fake.App().SetWindowSize({float(GetParam().width), float(GetParam().height)});
    Quorvane::g_System.ComputeScreenSize();
    CScreen::DetectScreenType();
    m_Map.SetSimulator(&m_Sim);
    m_Hud = new CMainUI();
    AddRoot(m_Hud);
    m_Hud->SetZooMap(&m_Map);
    m_Hud->SetHost(&m_Host);
    m_Hud->Create();
    m_Hud->Show(true, false);
    // The bell shows once something is to be told.
    m_Hud->GetSideNotif()->AddNotif(
        NOTIF_EVA, [](void*, void*) { return false; }, nullptr, nullptr);
    m_Hud->GetSideNotif()->SetVisible(true);
    Frame();
  }
  void TearDown() override {
    m_Hud->Destroy();
    // The screen type is shared static state, so it is reset here to keep this test's shape out of
    // the next one.
    CScreen::Reset();
    UIFixture::TearDown();
  }

  hud_test::CFakeHost m_Host;
  CZooMap m_Map;
  hud_test::CLockCounter m_Sim;
  CMainUI* m_Hud = nullptr;
};

// The aspect is width over height. Truncating the width can lose a pixel, and a pixel lost from
// the height shifts the expected width by the aspect, hence the tolerance of 1 + aspect: 2 pixels
// for a round button. The height check keeps an empty 0 x 0 node from passing.
void ExpectShape(Quorvane::CUIObject* node, float aspect, const std::string& what) {
  ASSERT_NE(node, nullptr) << what;
  ASSERT_GT(node->GetHeight(), 0) << what;
  // Within the pixel the layout truncates, on either side.
  EXPECT_NEAR(float(node->GetWidth()), float(node->GetHeight()) * aspect, 1.f + aspect)
      << what << " is " << node->GetWidth() << " x " << node->GetHeight();
}

TEST_P(HudAspect, RoundThingsStayRound) {
  const std::string screen = std::to_string(GetParam().width) + " x " + std::to_string(GetParam().height);
  ExpectShape(m_Hud->GetSideMenu()->GetToggle(), 1, "the side menu's button at " + screen);
  ExpectShape(m_Hud->GetMapLayers()->GetToggle(), 1, "the map layers' button at " + screen);
  ExpectShape(m_Hud->GetSideNotif()->GetBell(), 1, "the bell at " + screen);
  // The clock is slightly taller than wide: at a height of 76 it should be 72 wide.
  ExpectShape(m_Hud->GetClock(), 72.f / 76.f, "the clock at " + screen);
  ExpectShape(m_Hud->FindChild("infobar"), 580.f / 128.f, "the counters' bar at " + screen);

  m_Hud->ShowObjectMenu(CUIContextMenu::INFO | CUIContextMenu::MOVE | CUIContextMenu::SELL, 0);
  // Gives the opening animation time to finish, so the open ring is measured.
  for (int i = 0; i < 30; ++i) Frame();
  ExpectShape(m_Hud->GetObjectMenu(), 1, "the object menu's ring at " + screen);
  ExpectShape(m_Hud->GetObjectMenu()->GetButton(CUIContextMenu::INFO), 1,
              "the ring's info button at " + screen);
  m_Hud->ShowPlacementMenu(false);
  for (int i = 0; i < 30; ++i) Frame();
  ExpectShape(m_Hud->GetPlacementMenu(), 2, "the placement bar at " + screen);
  ExpectShape(m_Hud->GetPlacementMenu()->GetButton(CUIContextMenu::VALID), 1,
              "the confirm button at " + screen);
}

INSTANTIATE_TEST_SUITE_P(Screens, HudAspect,
                         ::testing::Values(SScreen{1024, 768}, SScreen{800, 480}, SScreen{1280, 720},
                                           SScreen{1920, 1080}, SScreen{2400, 1080}, SScreen{1080, 2400}),
                         [](const ::testing::TestParamInfo<SScreen>& info) {
                           // Gives names such as 800x480, without the spaces used in the messages,
                           // since gtest accepts only letters, digits and underscores here.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
