#pragma once
// Running a map as the game does, on the fake engine: an 800 x 480 screen, and whole frames.
#include <gtest/gtest.h>

#include "base/system.h"
#include "graphics/system_services.h"
#include "map/iso_map.h"
#include "support/fake_platform.h"
#include "ui/screen.h"

namespace map_test {

inline void StartMapScreen(testing_support::FakePlatform& fake) {
  fake.App().SetWindowSize({800, 480});
  CScreen::DetectScreenType(800, 480);
  ASSERT_EQ(Quorvane::InitializeSystem(), 0);
  Quorvane::g_System.Update();
}

// Input and clocks, the map's update, then its drawing into a new frame of records.
inline void RunMapFrame(testing_support::FakePlatform& fake, CIsoMap& map, double dt = 1.0 / 60) {
  fake.Step(1, dt);
  Quorvane::g_System.Update();
  map.Update();
  fake.Renderer().BeginFrame();
  Quorvane::g_System.SetRenderer(&fake.Renderer());
  map.Draw();
  Quorvane::g_System.Flush();
}

}  // namespace map_test
