#include <gtest/gtest.h>

#include <cmath>

#include "map/iso_map_fixture.h"
#include "platform/input.h"
#include "ui/ui_display_param.h"
#include "ui/ui_object.h"

namespace {

using iso_test::IsoMapFixture;
using Quorvane::Vec2f;

// A 42 x 42 park centred on its middle tile.
class IsoMapCamera : public IsoMapFixture {
 protected:
  void SetUp() override {
    IsoMapFixture::SetUp();
    m_Map.GetGrid().Initialize(42, 42);
    CentreOn(21, 21);
    m_Start = m_Map.GetCameraPosition();
  }

  Vec2f Moved() const {
    return {m_Map.GetCameraPosition().x - m_Start.x, m_Map.GetCameraPosition().y - m_Start.y};
  }

  // Two fingers from spread a to spread b about the screen centre, one frame each.
  void Pinch(float a, float b) {
    Down(400 - a / 2, 240, 0);
    Down(400 + a / 2, 240, 1);
    Frame();
    MoveTo(400 - b / 2, 240, 0);
    MoveTo(400 + b / 2, 240, 1);
    Frame();
  }

  Vec2f m_Start;
};

TEST_F(IsoMapCamera, ADragMovesTheCameraWithTheFinger) {
  Down(300, 200);
  Frame();
  MoveTo(310, 195);
  Frame();
  EXPECT_FLOAT_EQ(Moved().x, 10);
  EXPECT_FLOAT_EQ(Moved().y, -5);
  EXPECT_FLOAT_EQ(m_Map.GetScrollDistance(), 125);

  // At zoom 1.5 the same finger step moves the camera less.
  m_Map.SetZoom(1.5f);
  m_Start = m_Map.GetCameraPosition();
  MoveTo(325, 195);
  Frame();
  EXPECT_NEAR(Moved().x, 10, 1e-4);
}

TEST_F(IsoMapCamera, ADragStopsWhereTheScreenCentreWouldLeaveTheMap) {
  // Dragging right brings the map's left corner toward the centre; three long drags would pass it.
  for (int drag = 0; drag < 3; ++drag) {
    Down(0, 240);
    Frame();
    for (float x = 50; x <= 750; x += 50) {
      MoveTo(x, 240);
      Frame();
    }
    Up(750, 240);
    Frame();
  }
  // The map's left corner, tile (0, 41), lies 41 steps of 49 px left of the centre tile: the
  // 2250 px of finger moved the camera to within one finger step of it and no further.
  const float moved = Moved().x;
  EXPECT_GT(moved, 41 * 49 - 50);
  EXPECT_LE(moved, 41 * 49 + 50);
  EXPECT_NE(m_Map.ScreenToMap({400, 240}), nullptr);
  EXPECT_FLOAT_EQ(Moved().y, 0);
}

TEST_F(IsoMapCamera, AShortDragStaysATapAndALongOneIsConsumed) {
  Quorvane::CTouchManager& touches = Quorvane::g_System.GetTouchManager();
  Down(300, 200);
  Frame();
  MoveTo(304, 202);  // 16 + 4 = 20: not more than the limit
  Frame();
  Up(304, 202);
  Frame();
  EXPECT_EQ(touches.GetTouch(0)->x, 304) << "the release is left for tap handling";
  EXPECT_FLOAT_EQ(m_Map.GetScrollDistance(), 0);

  Down(300, 200);
  Frame();
  MoveTo(305, 200);
  Frame();
  Up(305, 200);
  Frame();
  EXPECT_EQ(touches.GetTouch(0)->x, 0) << "the touches were cleared";
  EXPECT_FLOAT_EQ(m_Map.GetScrollDistance(), 0);
}

TEST_F(IsoMapCamera, ArrowKeysStepTheCameraByAFortiethOfTheScreen) {
  struct Case {
    int key;
    float dx, dy;
  } cases[] = {
      {platform::key::Left, 20, 0},
      {platform::key::Right, -20, 0},
      {platform::key::Up, 0, 12},
      {platform::key::Down, 0, -12},
  };
  for (const Case& c : cases) {
    m_Start = m_Map.GetCameraPosition();
    m_Fake.Key(c.key, true);
    Frame();
    Frame();
    m_Fake.Key(c.key, false);
    Frame();
    EXPECT_FLOAT_EQ(Moved().x, 2 * c.dx) << c.key;
    EXPECT_FLOAT_EQ(Moved().y, 2 * c.dy) << c.key;
  }
}

TEST_F(IsoMapCamera, NothingScrollsWhileDisabled) {
  m_Map.SetScrollEnabled(false);
  m_Fake.Key(platform::key::Left, true);
  Down(300, 200);
  Frame();
  MoveTo(350, 200);
  Frame();
  EXPECT_FLOAT_EQ(Moved().x, 0);
  EXPECT_FLOAT_EQ(Moved().y, 0);
}

TEST_F(IsoMapCamera, AFingerTheInterfaceTookDoesNotScroll) {
  using Quorvane::CUIObject;
  CUIObject* panel = new CUIObject();
  panel->AddDisplayParam(Quorvane::CUIDisplayParam(Quorvane::CUIDisplayParam::ALL_FLAGS, 0, 0, 1, 1, false));
  panel->RegisterOnTouch(nullptr, [](void*, CUIObject*, int32_t, int32_t) { return true; });
  Quorvane::CUIHandler::Get()->RegisterUI(panel, 9);
  auto frame = [&] {
    m_Fake.Step(1, 1.0 / 60);
    Quorvane::g_System.Update();
    Quorvane::CUIHandler::Get()->Update();
    panel->Update();
    m_Map.Update();
    Quorvane::g_System.Flush();
  };
  frame();
  Down(300, 200);
  frame();
  MoveTo(350, 200);
  frame();
  EXPECT_TRUE(Quorvane::CUIHandler::Get()->IsHandled());
  EXPECT_FLOAT_EQ(Moved().x, 0);
  Quorvane::CUIHandler::Get()->RemoveUI(panel);
  panel->Release();
}

TEST_F(IsoMapCamera, APinchZoomsByTheChangeOfSpreadOverHalfTheDiagonal) {
  const float halfDiagonal = 0.5f * std::sqrt(800.f * 800 + 480.f * 480);
  Pinch(200, 300);
  EXPECT_NEAR(m_Map.GetZoom(), 1 + 100 / halfDiagonal, 1e-5);
  EXPECT_FLOAT_EQ(Moved().x, 0) << "two fingers do not drag";

  // However fast the pinch, the zoom stays within its limits.
  MoveTo(0, 240, 0);
  MoveTo(800, 240, 1);
  Frame();
  EXPECT_FLOAT_EQ(m_Map.GetZoom(), 1.5f);
  MoveTo(399, 240, 0);
  MoveTo(401, 240, 1);
  Frame();
  EXPECT_FLOAT_EQ(m_Map.GetZoom(), 0.5f);
}

TEST_F(IsoMapCamera, ReversedZoomLimitsStillClampToTheSmallerAndLarger) {
  m_Map.SetZoomLimits(1.5f, 0.5f);
  Pinch(10, 790);
  EXPECT_FLOAT_EQ(m_Map.GetZoom(), 1.5f);
  MoveTo(399, 240, 0);
  MoveTo(401, 240, 1);
  Frame();
  EXPECT_FLOAT_EQ(m_Map.GetZoom(), 0.5f);
}

TEST_F(IsoMapCamera, TheWheelZoomsByAboutATenthPerNotch) {
  m_Fake.Wheel(1);
  Frame();
  EXPECT_NEAR(m_Map.GetZoom(), 1.1f, 2e-3);
  Frame();
  EXPECT_NEAR(m_Map.GetZoom(), 1.1f, 2e-3) << "one notch, one step";
  m_Fake.Wheel(-1);
  Frame();
  m_Fake.Wheel(-1);
  Frame();
  EXPECT_NEAR(m_Map.GetZoom(), 0.9f, 4e-3);
  for (int i = 0; i < 10; ++i) {
    m_Fake.Wheel(-1);
    Frame();
  }
  EXPECT_FLOAT_EQ(m_Map.GetZoom(), 0.5f);
}

TEST_F(IsoMapCamera, APinchGlidesTowardItsCentreOnlyWhenTheCentreIsOnTheMap) {
  // Centred off the map (the map's top corner sits at the screen centre, the pinch above it).
  m_Map.SetCameraPosition(Vec2f{400 - 49, 240});
  m_Start = m_Map.GetCameraPosition();
  Down(300, 40, 0);
  Down(500, 40, 1);
  Frame();
  MoveTo(290, 40, 0);
  MoveTo(510, 40, 1);
  Frame(0.5);
  EXPECT_GT(m_Map.GetZoom(), 1);
  EXPECT_FLOAT_EQ(Moved().x, 0);
  EXPECT_FLOAT_EQ(Moved().y, 0);
  Up(290, 40, 0);
  Up(510, 40, 1);
  Frame();

  // Centred on the map: the camera moves a frame's share of the way to bring the centre over.
  CentreOn(21, 21);
  m_Start = m_Map.GetCameraPosition();
  Down(500, 340, 0);
  Down(700, 340, 1);
  Frame(0.25);
  MoveTo(490, 340, 0);
  MoveTo(710, 340, 1);
  Frame(0.25);
  EXPECT_FLOAT_EQ(m_Map.GetCameraTarget().x, m_Start.x - 200);
  EXPECT_FLOAT_EQ(m_Map.GetCameraTarget().y, m_Start.y - 100);
  EXPECT_NEAR(Moved().x, -200 * 0.25f, 1e-3);
  EXPECT_NEAR(Moved().y, -100 * 0.25f, 1e-3);
}

TEST_F(IsoMapCamera, AScreenWithoutSizeDoesNotZoom) {
  m_Fake.App().SetWindowSize({0, 0});
  m_Fake.Wheel(1);
  Frame();
  EXPECT_FLOAT_EQ(m_Map.GetZoom(), 1);
}

}  // namespace
