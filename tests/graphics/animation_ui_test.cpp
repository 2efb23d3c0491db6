/*
 * Checks how UI animations drive a sprite node: positions and sizes given in pixels of an 800 x
 * 480 reference reach a recording node as fractions, and colours as bytes plus a float alpha.
 * SetStep fixes the clock step once, and later updates of an animation each advance by it; the
 * first one after Start shows time 0. The last tests delete the animation from its own call-backs
 * and read the node's reference count and write counters to show that it let go and wrote nothing
 * more.
 */
#include "graphics/animation_ui.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "base/system.h"
#include "graphics/system_services.h"
#include "support/fake_platform.h"
#include "support/framework_guard.h"

namespace {

using Quorvane::CAnimation;
using Quorvane::CUIAnim;
using Quorvane::CUIAnimColor;
using Quorvane::g_System;
using Quorvane::Vec2f;
using Quorvane::Vec4f;

// A sprite node that records what the animation writes into it.
class CFakeNode final : public Quorvane::IUIAnimSpriteTarget {
 public:
  void AddRef() override { ++m_Refs; }
  void Release() override { --m_Refs; }
  bool HasDisplayParam() override { return m_HasDisplay; }
  void SetDisplayRelativeToParent(bool relative) override { m_Relative = relative; }
  void SetDisplayPosition(const Vec2f& position) override {
    m_Position = position;
    ++m_PositionWrites;
  }
  void SetDisplaySize(const Vec2f& size) override {
    m_Size = size;
    ++m_SizeWrites;
  }
  void Invalidate(bool recursive) override { m_Invalidations.push_back(recursive); }
  bool HasSprite() override { return m_HasSprite; }
  void SetSpriteColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) override {
    m_Color = {r, g, b, a};
    ++m_ColorWrites;
  }
  void SetSpriteAlpha(float alpha) override { m_Alpha = alpha; }

  // Starts at 1 for the test's own hold, so 2 means that an animation holds the node too. Release
  // only counts and never deletes, because the nodes here are locals or fixture members.
  int m_Refs = 1;
  bool m_HasDisplay = true, m_HasSprite = true, m_Relative = false;
  Vec2f m_Position, m_Size;
  int m_PositionWrites = 0, m_SizeWrites = 0, m_ColorWrites = 0;
  std::vector<bool> m_Invalidations;
  std::array<uint8_t, 4> m_Color{};
  float m_Alpha = 1;
};

// The fake platform is a member, so it exists before SetUp starts the system and is still there
// when TearDown shuts the framework down.
class AnimChannelUI : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(Quorvane::InitializeSystem(), 0); }
  void TearDown() override { testing_support::ShutFramework(); }
  void SetStep(float seconds) {
    m_Fake.AdvanceMonotonic(static_cast<int64_t>(seconds * 1e9));
    g_System.Update();
  }

  testing_support::FakePlatform m_Fake;
  CFakeNode m_Node;
  const Vec2f m_Reference{800, 480};
};

TEST_F(AnimChannelUI, PositionInReferencePixelsBecomesFractions) {
  {
    CUIAnim anim(&m_Node, m_Reference, true);
    EXPECT_EQ(m_Node.m_Refs, 2);
    ASSERT_EQ(anim.GetChannels().size(), 2u);
    EXPECT_EQ(anim.GetChannels()[0], &anim.GetPositionChannel());
    EXPECT_EQ(anim.GetChannels()[1], &anim.GetSizeChannel());

    anim.GetPositionChannel().AddFrame(0, {100, 40});
    anim.GetPositionChannel().AddFrame(0.5f, {300, 40});
    anim.SetDuration(0.5f);
    SetStep(0.25f);
    anim.Start();
    anim.Update();  // the first key frame in the frame of Start
    EXPECT_FLOAT_EQ(m_Node.m_Position.x, 0.125f);
    // Now at 0.25 s, halfway between the key frames: x is 200, and 200 / 800 gives 0.25.
    anim.Update();
    EXPECT_FLOAT_EQ(m_Node.m_Position.x, 0.25f);
    EXPECT_FLOAT_EQ(m_Node.m_Position.y, 40.f / 480.f);
    EXPECT_TRUE(m_Node.m_Relative);
    EXPECT_EQ(m_Node.m_SizeWrites, 0);  // a channel without frames leaves the size alone
    EXPECT_EQ(m_Node.m_Invalidations, (std::vector<bool>{true, true}));
  }
  EXPECT_EQ(m_Node.m_Refs, 1);  // the reference is released with the animation
}

TEST_F(AnimChannelUI, NothingIsWrittenWithoutADisplayParameterOrTarget) {
  CUIAnim anim(&m_Node, m_Reference, false);
  anim.GetSizeChannel().AddFrame(0, {400, 240});
  m_Node.m_HasDisplay = false;
  anim.Start();
  anim.Update();
  EXPECT_EQ(m_Node.m_SizeWrites, 0);
  EXPECT_TRUE(m_Node.m_Invalidations.empty());
  m_Node.m_HasDisplay = true;
  // No new Start is needed: the held size is written once the node has a display parameter, 400 /
  // 800 and 240 / 480 both giving 0.5.
  anim.Update();
  EXPECT_FLOAT_EQ(m_Node.m_Size.x, 0.5f);
  EXPECT_FLOAT_EQ(m_Node.m_Size.y, 0.5f);

  CUIAnimColor orphan(nullptr, m_Reference, false);
  orphan.GetColorChannel().AddFrame(0, {1, 1, 1, 1});
  orphan.Start();
  orphan.Update();
  EXPECT_EQ(orphan.GetPlayState(), CAnimation::PLAY_STOPPED);
}

TEST_F(AnimChannelUI, ColourIsClampedToBytesAndAlpha) {
  CUIAnimColor anim(&m_Node, m_Reference, false);
  ASSERT_EQ(anim.GetChannels().size(), 3u);
  EXPECT_EQ(anim.GetChannels()[2], &anim.GetColorChannel());
  anim.GetColorChannel().AddFrame(0, {1.2f, 0.5f, -0.1f, 0.5f});
  m_Node.m_HasDisplay = false;  // the colour does not need a display parameter
  anim.Start();
  anim.Update();
  // Each component is clamped to 0..1, scaled by 255 and cut, not rounded: 1.2 gives 255, 0.5
  // gives 127.5 and so 127, -0.1 gives 0. Alpha goes out twice, as the fourth byte and as a float.
  EXPECT_EQ(m_Node.m_Color, (std::array<uint8_t, 4>{255, 127, 0, 127}));
  EXPECT_FLOAT_EQ(m_Node.m_Alpha, 0.5f);

  m_Node.m_HasSprite = false;
  anim.Update();
  EXPECT_EQ(m_Node.m_ColorWrites, 1);
}

TEST_F(AnimChannelUI, FadeBetweenColourFrames) {
  CUIAnimColor anim(&m_Node, m_Reference, false);
  anim.GetColorChannel().AddFrame(0, {1, 1, 1, 0});
  anim.GetColorChannel().AddFrame(1, {1, 1, 1, 1});
  anim.SetDuration(1);
  SetStep(0.5f);
  anim.Start();
  anim.Update();
  anim.Update();
  EXPECT_EQ(m_Node.m_Color[3], 127);
  EXPECT_FLOAT_EQ(m_Node.m_Alpha, 0.5f);
}

// ---- A call-back that deletes its own animation ---------------------------------------------------

bool DeleteAnimation(void*, CAnimation* animation) {
  // Needs an animation made with new. Answering true asks for the record to be taken off the
  // animation's list, but that list is gone too, so the dispatch must notice the deletion before
  // it acts on the answer.
  delete animation;
  return true;
}

// Under AddressSanitizer any touch of the freed animation after the call-back fails the test; the
// node also shows that nothing was written after the deletion.
TEST_F(AnimChannelUI, CallbackDeletingItsAnimationEndsTheOperation) {
  struct SCase {
    CAnimation::EventType event;
    int repeat;
  };
  // With a duration of 0 the first update reaches the end: repeat 0 raises the stop event, repeat
  // -1 the loop event. The update event follows either one but still precedes the writes to the
  // node, so all three cases leave it untouched.
  for (const SCase c : {SCase{CAnimation::EVENT_STOPPED, 0}, SCase{CAnimation::EVENT_LOOPED, -1},
                        SCase{CAnimation::EVENT_UPDATED, 0}}) {
    SCOPED_TRACE(c.event);
    CFakeNode node;
    auto* anim = new CUIAnimColor(&node, m_Reference, false);
    anim->GetPositionChannel().AddFrame(0, {80, 48});
    anim->GetColorChannel().AddFrame(0, {1, 1, 1, 1});
    anim->SetDuration(0);
    anim->Repeat(c.repeat);
    anim->RegisterCallback(&DeleteAnimation, nullptr, c.event);
    anim->Start();
    anim->Update();  // ends (or loops) at once, and the call-back deletes it
    EXPECT_EQ(node.m_Refs, 1);
    EXPECT_TRUE(node.m_Invalidations.empty());
    EXPECT_EQ(node.m_ColorWrites, 0);
  }

  CFakeNode node;
  auto* anim = new CUIAnim(&node, m_Reference, false);
  anim->RegisterCallback(&DeleteAnimation, nullptr, CAnimation::EVENT_STARTED);
  anim->Start();
  EXPECT_EQ(node.m_Refs, 1);
}

struct SChain {
  CAnimation* animation = nullptr;
  int stops = 0;
};

// A stop call-back that restarts its animation, whose start call-back then deletes it: both
// dispatches, and the update around them, must end at once.
bool RestartOnStop(void* data, CAnimation* animation) {
  ++static_cast<SChain*>(data)->stops;
  // The animation may already be freed when Start returns, so nothing after this call touches it.
  animation->Start();
  return false;
}

TEST_F(AnimChannelUI, DeletionInsideANestedDispatch) {
  CFakeNode node;
  SChain chain;
  auto* anim = new CUIAnim(&node, m_Reference, false);
  anim->GetSizeChannel().AddFrame(0, {8, 8});
  anim->SetDuration(0);
  // Started before the call-backs are registered: with DeleteAnimation in place this Start would
  // free the animation, and the calls below would use a dead object.
  anim->Start();
  anim->RegisterCallback(&RestartOnStop, &chain, CAnimation::EVENT_STOPPED);
  anim->RegisterCallback(&DeleteAnimation, nullptr, CAnimation::EVENT_STARTED);
  // The update ends the animation, RestartOnStop starts it again, and DeleteAnimation frees it two
  // dispatches deep. One stop and no size write show that neither level went on.
  anim->Update();
  EXPECT_EQ(chain.stops, 1);
  EXPECT_EQ(node.m_Refs, 1);
  EXPECT_EQ(node.m_SizeWrites, 0);
}

}  // namespace
