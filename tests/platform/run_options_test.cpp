/*
 * Checks how the command line and the run scripts become options and events. Arguments fill a
 * RunOptions, whose script list gathers the events of both the screenshot options and a script
 * file, ordered by frame. Script text can also be parsed directly into a list of events. Both
 * parsers report failure through a result with ok unset and a one-line error, which the tests
 * compare word for word, so a change of wording must be made here too.
 */
#include "platform/common/run_options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/input.h"
#include "support/fake_platform.h"

namespace {

using platform::ParseCommandLine;
using platform::ParseScript;
using platform::RunOptions;
using platform::ScriptEvent;

// Puts a program name in front, because ParseCommandLine takes its arguments as main does, with
// the first entry not an option. The vector holds bare pointers, so strings passed through c_str()
// must outlive the call.
platform::ParseResult Parse(std::vector<const char*> args, RunOptions& out) {
  args.insert(args.begin(), "menagerie");
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), out);
}

TEST(RunOptions, ParsesEveryOption) {
  RunOptions o;
  // Values come both as a separate argument and after an equals sign, and the screenshots are
  // given out of frame order on purpose.
  auto r = Parse({"--data",       "/d",       "--home=/h",
                  "--size",       "1024x768", "--fullscreen",
                  "--headless",   "--frames", "120",
                  "--fixed-step", "--seed",   "4294967295",
                  "--lang",       "pt_BR",    "--park",
                  "--screenshot", "90:b.png", "--screenshot",
                  "10:a.png",     "--server", "https://play.example.org"},
                 o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(o.dataDir, "/d");
  EXPECT_EQ(o.homeDir, "/h");
  EXPECT_EQ(o.width, 1024);
  EXPECT_EQ(o.height, 768);
  EXPECT_TRUE(o.fullscreen && o.headless && o.fixedStep && o.park);
  EXPECT_EQ(o.frames, 120);
  // The largest seed that fits 32 bits; one more, 4294967296, is refused in the error cases below.
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.language, "pt_BR");
  EXPECT_EQ(o.server, "https://play.example.org");
  ASSERT_EQ(o.script.size(), 2u);
  // Frame 10 comes first although frame 90 was given first: the events are sorted, not kept in the
  // order of the arguments.
  EXPECT_EQ(o.script[0].frame, 10);
  EXPECT_EQ(o.script[0].text, "a.png");
  EXPECT_EQ(o.script[1].kind, ScriptEvent::Kind::Screenshot);
  EXPECT_TRUE(o.command.empty());
}

TEST(RunOptions, DefaultsSubCommandsVersionAndHelp) {
  RunOptions d;
  ASSERT_TRUE(Parse({}, d).ok);
  EXPECT_EQ(d.width, 1280);
  EXPECT_EQ(d.height, 720);
  // Minus one marks a frame count that was not given.
  EXPECT_EQ(d.frames, -1);
  // The seed is optional rather than 0 by default, so a seed of 0 can still be told from none.
  EXPECT_FALSE(d.seed.has_value());

  RunOptions save;
  ASSERT_TRUE(Parse({"save", "dump", "my.dat", "--home", "/h"}, save).ok);
  // The sub-command and its own arguments are collected as plain words, while an option after them
  // is still read as an option.
  EXPECT_EQ(save.command, (std::vector<std::string>{"save", "dump", "my.dat"}));
  EXPECT_EQ(save.homeDir, "/h");

  RunOptions flags;
  ASSERT_TRUE(Parse({"--version", "--help"}, flags).ok);
  EXPECT_TRUE(flags.showVersion && flags.showHelp);
  EXPECT_NE(platform::HelpText().find("--screenshot FRAME:FILE.png"), std::string::npos);
}

TEST(RunOptions, FrameTimesTakeAFileAndAreDocumented) {
  RunOptions o;
  ASSERT_TRUE(Parse({"--frame-times", "times.txt"}, o).ok);
  EXPECT_EQ(o.frameTimesFile, "times.txt");
  RunOptions inlined;
  ASSERT_TRUE(Parse({"--frame-times=t.txt"}, inlined).ok);
  EXPECT_EQ(inlined.frameTimesFile, "t.txt");
  RunOptions missing;
  // As the last argument the option has nothing after it to take, which must be an error and not a
  // read past the end.
  EXPECT_EQ(Parse({"--frame-times"}, missing).error, "option '--frame-times' needs a value");
  EXPECT_NE(platform::HelpText().find("--frame-times FILE"), std::string::npos);
}

// Each case has one fault. A size with a zero side is as bad as one with a side missing, and "-3"
// after --frames is taken as its value, not as an unknown option. The last case ends in the
// system's own text for a file that does not exist.
TEST(RunOptions, ErrorsAreOneLine) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus' (see --help)"},
      {{"--data"}, "option '--data' needs a value"},
      {{"--size", "12x"}, "bad size '12x' (expected WxH, e.g. 1280x720)"},
      {{"--size", "0x10"}, "bad size '0x10' (expected WxH, e.g. 1280x720)"},
      {{"--frames", "-3"}, "bad frame count '-3'"},
      {{"--seed", "4294967296"}, "bad seed '4294967296'"},
      {{"--screenshot", "10:a.jpg"}, "bad screenshot '10:a.jpg' (expected FRAME:FILE.png)"},
      {{"--screenshot", "x:a.png"}, "bad screenshot 'x:a.png' (expected FRAME:FILE.png)"},
      {{"--headless=1"}, "option '--headless' takes no value"},
      {{"--park", "stray"}, "unexpected argument 'stray' (see --help)"},
      {{"--script", "/no/such.script"}, "cannot read script '/no/such.script': No such file or directory"},
  };
  for (const Case& c : cases) {
    RunOptions o;
    auto r = Parse(c.args, o);
    EXPECT_FALSE(r.ok) << c.error;
    EXPECT_EQ(r.error, c.error);
  }
}

// With /w as the current folder, "run/home" must become "/w/run/home". The folder is not created
// here, so the path has to be made absolute without needing it to exist. A path that is already
// absolute stays as it is.
TEST(RunOptions, ARelativeHomeIsMadeAbsoluteAtOnce) {
  const std::filesystem::path here = std::filesystem::current_path();
  RunOptions o;
  ASSERT_TRUE(Parse({"--home", "run/home"}, o).ok);
  EXPECT_EQ(o.homeDir, (here / "run/home").string())
      << "a relative --home must be made absolute when the options are read: the folders are made from "
         "the current folder, but relative paths are later looked up in the package";
  RunOptions absolute;
  ASSERT_TRUE(Parse({"save", "check", "--home=/h"}, absolute).ok);
  EXPECT_EQ(absolute.homeDir, "/h");
}

// A size limit alone would not do: /dev/zero never ends but has no useful size to check, so the
// kind of file must be tested too.
TEST(RunOptions, AScriptMustBeARegularFileOfSaneSize) {
  testing_support::FakePlatform fake;
  const std::string directory = fake.Root() + "scripts";
  std::filesystem::create_directories(directory);
  const std::string huge = fake.Root() + "huge.script";
  // resize_file needs an existing file, so an empty one is made first.
  std::ofstream(huge).close();
  // 1 << 30 is 1073741824 bytes, 64 times the limit of 16777216.
  std::filesystem::resize_file(huge, uint64_t(1) << 30);  // sparse: takes no room on the disk
  struct Case {
    std::string file;
    std::string why;
  } cases[] = {
      {directory, "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {huge, "larger than 16777216 bytes"},
  };
  for (const Case& c : cases) {
    RunOptions o;
    auto r = Parse({"--script", c.file.c_str()}, o);
    EXPECT_FALSE(r.ok) << c.file << " was taken as a script: only a regular file of sane size may be read";
    EXPECT_EQ(r.error, "cannot read script '" + c.file + "': " + c.why);
  }
}

// The four cases cover both flags in full: the answer is the opposite of headless, and the fixed
// step does not change it.
TEST(RunOptions, AWindowKeepsTheWallClocksPaceEvenWithAFixedStep) {
  const struct {
    bool headless, fixedStep, paced;
  } cases[] = {{false, false, true}, {false, true, true}, {true, false, false}, {true, true, false}};
  for (const auto& c : cases) {
    RunOptions o;
    o.headless = c.headless;
    o.fixedStep = c.fixedStep;
    EXPECT_EQ(platform::PacedByWallClock(o), c.paced)
        << "headless " << c.headless << ", fixed step " << c.fixedStep;
  }
}

// The tap at frame 30 is written first but ends up seventh, while down, move and up at frame 10
// must keep their written order, or the drag would be released before it moved. The text also
// holds a comment line, an empty line, a trailing comment and a Windows line ending, none of which
// may leak into an event.
TEST(RunScript, ParsesEveryCommandSortedStablyByFrame) {
  const char* text =
      "# demo\n"
      "\n"
      "30 tap 400 240\n"
      "10 down 1 5.5 6\n"
      "10 move 1 7 8   # drag\n"
      "10 up 1 7 8\n"
      "12 key back\n"
      "13 wheel -2\n"
      "14 text Hello  #1 world\n"
      "40 screenshot shots/park.png\r\n"
      "50 quit\n";
  std::vector<ScriptEvent> events;
  auto r = ParseScript(text, "demo.script", events);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(events.size(), 9u);
  using K = ScriptEvent::Kind;
  std::vector<K> kinds;
  for (auto& e : events) kinds.push_back(e.kind);
  EXPECT_EQ(kinds, (std::vector<K>{K::Down, K::Move, K::Up, K::Key, K::Wheel, K::Text, K::Tap, K::Screenshot,
                                   K::Quit}));
  EXPECT_EQ(events[0].id, 1);
  EXPECT_FLOAT_EQ(events[0].x, 5.5f);
  EXPECT_EQ(events[3].keyCode, platform::key::Back);
  EXPECT_FLOAT_EQ(events[4].wheel, -2);
  // The text command takes the rest of its line as it stands: the double space survives and "#1"
  // does not start a comment.
  EXPECT_EQ(events[5].text, "Hello  #1 world");
  EXPECT_EQ(events[6].frame, 30);
  EXPECT_EQ(events[7].text, "shots/park.png");
}

TEST(RunScript, ErrorsNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"1 tap 1 2\n\n# c\n7 tapp 1 2\n", "demo.script:4: unknown command 'tapp'"},
      {"x tap 1 2\n", "demo.script:1: unknown command 'x'"},
      {"-1 quit\n", "demo.script:1: bad frame number '-1'"},
      {"5\n", "demo.script:1: missing command after the frame number"},
      {"5 tap 1\n", "demo.script:1: 'tap' takes X Y"},
      {"5 tap 1 y\n", "demo.script:1: bad coordinates in 'tap'"},
      {"5 down 12 1 1\n", "demo.script:1: bad touch id '12'"},
      {"5 move 0 1\n", "demo.script:1: 'move' takes ID X Y"},
      {"5 key flip\n", "demo.script:1: unknown key 'flip'"},
      {"5 wheel up\n", "demo.script:1: bad wheel notches 'up'"},
      {"5 text\n", "demo.script:1: 'text' takes the text to type"},
      {"5 screenshot a.bmp\n", "demo.script:1: screenshot file 'a.bmp' does not end with .png"},
      {"5 quit now\n", "demo.script:1: 'quit' takes no arguments"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptEvent> events;
    auto r = ParseScript(c.text, "demo.script", events);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.error);
    EXPECT_TRUE(events.empty());
  }
}

TEST(RunScript, LinesOfOnlyWhiteSpaceOfAnyKindAreBlank) {
  // Form feeds, vertical tabs and stray carriage returns split words, so they also make a line blank.
  const char* text = "\f\n\v\n\r\r\n \t\f\v\r\n\f# note\n1\ftap\v2 3\n";
  std::vector<ScriptEvent> events;
  auto r = ParseScript(text, "blank.script", events);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(events.size(), 1u) << "only the last line holds an event";
  // The form feed and vertical tab separate words like spaces, so the last line reads as frame 1,
  // tap, 2, 3.
  EXPECT_EQ(events[0].kind, ScriptEvent::Kind::Tap);
  EXPECT_FLOAT_EQ(events[0].y, 3);
}

// The screenshot option stands before the script on the command line, so the order at frame 20
// cannot come from the order of the arguments.
TEST(RunScript, ScriptFileMergesWithScreenshots) {
  testing_support::FakePlatform fake;
  std::string file = fake.WriteSaveFile("demo.script", "20 tap 1 1\n5 screenshot a.png\n");
  RunOptions o;
  auto r = Parse({"--screenshot", "20:b.png", "--script", file.c_str()}, o);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(o.script.size(), 3u);
  EXPECT_EQ(o.script[0].text, "a.png");
  EXPECT_EQ(o.script[1].kind, ScriptEvent::Kind::Tap);  // the script's line first at equal frames
  EXPECT_EQ(o.script[2].text, "b.png");

  std::string bad = fake.WriteSaveFile("bad.script", "1 quit\n2 jump\n");
  RunOptions failing;
  auto e = Parse({"--script", bad.c_str()}, failing);
  // An error inside a script passes through with the script's path and line, without the "cannot
  // read script" text used when the file itself cannot be read.
  EXPECT_EQ(e.error, bad + ":2: unknown command 'jump'");
}

TEST(RunScript, KeyNames) {
  using namespace platform::key;
  EXPECT_EQ(platform::KeyCodeByName("menu"), Menu);
  EXPECT_EQ(platform::KeyCodeByName("home"), Home);
  EXPECT_EQ(platform::KeyCodeByName("left"), Left);
  EXPECT_EQ(platform::KeyCodeByName("down"), Down);
  EXPECT_EQ(platform::KeyCodeByName("enter"), Enter);
  // Names are matched in lower case as written, and an unknown name gives -1.
  EXPECT_EQ(platform::KeyCodeByName("Back"), -1);
}

}  // namespace
