/*
 * Checks the recorder by a round trip: input is fed in with its frame numbers, the text from
 * Script() goes through ParseScript, and the resulting events are compared with what was fed in.
 * This ties the recorder's output to the parser that reads scripts, so a change to the format must
 * be made on both sides. A second test covers a file that cannot be written.
 */
#include "platform/common/script_recorder.h"

#include <gtest/gtest.h>

#include "platform/common/run_options.h"

namespace {

using platform::ScriptEvent;

// What the recorder writes reads back as the same input, down to the fraction of a pixel.
TEST(ScriptRecorder, RecordedInputReadsBackAsTheSameEvents) {
  platform::ScriptRecorder recorder;
  recorder.Touch(3, platform::TouchPhase::Began, 0, 640.25f, 360.f);
  recorder.Touch(4, platform::TouchPhase::Moved, 0, 1.f / 3, 2.f / 3);
  // A cancelled touch comes back as a plain Up, so that a replay still lets go of it.
  recorder.Touch(5, platform::TouchPhase::Cancelled, 0, 7, 8);
  // The press and the release are recorded apart and read back as Press and Release, not as one
  // Key event, so the time between them is kept.
  recorder.Key(6, platform::key::Back, true);
  recorder.Key(7, platform::key::Back, false);
  recorder.Key(7, 9999, true);  // no name: nothing
  recorder.Wheel(8, -2);
  // A line break would cut the script line in two, so it is dropped, while the spaces at both ends
  // survive.
  recorder.Text(9, " Zoe\n K ");
  recorder.Quit(10);

  std::vector<ScriptEvent> events;
  const platform::ParseResult parsed = platform::ParseScript(recorder.Script(), "recorded", events);
  ASSERT_TRUE(parsed.ok) << parsed.error << "\n" << recorder.Script();
  ASSERT_EQ(events.size(), 8u) << recorder.Script();
  EXPECT_EQ(events[0].kind, ScriptEvent::Kind::Down);
  EXPECT_EQ(events[0].x, 640.25f);
  // Compared exactly, not nearly: a third has no finite decimal form, so the recorder must write
  // enough digits for the same float to come back.
  EXPECT_EQ(events[1].x, 1.f / 3);
  EXPECT_EQ(events[1].y, 2.f / 3);
  EXPECT_EQ(events[2].kind, ScriptEvent::Kind::Up);
  EXPECT_EQ(events[3].kind, ScriptEvent::Kind::Press);
  EXPECT_EQ(events[3].keyCode, platform::key::Back);
  EXPECT_EQ(events[4].kind, ScriptEvent::Kind::Release);
  EXPECT_EQ(events[5].wheel, -2.f);
  EXPECT_EQ(events[6].text, " Zoe K ");
  EXPECT_EQ(events[7].kind, ScriptEvent::Kind::Quit);
  EXPECT_EQ(events[7].frame, 10);
}

TEST(ScriptRecorder, AnUnwritablePlaceSaysWhy) {
  platform::ScriptRecorder recorder;
  std::string why;
  EXPECT_FALSE(recorder.Write("/nonexistent-folder/run.script", &why));
  EXPECT_FALSE(why.empty());
}

}  // namespace
