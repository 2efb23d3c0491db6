#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics/anim_channel.h"

namespace {

using Quorvane::CChannelLerp;
using Quorvane::Vec2f;

struct SFrame {
  float time;
  Vec2f value;
};

struct SCase {
  float time;
  Vec2f expected;
};

void AddFrames(CChannelLerp<Vec2f>& channel, const std::vector<SFrame>& frames) {
  for (const SFrame& f : frames) channel.AddFrame(f.time, f.value);
}

void ExpectCases(CChannelLerp<Vec2f>& channel, const std::vector<SCase>& cases, float duration) {
  for (const SCase& c : cases) {
    channel.Update(c.time, duration, nullptr);
    EXPECT_FALSE(std::isnan(channel.GetValue().x) || std::isnan(channel.GetValue().y)) << "t=" << c.time;
    EXPECT_FLOAT_EQ(channel.GetValue().x, c.expected.x) << "t=" << c.time;
    EXPECT_FLOAT_EQ(channel.GetValue().y, c.expected.y) << "t=" << c.time;
  }
}

TEST(AnimChannelLerp, AtAndBetweenKeyFramesAndPastTheLast) {
  CChannelLerp<Vec2f> channel;
  AddFrames(channel, {{0, {100, 40}}, {0.5f, {300, 40}}, {1, {300, 200}}});
  ExpectCases(channel,
              {{0, {100, 40}},
               {0.25f, {200, 40}},
               {0.5f, {300, 40}},
               {0.75f, {300, 120}},
               {1, {300, 200}},
               {5, {300, 200}},
               {0.1f, {140, 40}}},
              1);
}

TEST(AnimChannelLerp, FramesAddedOutOfOrderPlayInTimeOrder) {
  CChannelLerp<Vec2f> channel;
  channel.AddFrame(1, {10, 10});
  EXPECT_FLOAT_EQ(channel.GetValue().x, 10);
  channel.AddFrame(0, {0, 0});
  EXPECT_FLOAT_EQ(channel.GetValue().x, 0);  // the earliest frame after every AddFrame
  ASSERT_EQ(channel.GetFrames().size(), 2u);
  EXPECT_EQ(channel.GetFrames()[0].m_Time, 0);
  ExpectCases(channel, {{0.25f, {2.5f, 2.5f}}, {1, {10, 10}}}, 1);
}

TEST(AnimChannelLerp, BeforeTheFirstFrameTheValueStays) {
  CChannelLerp<Vec2f> channel;
  channel.Update(0.5f, 1, nullptr);
  EXPECT_FLOAT_EQ(channel.GetValue().x, 0);  // no frames: nothing changes

  AddFrames(channel, {{0.5f, {10, 0}}, {1, {20, 0}}});
  ExpectCases(channel,
              {{0.2f, {10, 0}},   // the first frame's value from AddFrame
               {0.75f, {15, 0}},  // as reverse play would pass
               {0.2f, {15, 0}},   // the previous update's value stays
               {-1, {15, 0}}},
              1);
  // A clock already past the duration takes the last frame even before the first one.
  ExpectCases(channel, {{0.2f, {20, 0}}}, 0.1f);
}

// Frames of equal time are a jump: on that time the later frame's value is taken, never NaN.
TEST(AnimChannelLerp, EqualKeyTimesTakeTheLaterFrame) {
  {
    CChannelLerp<Vec2f> channel;
    AddFrames(channel, {{0, {1, 1}}, {0, {2, 2}}, {1, {4, 4}}});
    ExpectCases(channel, {{0, {2, 2}}, {0.5f, {3, 3}}}, 1);
  }
  {
    CChannelLerp<Vec2f> channel;
    AddFrames(channel, {{0, {1, 1}}, {0, {2, 2}}, {0, {3, 3}}, {1, {5, 5}}});
    ExpectCases(channel, {{0, {3, 3}}, {0.5f, {4, 4}}}, 1);
  }
  {
    CChannelLerp<Vec2f> channel;
    AddFrames(channel, {{0, {0, 0}}, {0.5f, {10, 10}}, {0.5f, {20, 20}}, {1, {40, 40}}});
    ExpectCases(channel, {{0.25f, {5, 5}}, {0.5f, {20, 20}}, {0.75f, {30, 30}}}, 1);
  }
  {
    CChannelLerp<Vec2f> channel;  // equal frames keep the order in which they were added
    AddFrames(channel, {{0.5f, {7, 7}}, {0.5f, {8, 8}}});
    EXPECT_FLOAT_EQ(channel.GetValue().x, 7);
    ExpectCases(channel, {{0.5f, {8, 8}}}, 1);
  }
}

}  // namespace
