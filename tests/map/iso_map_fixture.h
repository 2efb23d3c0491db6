#pragma once
// An isometric map on the fake engine: an 800 x 480 screen at resize ratio 1 (tiles 100 x 50, steps
// 49 x 24), the system object running, and frames run as the game's are: events, clock, the map's
// update, its drawing, the end of the touch frame.
#include <gtest/gtest.h>

#include "base/system.h"
#include "map/iso_map.h"
#include "map_frames.h"
#include "support/fake_platform.h"
#include "support/framework_guard.h"
#include "ui/screen.h"
#include "ui/ui_handler.h"

namespace iso_test {

class CTestMap : public CIsoMap {
 public:
  using CIsoMap::End;
  void End(const char*) override {}
};

class IsoMapFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    map_test::StartMapScreen(m_Fake);
    if (HasFatalFailure()) return;
    m_Map.Initialize();
  }

  void TearDown() override {
    m_Map.Shut();
    testing_support::ShutFramework();
  }

  void Frame(double dt = 1.0 / 60) { map_test::RunMapFrame(m_Fake, m_Map, dt); }

  // Centres the map's middle tile on the screen at zoom 1.
  void CentreOn(int x, int y) {
    m_Map.SetCameraPosition(*m_Map.GetGrid().GetElementAt(x, y));
    m_Map.ComputeZoomOffset();
  }

  void Down(float x, float y, int id = 0) { m_Fake.Touch(platform::TouchPhase::Began, id, x, y); }
  void MoveTo(float x, float y, int id = 0) { m_Fake.Touch(platform::TouchPhase::Moved, id, x, y); }
  void Up(float x, float y, int id = 0) { m_Fake.Touch(platform::TouchPhase::Ended, id, x, y); }

  testing_support::FakePlatform m_Fake;
  CTestMap m_Map;
};

}  // namespace iso_test
