#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/system.h"
#include "graphics/sprite_animation.h"
#include "graphics/sprite_sheet.h"
#include "graphics/sprite_texture_manager.h"
#include "graphics/system_services.h"
#include "support/fake_platform.h"
#include "support/framework_guard.h"

namespace {

using Quorvane::CSpriteAnimation;
using FrameData = CSpriteAnimation::FrameData;

class SpriteAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(Quorvane::InitializeSystem(), 0); }
  void TearDown() override { testing_support::ShutFramework(); }

  // Advances the game clock by whole microseconds, then the animation by one update.
  void Tick(double seconds) {
    fake.AdvanceMonotonic(static_cast<int64_t>(seconds * 1e9));
    Quorvane::g_System.Update();
    anim.Update();
  }

  testing_support::FakePlatform fake;
  Quorvane::CSpriteSheet sheet;
  CSpriteAnimation anim;
};

// An animation nobody saw for a while catches up at once: it shows the step that updates at 60
// frames a second would have come to, give or take the frame at a step's border.
TEST_F(SpriteAnimationTest, CatchingUpLandsWhereFrameByFrameUpdatesWould) {
  const CSpriteAnimation::SpriteAnimData data = {"walk", {{0, 0.12f}, {1, 0.12f}, {2, 0.25f}, {3, 0.5f}}};
  for (const double seconds : {0.05, 0.2, 0.4, 0.7, 3.3, 61.05}) {
    CSpriteAnimation played, caught;
    played.Initialize(&sheet, data);
    caught.Initialize(&sheet, data);
    const int frames = int(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      fake.AdvanceMonotonic(1000000000 / 60);
      Quorvane::g_System.Update();
      played.Update();
    }
    caught.CatchUp(float(frames) / 60.f);
    // Frame-by-frame play loses a frame's time at the end of each cycle: at most one step apart.
    const int apart = (int(played.GetCurrentFrame()) - int(caught.GetCurrentFrame()) + 4) % 4;
    EXPECT_LE(std::min(apart, 4 - apart), 1) << seconds << " s";
    if (seconds < 1) EXPECT_EQ(caught.GetCurrentFrame(), played.GetCurrentFrame()) << seconds << " s";
  }
  // Whole cycles end where they began; nothing, or no steps, plays nothing.
  CSpriteAnimation cycle;
  cycle.Initialize(&sheet, {"even", {{0, 0.125f}, {1, 0.125f}, {2, 0.25f}, {3, 0.5f}}});
  cycle.CatchUp(10.f);
  EXPECT_EQ(cycle.GetCurrentFrame(), 0u);
  cycle.CatchUp(0.f);
  cycle.CatchUp(-1.f);
  EXPECT_EQ(cycle.GetCurrentFrame(), 0u);
  CSpriteAnimation empty;
  empty.CatchUp(5.f);
  EXPECT_EQ(empty.GetCurrentFrame(), 0u);
}

TEST_F(SpriteAnimationTest, OneStepPerUpdateWithTheGameStep) {
  anim.Initialize(&sheet, 0, 2, 0.1f);
  for (int i = 0; i < 3; ++i) {
    Tick(0.04);
    EXPECT_EQ(anim.GetCurrentFrame(), 0u) << i;
  }
  Tick(0.04);  // 0.12 > 0.1: the remainder 0.02 is kept, then the step is added
  EXPECT_EQ(anim.GetCurrentFrame(), 1u);
  EXPECT_NEAR(anim.GetFrameTime(), 0.06, 1e-6);

  // However long the frame, one step at a time.
  Tick(1.0);
  EXPECT_EQ(anim.GetCurrentFrame(), 1u);  // 0.06 was not over 0.1 yet
  Tick(1.0);
  EXPECT_EQ(anim.GetCurrentFrame(), 2u);  // 1.06 covers ten steps, one is taken
  Tick(1.0);
  EXPECT_EQ(anim.GetCurrentFrame(), 0u);  // the last step ended: a new cycle
  EXPECT_EQ(anim.GetElapsedTime(), 0.f);
  EXPECT_NEAR(anim.GetFrameTime(), 1.86, 1e-5);  // the remainder stays, nothing added
  Tick(1.0);
  EXPECT_EQ(anim.GetCurrentFrame(), 1u);

  // A paused game gives no step.
  Quorvane::g_System.SetPaused(true);
  const float before = anim.GetElapsedTime();
  Tick(0.5);
  EXPECT_EQ(anim.GetElapsedTime(), before);
}

TEST_F(SpriteAnimationTest, InitializeFromRangesAndSequences) {
  anim.Initialize(&sheet, 4, 7, 0.25f);
  EXPECT_STREQ(anim.GetName(), "anonymous");
  ASSERT_EQ(anim.GetFrames().size(), 4u);
  EXPECT_EQ(anim.GetFrames()[0].m_FrameIndex, 4u);
  EXPECT_EQ(anim.GetFrames()[3].m_FrameIndex, 7u);
  EXPECT_EQ(anim.GetFrames()[3].m_Duration, 0.25f);

  CSpriteAnimation::SpriteAnimData walk;
  std::snprintf(walk.m_Name, sizeof walk.m_Name, "Walk_SN");
  walk.m_Frames = {{0, 0.1f}, {1, 0.1f}};
  Tick(0.05);
  anim.Initialize(&sheet, walk);  // replaces the steps and restarts
  EXPECT_STREQ(anim.GetName(), "Walk_SN");
  EXPECT_EQ(anim.GetFrames().size(), 2u);
  EXPECT_EQ(anim.GetFrameTime(), 0.f);
  EXPECT_EQ(anim.GetElapsedTime(), 0.f);
}

TEST_F(SpriteAnimationTest, EmptyAnimationsAreSafe) {
  static int calls = 0;
  calls = 0;
  anim.Initialize(&sheet, 7, 4, 0.1f);  // a range that ends before it starts
  EXPECT_TRUE(anim.GetFrames().empty());
  anim.RegisterFrameStartCallback([](void*, const FrameData&) { ++calls; }, nullptr, 0);
  Tick(0.1);
  Tick(0.1);
  EXPECT_EQ(anim.GetCurrentFrame(), 0u);
  EXPECT_EQ(anim.GetCurrentFrameData(), nullptr);
  EXPECT_EQ(calls, 0);

  CSpriteAnimation unset;
  unset.Update();
  EXPECT_EQ(unset.GetCurrentFrameData(), nullptr);
}

TEST_F(SpriteAnimationTest, CurrentFrameDataComesFromTheSheet) {
  fake.AddImage("pics/sheet.png", 64, 64);
  Quorvane::CSpriteTextureManager manager;
  Quorvane::CSpriteTexture* texture = manager.GetTexture("pics/sheet", false);
  sheet.LoadSheet(texture, 2, 2);
  texture->Release();

  CSpriteAnimation::SpriteAnimData data;
  data.m_Frames = {{3, 0.1f}, {9, 0.1f}};
  anim.Initialize(&sheet, data);
  ASSERT_EQ(anim.GetCurrentFrameData(), sheet.GetFrame(3));
  Tick(0.2);
  Tick(0.2);
  EXPECT_EQ(anim.GetCurrentFrame(), 1u);
  EXPECT_EQ(anim.GetCurrentFrameData(), nullptr);  // index 9 is outside the sheet
}

// Start and end call-backs over two cycles of a two-step animation (sheet indices 10 and 11).
TEST_F(SpriteAnimationTest, CallbacksAtStepChangesAndCycleStarts) {
  std::vector<std::string> log;
  auto start = [](void* user, const FrameData& f) {
    static_cast<std::vector<std::string>*>(user)->push_back("S" + std::to_string(f.m_FrameIndex));
  };
  auto end = [](void* user, const FrameData& f) {
    static_cast<std::vector<std::string>*>(user)->push_back("E" + std::to_string(f.m_FrameIndex));
  };
  CSpriteAnimation::SpriteAnimData data;
  data.m_Frames = {{10, 0.1f}, {11, 0.1f}};
  anim.Initialize(&sheet, data);
  anim.RegisterFrameEndCallback(end, &log, 0);
  anim.RegisterFrameEndCallback(end, &log, 1);
  anim.RegisterFrameStartCallback(start, &log, 0);
  anim.RegisterFrameStartCallback(start, &log, 1);

  const std::vector<std::vector<std::string>> expected = {
      {"E10", "S10", "S11"},  // the first update: a cycle begins and the frame time is 0
      {},
      {"E10", "S11"},  // step 0 -> 1
      {},
      {"E11", "S10"},  // the last step ends
      {"E10", "S11"},  // the next cycle begins with a remainder of frame time
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    log.clear();
    Tick(0.06);
    EXPECT_EQ(log, expected[i]) << "update " << i;
  }

  // Unregistering removes the start and the end entries of that function and frame only.
  anim.UnregisterFrameCallback(end, 1);
  anim.UnregisterFrameCallback(start, 1);
  anim.Initialize(&sheet, data);  // restarts; the call-backs stay
  log.clear();
  for (int i = 0; i < 4; ++i) Tick(0.06);
  EXPECT_EQ(log, (std::vector<std::string>{"E10", "S10", "E10"}));
}

// The countdown's pattern: an end entry, then start entries that unregister themselves.
TEST_F(SpriteAnimationTest, CallbackUnregisteringItselfPassesOverTheNextEntry) {
  struct SCountdown {
    CSpriteAnimation* anim;
    std::vector<int> started;
    int ended = 0;
  } countdown{&anim, {}, 0};
  static void (*const onStart)(void*, const FrameData&) = [](void* user, const FrameData& f) {
    auto* c = static_cast<SCountdown*>(user);
    c->started.push_back(static_cast<int>(f.m_FrameIndex));
    c->anim->UnregisterFrameCallback(onStart, static_cast<int32_t>(f.m_FrameIndex));
  };
  anim.Initialize(&sheet, 0, 3, 1.0f);
  anim.RegisterFrameEndCallback([](void* user, const FrameData&) { ++static_cast<SCountdown*>(user)->ended; },
                                &countdown, 3);
  for (int32_t frame = 0; frame < 4; ++frame) anim.RegisterFrameStartCallback(onStart, &countdown, frame);

  Tick(1.2);
  EXPECT_EQ(countdown.started, std::vector<int>{0});  // frame 1's entry moved up and was passed over
  Tick(1.2);
  EXPECT_EQ(countdown.started, (std::vector<int>{0, 1}));
  for (int i = 0; i < 6; ++i) Tick(1.2);
  EXPECT_EQ(countdown.started, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(countdown.ended, 1);
}

}  // namespace
