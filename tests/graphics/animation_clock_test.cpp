#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/system.h"
#include "graphics/animation.h"
#include "graphics/system_services.h"
#include "support/fake_platform.h"
#include "support/framework_guard.h"

namespace {

using Quorvane::CAnimation;
using Quorvane::CChannelLerp;
using Quorvane::g_System;
using Quorvane::Vec2f;

// Each event is registered with its own trampoline, which logs the event's number.
template <int N>
bool LogEvent(void* log, CAnimation*) {
  static_cast<std::vector<int>*>(log)->push_back(N);
  return false;
}

// A bare animation with one channel running 0..10 over one second, and a log of every event.
class AnimChannelEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Quorvane::InitializeSystem(), 0);
    m_Channel.AddFrame(0, {0, 0});
    m_Channel.AddFrame(1, {10, 0});
    m_Anim.AddChannel(&m_Channel);
    m_Anim.SetDuration(1);
    m_Anim.RegisterCallback(&LogEvent<0>, &m_Log, CAnimation::EVENT_STARTED);
    m_Anim.RegisterCallback(&LogEvent<1>, &m_Log, CAnimation::EVENT_UPDATED);
    m_Anim.RegisterCallback(&LogEvent<2>, &m_Log, CAnimation::EVENT_STOPPED);
    m_Anim.RegisterCallback(&LogEvent<3>, &m_Log, CAnimation::EVENT_PAUSED);
    m_Anim.RegisterCallback(&LogEvent<4>, &m_Log, CAnimation::EVENT_LOOPED);
  }
  void TearDown() override { testing_support::ShutFramework(); }

  // The game step of the following updates.
  void SetStep(float seconds) {
    m_Fake.AdvanceMonotonic(static_cast<int64_t>(seconds * 1e9));
    g_System.Update();
  }
  std::vector<int> Take() {
    std::vector<int> out;
    out.swap(m_Log);
    return out;
  }

  testing_support::FakePlatform m_Fake;
  CChannelLerp<Vec2f> m_Channel;
  CAnimation m_Anim;
  std::vector<int> m_Log;
};

using Events = std::vector<int>;

TEST_F(AnimChannelEvents, RepeatTwiceLoopsTwiceThenStops) {
  SetStep(0.5f);
  m_Anim.Repeat(2);
  m_Anim.Start();
  EXPECT_EQ(Take(), Events{0});
  std::vector<Events> frames;
  std::vector<float> values;
  for (int i = 0; i < 7; ++i) {
    m_Anim.Update();
    frames.push_back(Take());
    values.push_back(m_Channel.GetValue().x);
  }
  EXPECT_EQ(frames, (std::vector<Events>{{1}, {1}, {4, 1}, {1}, {4, 1}, {1}, {2, 1}}));
  EXPECT_EQ(values, (std::vector<float>{0, 5, 0, 5, 0, 5, 10}));
  EXPECT_EQ(m_Anim.GetPlayState(), CAnimation::PLAY_STOPPED);
  EXPECT_EQ(m_Anim.GetPassesDone(), 3);

  // Stopped: the clock still runs, the channel holds the last frame, and no end test runs.
  m_Anim.Update();
  m_Anim.Update();
  EXPECT_EQ(Take(), (Events{1, 1}));
  EXPECT_FLOAT_EQ(m_Anim.GetTime(), 2.5f);
  EXPECT_FLOAT_EQ(m_Channel.GetValue().x, 10);
}

TEST_F(AnimChannelEvents, NegativeRepeatOrDurationNeverStops) {
  SetStep(0.5f);
  m_Anim.Repeat(-1);
  m_Anim.Start();
  for (int i = 0; i < 40; ++i) m_Anim.Update();
  EXPECT_EQ(m_Anim.GetPlayState(), CAnimation::PLAY_PLAYING);
  EXPECT_EQ(m_Anim.GetPassesDone(), 19);

  m_Anim.Repeat(0);
  m_Anim.SetDuration(-1);
  m_Anim.Start();
  for (int i = 0; i < 10; ++i) m_Anim.Update();
  EXPECT_EQ(m_Anim.GetPlayState(), CAnimation::PLAY_PLAYING);
  EXPECT_FLOAT_EQ(m_Anim.GetTime(), 5.0f);
  EXPECT_FLOAT_EQ(m_Channel.GetValue().x, 10);  // past the last frame
}

TEST_F(AnimChannelEvents, LoopingKeepsTheOvershootBothWays) {
  SetStep(0.75f);
  m_Anim.Repeat(-1);
  m_Anim.Start();
  m_Anim.Update();  // 0 -> 0.75
  m_Anim.Update();  // 0.75 -> 1.5
  m_Anim.Update();  // ends: 0.5, channel at 0.5
  EXPECT_FLOAT_EQ(m_Channel.GetValue().x, 5);
  EXPECT_FLOAT_EQ(m_Anim.GetTime(), 1.25f);

  m_Anim.Reverse(true);
  m_Anim.Start();
  EXPECT_FLOAT_EQ(m_Anim.GetTime(), 1.0f);  // reverse starts from the duration
  m_Anim.Update();                          // 1 -> 0.25
  EXPECT_FLOAT_EQ(m_Channel.GetValue().x, 10);
  m_Anim.Update();  // 0.25 -> -0.5
  m_Anim.Update();  // ends: 0.5, channel at 0.5
  EXPECT_FLOAT_EQ(m_Channel.GetValue().x, 5);
  EXPECT_FLOAT_EQ(m_Anim.GetTime(), -0.25f);
  EXPECT_EQ(Take(), (Events{0, 1, 1, 4, 1, 0, 1, 1, 4, 1}));
}

TEST_F(AnimChannelEvents, ReverseEndsAtZeroWithTheFirstFrame) {
  SetStep(0.5f);
  m_Anim.Reverse(true);
  m_Anim.Start();
  std::vector<float> values;
  for (int i = 0; i < 4; ++i) {
    m_Anim.Update();
    values.push_back(m_Channel.GetValue().x);
  }
  EXPECT_EQ(values, (std::vector<float>{10, 5, 0, 0}));
  EXPECT_EQ(m_Anim.GetPlayState(), CAnimation::PLAY_STOPPED);
  EXPECT_EQ(Take(), (Events{0, 1, 1, 2, 1, 1}));
}

TEST_F(AnimChannelEvents, ZeroDurationStopsOnTheFirstUpdateAtTimeZero) {
  SetStep(0.5f);
  m_Anim.SetDuration(0);
  m_Anim.Start();
  m_Anim.Update();
  EXPECT_EQ(m_Anim.GetPlayState(), CAnimation::PLAY_STOPPED);
  EXPECT_FLOAT_EQ(m_Channel.GetValue().x, 0);
  EXPECT_EQ(Take(), (Events{0, 2, 1}));
}

TEST_F(AnimChannelEvents, PauseResumeRewind) {
  SetStep(0.5f);
  m_Anim.Resume();  // idle: not resumed
  EXPECT_EQ(m_Anim.GetPlayState(), CAnimation::PLAY_IDLE);
  m_Anim.Start();
  m_Anim.Pause();
  EXPECT_EQ(m_Anim.GetPlayState(), CAnimation::PLAY_PAUSED);
  // Paused: no end test, but channels and clock still run.
  for (int i = 0; i < 4; ++i) m_Anim.Update();
  EXPECT_EQ(m_Anim.GetPlayState(), CAnimation::PLAY_PAUSED);
  EXPECT_FLOAT_EQ(m_Anim.GetTime(), 2.0f);
  m_Anim.Resume();
  EXPECT_EQ(m_Anim.GetPlayState(), CAnimation::PLAY_PLAYING);
  m_Anim.Update();
  EXPECT_EQ(m_Anim.GetPlayState(), CAnimation::PLAY_STOPPED);
  EXPECT_EQ(Take(), (Events{0, 3, 1, 1, 1, 1, 2, 1}));

  m_Anim.Reverse(true);
  m_Anim.Start();
  m_Anim.Update();
  Take();
  m_Anim.Rewind();  // time 0 even when reversed, no event
  EXPECT_EQ(m_Anim.GetPlayState(), CAnimation::PLAY_IDLE);
  EXPECT_EQ(m_Anim.GetTime(), 0.f);
  EXPECT_EQ(m_Anim.GetPassesDone(), 0);
  EXPECT_TRUE(Take().empty());
}

TEST_F(AnimChannelEvents, ClockFollowsTheGameStep) {
  SetStep(0.25f);
  m_Anim.Start();
  m_Anim.Update();
  EXPECT_FLOAT_EQ(m_Anim.GetTime(), 0.25f);
  g_System.SetPaused(true);
  SetStep(0.5f);  // a paused game: the frame step runs, the game step is 0
  m_Anim.Update();
  EXPECT_FLOAT_EQ(m_Anim.GetTime(), 0.25f);
}

// ---- Call-back records ---------------------------------------------------------------------------

struct SRecorder {
  std::vector<int> calls;
  bool answer = false;
};

template <int N>
bool Record(void* data, CAnimation*) {
  auto* recorder = static_cast<SRecorder*>(data);
  recorder->calls.push_back(N);
  return recorder->answer;
}

TEST(AnimChannelCallbacks, OrderOnceAndUnregister) {
  CAnimation anim;
  SRecorder keep, once, other;
  once.answer = true;
  anim.RegisterCallback(&Record<1>, &once, CAnimation::EVENT_STOPPED);
  anim.RegisterCallback(&Record<2>, &once, CAnimation::EVENT_STOPPED);
  anim.RegisterCallback(nullptr, &keep, CAnimation::EVENT_STOPPED);  // no function: skipped
  anim.RegisterCallback(&Record<3>, &keep, CAnimation::EVENT_STOPPED);
  anim.RegisterCallback(&Record<4>, &keep, CAnimation::EVENT_PAUSED);
  anim.Stop();
  // Two run-once records in a row both run: the second moves into the first one's place.
  EXPECT_EQ(once.calls, (std::vector<int>{1, 2}));
  EXPECT_EQ(keep.calls, (std::vector<int>{3}));
  EXPECT_EQ(anim.GetCallbacks().size(), 3u);
  anim.Stop();
  EXPECT_EQ(once.calls.size(), 2u);
  EXPECT_EQ(keep.calls, (std::vector<int>{3, 3}));

  // Registering a run-once call-back again makes it run at the next stop.
  anim.RegisterCallback(&Record<1>, &once, CAnimation::EVENT_STOPPED);
  anim.Stop();
  EXPECT_EQ(once.calls, (std::vector<int>{1, 2, 1}));

  // Unregister removes only the first record equal in function, data and event.
  anim.RegisterCallback(&Record<5>, &other, CAnimation::EVENT_STOPPED);
  anim.RegisterCallback(&Record<5>, &other, CAnimation::EVENT_STOPPED);
  anim.UnregisterCallback(&Record<5>, &keep, CAnimation::EVENT_STOPPED);
  anim.UnregisterCallback(&Record<5>, &other, CAnimation::EVENT_PAUSED);
  anim.UnregisterCallback(&Record<5>, &other, CAnimation::EVENT_STOPPED);
  anim.Stop();
  EXPECT_EQ(other.calls, (std::vector<int>{5}));
  anim.Pause();
  EXPECT_EQ(keep.calls.back(), 4);
}

// A run-once call-back that edits the list before answering true removes itself, not a neighbour.
bool UnregisterNeighbour(void* data, CAnimation* anim) {
  anim->UnregisterCallback(&Record<1>, data, CAnimation::EVENT_STOPPED);
  return true;
}

TEST(AnimChannelCallbacks, CallbackThatEditsTheList) {
  CAnimation anim;
  SRecorder recorder;
  anim.RegisterCallback(&Record<1>, &recorder, CAnimation::EVENT_STOPPED);
  anim.RegisterCallback(&UnregisterNeighbour, &recorder, CAnimation::EVENT_STOPPED);
  anim.RegisterCallback(&Record<2>, &recorder, CAnimation::EVENT_STOPPED);
  anim.Stop();
  EXPECT_EQ(recorder.calls, (std::vector<int>{1, 2}));
  ASSERT_EQ(anim.GetCallbacks().size(), 1u);
  EXPECT_EQ(anim.GetCallbacks()[0].m_Function, &Record<2>);
}

}  // namespace
