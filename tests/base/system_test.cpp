/*
 * Drives CSystem with a fake clock and window, one Update per frame, and checks the step and the
 * running times that result. Initialize sets the base of the clock, each Update measures from the
 * last base, and pause or resume calls move it, so the order of clock advances and calls decides
 * every expected number.
 */
#include "base/system.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"

namespace {

using Quorvane::CSystem;

class SystemTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(system.Initialize(), 0); }
  void TearDown() override { system.Shut(); }
  // Declared before system, so it is destroyed after it and the platform outlasts its user.
  testing_support::FakePlatform fake;
  CSystem system;
};

TEST_F(SystemTest, InitializeReadsTheDevice) {
  EXPECT_TRUE(system.IsInitialised());
  EXPECT_EQ(system.GetTextureCompression(), Quorvane::TEXTURE_COMPRESSION_ETC1);
  EXPECT_EQ(system.GetScreenWidth(), 1280);
  EXPECT_EQ(system.GetScreenHeightF(), 720.f);
  EXPECT_EQ(system.Initialize(), 0);  // a second call does nothing
  // The new size is picked up by the next Update, and fractions are cut off: 800.7 becomes 800.
  fake.App().SetWindowSize({800.7f, 480.2f});
  EXPECT_EQ(system.Update(), 1);
  EXPECT_EQ(system.GetScreenWidth(), 800);
  EXPECT_EQ(system.GetScreenHeight(), 480);
}

TEST_F(SystemTest, FrameStepAndTimes) {
  // 16,666,999 ns is cut to 16,666 whole microseconds, giving 0.016666 s.
  fake.AdvanceMonotonic(16'666'999);
  EXPECT_EQ(system.Update(), 1);
  EXPECT_FLOAT_EQ(system.GetFrameStep(), 0.016666f);  // whole microseconds
  EXPECT_FLOAT_EQ(system.GetGameStep(), 0.016666f);

  system.SetPaused(true);
  fake.AdvanceMonotonic(500'000'000);
  system.Update();
  EXPECT_FLOAT_EQ(system.GetFrameStep(), 0.5f);
  EXPECT_EQ(system.GetGameStep(), 0.f);
  EXPECT_NEAR(system.GetRealTime(), 0.516666, 1e-6);
  EXPECT_NEAR(system.GetGameTime(), 0.016666, 1e-6);  // pause stops game time, not real time

  system.SetPaused(false);
  fake.AdvanceMonotonic(100'000'000);
  system.Update();
  EXPECT_NEAR(system.GetGameTime(), 0.116666, 1e-6);
}

TEST_F(SystemTest, BackgroundGapAndBackwardsClock) {
  system.Update();
  system.HandlePause();
  fake.AdvanceMonotonic(3'600'000'000'000);  // an hour away
  system.HandleResume();
  // 1000 ns is one microsecond, far below the limit of 1e-5; the hour before HandleResume is
  // dropped.
  fake.AdvanceMonotonic(1000);
  system.Update();
  EXPECT_LT(system.GetFrameStep(), 1e-5f);

  fake.AdvanceMonotonic(-5'000'000'000);
  system.Update();
  EXPECT_EQ(system.GetFrameStep(), 0.f);
  EXPECT_GE(system.GetRealTime(), 0.0);

  // Pausing re-bases the clock too.
  fake.AdvanceMonotonic(2'000'000'000);
  // The two seconds pass before this call and are discarded. In FrameStepAndTimes the clock
  // advances after it, so that time counts as real time.
  system.SetPaused(true);
  system.Update();
  EXPECT_EQ(system.GetFrameStep(), 0.f);
}

TEST_F(SystemTest, QuitAndShut) {
  system.Quit();
  EXPECT_EQ(system.Update(), 0);
  EXPECT_EQ(system.Update(), 0);
  // TearDown shuts the system once more, which must also do nothing.
  system.Shut();
  EXPECT_FALSE(system.IsInitialised());
  EXPECT_EQ(system.Update(), 0);
  system.Shut();  // a second Shut does nothing
}

TEST(SystemOs, LinuxRowAndWallClock) {
  testing_support::FakePlatform fake;
  EXPECT_STREQ(Quorvane::GetOSString(), "Linux");
  EXPECT_STREQ(Quorvane::LegacyGetOSString(), "LINUX");
  EXPECT_EQ(Quorvane::GetOSId(), 1);
  fake.SetWall(1'700'000'123);
  EXPECT_EQ(Quorvane::UTCNow(), 1'700'000'123.0);
}

}  // namespace
