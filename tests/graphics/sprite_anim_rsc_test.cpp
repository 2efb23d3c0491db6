/*
 * Parses short text descriptions of sprite animations and checks the sequences, slices and
 * blending they yield, then plays one parsed sequence on the fake clock. Parse wraps a body in a
 * CSpriteAnimRsc block, has the factory load it and keeps the result for the test and for
 * TearDown. The resource classes are registered before that, since the factory has to find the
 * class named in the text. Durations are written in milliseconds and stored in seconds, so 250
 * becomes 0.25.
 */
#include "graphics/sprite_anim_rsc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/system.h"
#include "graphics/graphics_resources.h"
#include "graphics/sprite_sheet.h"
#include "graphics/system_services.h"
#include "resources/itx_factory.h"
#include "support/fake_platform.h"
#include "support/framework_guard.h"

namespace {

using Quorvane::CSpriteAnimRsc;

class SpriteAnimRscTest : public ::testing::Test {
 protected:
  void SetUp() override { Quorvane::RegisterGraphicsResources(); }
  void TearDown() override {
    if (rsc) rsc->Release();
  }
  // Holds one resource at a time: the previous one is released first, so pointers into it, such as
  // a sequence from GetData, must not be used after the next call. The result is null if the
  // factory returns null or an object of another class.
  CSpriteAnimRsc* Parse(const std::string& body) {
    const std::string text = "CSpriteAnimRsc\n{\n" + body + "\n}\n";
    if (rsc) rsc->Release();
    rsc =
        dynamic_cast<CSpriteAnimRsc*>(Quorvane::CITXFactory::LoadFromText(text.data(), text.size(), "test"));
    return rsc;
  }
  testing_support::FakePlatform fake;
  CSpriteAnimRsc* rsc = nullptr;
};

TEST_F(SpriteAnimRscTest, ParsesSequences) {
  ASSERT_NE(Parse(R"(
  name "animation"
  texture "goat"
  slices {4, 4}
  default "Idle"
  anim { "Walk_SN", {0, 1, 2, 3}, {250, 250, 250, 250} }
  anim { "Idle",    {8, 9},       {600, 650.5} }
  anim { "Idle",    {1},          {1} }
  )"),
            nullptr);
  EXPECT_STREQ(rsc->GetName(), "animation");
  EXPECT_STREQ(rsc->GetClassName().GetData(), "CSpriteAnimRsc");
  EXPECT_STREQ(rsc->GetTextureName().GetData(), "goat");
  EXPECT_EQ(rsc->GetColumns(), 4);
  EXPECT_EQ(rsc->GetRows(), 4);
  EXPECT_EQ(rsc->GetBlendMode(), Quorvane::BLEND_OPAQUE);
  // A repeated name is kept as a sequence of its own, but a lookup stops at the first.
  ASSERT_EQ(rsc->GetAnimations().size(), 3u);

  const auto* walk = rsc->GetData("Walk_SN");
  ASSERT_NE(walk, nullptr);
  ASSERT_EQ(walk->m_Frames.size(), 4u);
  EXPECT_EQ(walk->m_Frames[3].m_FrameIndex, 3u);
  EXPECT_FLOAT_EQ(walk->m_Frames[3].m_Duration, 0.25f);

  const auto* idle = rsc->GetDefaultAnim();
  ASSERT_EQ(idle, &rsc->GetAnimations()[1]);  // the first of that name
  EXPECT_EQ(idle->m_Frames[0].m_FrameIndex, 8u);
  EXPECT_FLOAT_EQ(idle->m_Frames[1].m_Duration, 0.6505f);  // array floats keep their fraction
  EXPECT_EQ(rsc->GetData("idle"), nullptr);                // exact names only
  EXPECT_EQ(rsc->GetData("Run"), nullptr);

  ASSERT_NE(Parse("anim { \"A\", {0}, {100} }"), nullptr);
  EXPECT_EQ(rsc->GetDefaultAnim(), nullptr);  // no default named
}

TEST_F(SpriteAnimRscTest, SlicesAndBlending) {
  // Columns keep only their low 16 bits: 65537 is 65536 + 1 and gives 1, 65536 gives 0. A row
  // count left out is 0, and -1 stays -1. Blending words match in either case, "sub" counts as
  // additive too, and "alpha" changes nothing, so it does not undo an earlier "add".
  struct Case {
    const char* body;
    int columns, rows;
    Quorvane::EBlendMode blend;
  } cases[] = {
      {"slices {65537, 2}", 1, 2, Quorvane::BLEND_OPAQUE},
      {"slices {65536, -1}", 0, -1, Quorvane::BLEND_OPAQUE},
      {"slices {3}", 3, 0, Quorvane::BLEND_OPAQUE},
      {"blending \"ADD\"", 0, 0, Quorvane::BLEND_ADDITIVE},
      {"blending sub", 0, 0, Quorvane::BLEND_ADDITIVE},
      {"blending \"alpha\"", 0, 0, Quorvane::BLEND_OPAQUE},
      {"blending add blending alpha", 0, 0, Quorvane::BLEND_ADDITIVE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    ASSERT_NE(Parse(c.body), nullptr);
    EXPECT_EQ(rsc->GetColumns(), c.columns);
    EXPECT_EQ(rsc->GetRows(), c.rows);
    EXPECT_EQ(rsc->GetBlendMode(), c.blend);
  }
}

TEST_F(SpriteAnimRscTest, SequencesAreBounded) {
  std::string longName(200, 'n'), many;
  // The list 0 to 39 serves as both indices and durations, so step 31 shows frame 31 for 31 ms, or
  // 0.031 s.
  for (int i = 0; i < 40; ++i) many += std::to_string(i) + (i < 39 ? ", " : "");
  ASSERT_NE(Parse("anim { \"" + longName + "\", {" + many + "}, {" + many + "} }\n" +
                  "anim { \"Short\", {0, 1, 2, 3}, {100, 100, 100} }\n" + "anim { \"Empty\", {}, {} }\n" +
                  "texture after"),
            nullptr);
  ASSERT_EQ(rsc->GetAnimations().size(), 3u);
  const auto& first = rsc->GetAnimations()[0];
  EXPECT_EQ(std::string(first.m_Name), std::string(127, 'n'));
  ASSERT_EQ(first.m_Frames.size(), CSpriteAnimRsc::kMaxSteps);
  EXPECT_EQ(first.m_Frames[31].m_FrameIndex, 31u);
  EXPECT_FLOAT_EQ(first.m_Frames[31].m_Duration, 0.031f);

  // A step without a duration lasts -1 ms.
  const auto* shortAnim = rsc->GetData("Short");
  ASSERT_NE(shortAnim, nullptr);
  ASSERT_EQ(shortAnim->m_Frames.size(), 4u);
  EXPECT_FLOAT_EQ(shortAnim->m_Frames[3].m_Duration, -0.001f);

  EXPECT_TRUE(rsc->GetData("Empty")->m_Frames.empty());
  EXPECT_STREQ(rsc->GetTextureName().GetData(), "after");  // reading went on past the dropped values
}

// The step without a duration is left at the update after the one that enters it.
TEST_F(SpriteAnimRscTest, MissingDurationStepIsLeftAtTheNextUpdate) {
  ASSERT_NE(Parse("anim { \"Short\", {0, 1, 2, 3}, {50, 50, 50} }"), nullptr);
  ASSERT_EQ(Quorvane::InitializeSystem(), 0);
  // Locals are destroyed in reverse order, so the animation and the sheet go before this guard.
  testing_support::FrameworkGuard framework;
  Quorvane::CSpriteSheet sheet;
  Quorvane::CSpriteAnimation anim;
  anim.Initialize(&sheet, *rsc->GetData("Short"));
  std::vector<uint32_t> frames;
  for (int i = 0; i < 5; ++i) {
    // 60 ms is more than the 50 ms durations, so each update after the first moves one step. Step
    // 3 lasts -0.001 s, which is below any frame time, so the fifth update is back at step 0.
    fake.AdvanceMonotonic(60'000'000);
    Quorvane::g_System.Update();
    anim.Update();
    frames.push_back(anim.GetCurrentFrame());
  }
  EXPECT_EQ(frames, (std::vector<uint32_t>{0, 1, 2, 3, 0}));
}

}  // namespace
