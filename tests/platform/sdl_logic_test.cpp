// The SDL-free parts of the desktop engine: touch ids, keys and wheel, the script's frames,
// repeat splitting, pixel operations and the shaping script.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/common/desktop_keys.h"
#include "platform/common/pixel_ops.h"
#include "platform/common/repeat_split.h"
#include "platform/common/run_options.h"
#include "platform/common/script_player.h"
#include "platform/common/text_script.h"
#include "platform/common/touch_tracker.h"

namespace platform {
namespace {

// Ids are small slots, separate from the numbers the sources use. Fingers 1001 and 1002 get 0 and
// 1 and the mouse gets 2; once 1001 ends, slot 0 is the lowest free one and goes to 1003. Moving
// or ending a touch that was never begun gives -1.
TEST(TouchTracker, HandsOutTheLowestFreeIdAndReusesIt) {
  TouchTracker t;
  EXPECT_EQ(t.Begin(TouchSource::Finger, 1001, {}), 0);
  EXPECT_EQ(t.Begin(TouchSource::Finger, 1002, {}), 1);
  // The mouse is not id 0 while a finger holds it.
  EXPECT_EQ(t.Begin(TouchSource::Mouse, 0, {}), 2);
  EXPECT_EQ(t.End(TouchSource::Finger, 1001, {}), 0);
  EXPECT_EQ(t.Begin(TouchSource::Finger, 1003, {}), 0);
  // Sources of different kinds never share an entry, even with equal numbers.
  EXPECT_EQ(t.Begin(TouchSource::Script, 1002, {}), 3);
  // Finger 1002 still has id 1, although a script touch with the same number now holds id 3.
  EXPECT_EQ(t.Move(TouchSource::Finger, 1002, {5, 6}), 1);
  EXPECT_EQ(t.Move(TouchSource::Finger, 999, {}), -1);
  EXPECT_EQ(t.End(TouchSource::Finger, 999, {}), -1);
}

TEST(TouchTracker, ALostUpKeepsTheIdAndCancelReportsEveryTouch) {
  TouchTracker t;
  EXPECT_EQ(t.Begin(TouchSource::Mouse, 0, {1, 1}), 0);
  // The mouse goes down again without an up in between. It keeps id 0 instead of taking a second
  // one, and its location is replaced, which is why the cancel below reports x as 2 and not 1.
  EXPECT_EQ(t.Begin(TouchSource::Mouse, 0, {2, 2}), 0);
  EXPECT_EQ(t.Begin(TouchSource::Finger, 7, {3, 3}), 1);
  std::vector<Touch> cancelled = t.CancelAll();
  ASSERT_EQ(cancelled.size(), 2u);
  EXPECT_EQ(cancelled[0].id, 0);
  EXPECT_EQ(cancelled[0].location.x, 2);
  EXPECT_EQ(cancelled[1].id, 1);
  EXPECT_TRUE(t.Empty());
  // Cancelling frees the ids as well, so numbering starts at 0 again.
  EXPECT_EQ(t.Begin(TouchSource::Finger, 8, {}), 0);
}

TEST(DesktopKeys, MapsTheTableAndNothingElse) {
  // A result of 0 means the engine has no key for this code. SDL marks keys without a character by
  // setting bit 30 on their scan code; F11 has scan code 68, which without that bit is the letter
  // 'D', so the whole code must be compared.
  const std::pair<int32_t, int> cases[] = {
      {sdlkey::Escape, key::Back},
      {sdlkey::AcBack, key::Back},
      {sdlkey::Backspace, key::Backspace},
      {sdlkey::Tab, key::Tab},
      {sdlkey::Return, key::Enter},
      {sdlkey::KeypadEnter, key::Enter},
      {sdlkey::Menu, key::Menu},
      {sdlkey::Application, key::Menu},
      {sdlkey::F1, key::Menu},
      {sdlkey::Home, key::Home},
      {sdlkey::Left, key::Left},
      {sdlkey::Right, key::Right},
      {sdlkey::Up, key::Up},
      {sdlkey::Down, key::Down},
      {sdlkey::F11, key::F11},
      {sdlkey::Delete, key::Delete},
      {'s', key::LetterS},
      {'i', key::LetterI},
      {'r', key::LetterR},
      {'S', 0},  // the key codes are lower case whatever the shift
      {'a', 0},
      {' ', 0},
      {68, 0},  // 'D', not F11 without the mask
  };
  for (auto [sdl, code] : cases) EXPECT_EQ(EngineKeyFromSdl(sdl), code) << sdl;
}

// Without the flag the wheel's sign is turned round, 1 becoming -1; with it the value passes
// through unchanged.
TEST(DesktopKeys, WheelUpScrollsNegativeSoThatTheGameZoomsIn) {
  EXPECT_EQ(ScrollFromWheel(1, false), -1);
  EXPECT_EQ(ScrollFromWheel(-2, false), 2);
  EXPECT_EQ(ScrollFromWheel(1, true), 1);
  EXPECT_EQ(ScrollFromWheel(-3, true), -3);
}

// Sets just the frame and the kind; a test adds the coordinates, key code or touch id that its
// event needs.
ScriptEvent Event(int64_t frame, ScriptEvent::Kind kind) {
  ScriptEvent e;
  e.frame = frame;
  e.kind = kind;
  return e;
}

TEST(ScriptPlayer, TapsAndKeysEndOneFrameLaterInScriptOrder) {
  using K = ScriptAction::Kind;
  ScriptEvent tap = Event(5, ScriptEvent::Kind::Tap);
  tap.x = 10, tap.y = 20;
  ScriptEvent key = Event(5, ScriptEvent::Kind::Key);
  key.keyCode = key::Back;
  ScriptEvent down = Event(6, ScriptEvent::Kind::Down);
  down.id = 3;
  // The screenshot for frame 0 is handed over last, yet must come out first, so the player may not
  // rely on its caller having sorted the events.
  ScriptPlayer player({tap, key, down, Event(0, ScriptEvent::Kind::Screenshot)});

  std::vector<ScriptAction> first = player.Due(1);
  ASSERT_EQ(first.size(), 1u);  // frame 0 is due at the first frame
  EXPECT_EQ(first[0].kind, K::Screenshot);
  std::vector<ScriptAction> at5 = player.Due(5);
  ASSERT_EQ(at5.size(), 2u);
  EXPECT_EQ(at5[0].kind, K::TouchDown);
  // The flag separates a tap from a touch that the script itself presses and releases; the plain
  // down at frame 6 must not carry it.
  EXPECT_TRUE(at5[0].tap);
  EXPECT_EQ(at5[1].kind, K::KeyDown);
  std::vector<ScriptAction> at6 = player.Due(6);
  // The releases left over from frame 5 come before frame 6's own event: touch up, key up, then
  // the new touch down. The up repeats the tap's position, 10, 20.
  ASSERT_EQ(at6.size(), 3u);
  EXPECT_EQ(at6[0].kind, K::TouchUp);
  EXPECT_EQ(at6[0].x, 10);
  EXPECT_EQ(at6[0].y, 20);
  EXPECT_EQ(at6[1].kind, K::KeyUp);
  EXPECT_EQ(at6[1].keyCode, key::Back);
  EXPECT_EQ(at6[2].kind, K::TouchDown);
  EXPECT_FALSE(at6[2].tap);
  EXPECT_EQ(at6[2].id, 3);
  // Done means that no events or releases are left to play. Touch 3 is still down, as the script
  // never lifts it.
  EXPECT_TRUE(player.Done());
  EXPECT_TRUE(player.Due(100).empty());
}

// The game's side of a script, as a table: which events have come and where the nodes are.
class FakeProbe : public IScriptProbe {
 public:
  // Notes each question, with "!" added when the player says it asks for the first time, so that a
  // test can check how often and in what way it asked. "dialog" follows the switch below, "state"
  // holds for "map" alone, and other events are unknown, which makes a script fail.
  Answer Holds(const std::string& event, const std::string& argument, bool first) override {
    asked.push_back(event + (first ? "!" : ""));
    if (event == "dialog") return dialog ? Answer::Yes : Answer::No;
    if (event == "state") return argument == "map" ? Answer::Yes : Answer::No;
    return Answer::Unknown;
  }
  Answer FindNode(const std::string& path, Box& box) override {
    if (path != "hud/bt_shop") return Answer::Unknown;
    // The centre of this box is 110, 55, the position the tap and drag tests expect. The box is
    // filled in even when the node is hidden, so the answer and not the box tells whether it can
    // be tapped.
    box = {100, 50, 20, 10};
    return shopShown ? Answer::Yes : Answer::No;
  }
  bool dialog = false, shopShown = true;
  std::vector<std::string> asked;
};

// A parse error is reported here, but the test goes on with the events it got. The name "s" stands
// in for the file name in error texts.
std::vector<ScriptEvent> Parsed(const std::string& text) {
  std::vector<ScriptEvent> events;
  const ParseResult parsed = ParseScript(text, "s", events);
  EXPECT_TRUE(parsed.ok) << parsed.error;
  return events;
}

// These lines have no frame numbers: each starts once the one before it is finished. The wait is
// answered at frame 3 and the tap goes down in that same frame; it lifts at 4, the key is pressed
// at 5 and released at 6, and the screenshot follows at 7.
TEST(ScriptPlayer, LinesInTurnWaitForTheGameAndTapNodesAtTheirCentre) {
  using K = ScriptAction::Kind;
  ScriptPlayer player(Parsed("wait dialog\ntap #hud/bt_shop\nkey back\nscreenshot a.png\n"));
  FakeProbe probe;
  // While the dialog is missing, each frame asks once and yields no action, so the tap behind the
  // wait stays back.
  EXPECT_TRUE(player.Due(1, &probe).empty());
  EXPECT_TRUE(player.Due(2, &probe).empty());
  EXPECT_EQ(probe.asked, (std::vector<std::string>{"dialog!", "dialog"})) << "first only on the first ask";
  probe.dialog = true;
  std::vector<ScriptAction> at3 = player.Due(3, &probe);
  ASSERT_EQ(at3.size(), 1u);
  EXPECT_EQ(at3[0].kind, K::TouchDown);
  // The middle of the node's box: 100 + 20 / 2 across and, below, 50 + 10 / 2 down.
  EXPECT_EQ(at3[0].x, 110);
  EXPECT_EQ(at3[0].y, 55);
  std::vector<ScriptAction> at4 = player.Due(4, &probe);
  ASSERT_EQ(at4.size(), 1u);
  EXPECT_EQ(at4[0].kind, K::TouchUp) << "the key waits for the tap to end";
  std::vector<ScriptAction> at5 = player.Due(5, &probe);
  ASSERT_EQ(at5.size(), 1u);
  EXPECT_EQ(at5[0].kind, K::KeyDown);
  EXPECT_EQ(player.Due(6, &probe).size(), 1u);  // the key's release
  std::vector<ScriptAction> at7 = player.Due(7, &probe);
  ASSERT_EQ(at7.size(), 1u);
  EXPECT_EQ(at7[0].kind, K::Screenshot);
  EXPECT_TRUE(player.Done());
  EXPECT_TRUE(player.Failure().empty());
}

// A numbered line is tied to its frame and not to the line before it: nothing happens at frame 3,
// the node is looked up and pressed at 4, and the release follows at 5.
TEST(ScriptPlayer, ANumberedTapOfANodeTapsItsCentreAtItsFrame) {
  ScriptPlayer player(Parsed("4 tap #hud/bt_shop\n"));
  FakeProbe probe;
  EXPECT_TRUE(player.Due(3, &probe).empty());
  std::vector<ScriptAction> at4 = player.Due(4, &probe);
  ASSERT_EQ(at4.size(), 1u);
  EXPECT_EQ(at4[0].kind, ScriptAction::Kind::TouchDown);
  EXPECT_EQ(at4[0].x, 110);
  EXPECT_EQ(player.Due(5, &probe).size(), 1u);
  EXPECT_TRUE(player.Done());
}

TEST(ScriptPlayer, ADragMovesInStepsFromTheNodeToItsEnd) {
  ScriptPlayer player(Parsed("drag #hud/bt_shop 210 155\n"));
  FakeProbe probe;
  std::vector<ScriptAction> all;
  for (int64_t frame = 1; frame <= ScriptPlayer::kDragFrames + 3; ++frame)
    for (const ScriptAction& a : player.Due(frame, &probe)) all.push_back(a);
  // One down, kDragFrames moves and one up.
  ASSERT_EQ(all.size(), size_t(ScriptPlayer::kDragFrames + 2));
  EXPECT_EQ(all.front().kind, ScriptAction::Kind::TouchDown);
  EXPECT_EQ(all.front().x, 110);
  EXPECT_EQ(all[ScriptPlayer::kDragFrames / 2].kind, ScriptAction::Kind::TouchMove);
  // Halfway through the steps the touch is halfway along: 110 + (210 - 110) / 2 = 160.
  EXPECT_EQ(all[ScriptPlayer::kDragFrames / 2].x, 160);
  EXPECT_EQ(all.back().kind, ScriptAction::Kind::TouchUp);
  EXPECT_EQ(all.back().x, 210);
  EXPECT_EQ(all.back().y, 155);
  EXPECT_TRUE(all.front().tap) << "a drag is the mouse's";
}

// A script that cannot go on stops with the line that failed and why.
TEST(ScriptPlayer, FailuresNameTheLine) {
  struct Case {
    const char* script;
    bool dialog, shopShown;
    // How many frames to play. It has to outlast the time-out of the case, hence 200 for a wait of
    // 2 s and 2000 for the default of 30 s.
    int64_t frames;
    const char* failure;
  } cases[] = {
      {"wait state map\n\nwait weather sunny\n", false, true, 2, "line 3: unknown event 'weather sunny'"},
      {"# a comment\nwait dialog 2s\n", false, true, 200, "line 2: 'dialog' did not come within 2 s"},
      {"check dialog\n", false, true, 2, "line 1: the check 'dialog' failed"},
      {"tap #hud/nothing\n", false, true, 400, "line 1: no node '#hud/nothing'"},
      {"3 tap #hud/bt_shop\n", false, false, 5, "line 1: the node '#hud/bt_shop' is not on screen"},
      {"tap #hud/bt_shop\n", false, false, 2000, "line 1: the node '#hud/bt_shop' was not shown within 30 s"},
  };
  for (const Case& c : cases) {
    ScriptPlayer player(Parsed(c.script));
    FakeProbe probe;
    probe.dialog = c.dialog, probe.shopShown = c.shopShown;
    // The actions are ignored. Some cases fail before their last frame, so the player must bear
    // further calls and keep its failure text.
    for (int64_t frame = 1; frame <= c.frames; ++frame) player.Due(frame, &probe);
    EXPECT_EQ(player.Failure(), c.failure) << c.script;
  }
  // Without a game to ask, a wait cannot be answered.
  ScriptPlayer alone(Parsed("wait dialog\n"));
  alone.Due(1);
  EXPECT_EQ(alone.Failure(), "line 1: unknown event 'dialog'");
}

TEST(RunScript, LinesInTurnAndTheirErrors) {
  std::vector<ScriptEvent> events =
      Parsed("10 tap 1 2\nwait quest quest_pen 90s\ntap #hud/sidemenu/bt_shop\nwait quest quest_stats\n");
  ASSERT_EQ(events.size(), 4u);  // the lines in turn keep their order before the numbered ones
  EXPECT_EQ(events[2].argument, "quest_stats") << "a name ending in s is no time-out";
  // No time-out was written, so the default of 30 seconds applies; "90s" in the first wait is
  // digits followed by s and is read as one.
  EXPECT_EQ(events[2].timeout, 30);
  // Drops the second wait, so that the numbered tap moves from index 3 to index 2 for the checks
  // below.
  events.erase(events.begin() + 2);
  EXPECT_TRUE(events[0].inTurn);
  // The line number is the one in the script, counted from 1, and survives the reordering that put
  // this event first.
  EXPECT_EQ(events[0].line, 2);
  EXPECT_EQ(events[0].text, "quest");
  EXPECT_EQ(events[0].argument, "quest_pen");
  EXPECT_EQ(events[0].timeout, 90);
  EXPECT_EQ(events[1].node, "hud/sidemenu/bt_shop");
  EXPECT_FALSE(events[2].inTurn);
  // A "#" directly followed by a name is a node, but "# " starts a comment, so "tap # comment" is
  // a tap without arguments. A time-out of 0 is refused, and so is a wait with a frame number.
  const std::pair<const char*, const char*> bad[] = {
      {"5 wait dialog\n", "s:1: 'wait' of this form takes no frame number: it is played in turn"},
      {"wait\n", "s:1: 'wait' takes EVENT [ARGUMENT] [SECONDSs]"},
      {"wait day 0s\n", "s:1: bad time-out '0s'"},
      {"tap # comment\n", "s:1: 'tap' takes X Y"},
      {"tap 5\n", "s:1: 'tap' takes X Y or #NODE/PATH"},
      {"drag 1 2 3\n", "s:1: 'drag' takes X Y TO_X TO_Y or #NODE TO_X TO_Y"},
      {"check\n", "s:1: 'check' takes EVENT [ARGUMENT]"},
  };
  for (const auto& [text, error] : bad) {
    std::vector<ScriptEvent> none;
    EXPECT_EQ(ParseScript(text, "s", none).error, error) << text;
  }
}

// All corners share one colour, so any vertex made by cutting must have it too; the tests look at
// the green value of 128.
ClipVertex V(float x, float y, float u, float v) {
  return {x, y, u, v, 255, 128, 0, 255};
}

// Adds up half the absolute cross product of each three vertices, so the winding does not matter.
// Overlapping pieces count twice and gaps are missed out, which lets a comparison with the
// expected area reveal either.
double Area(const std::vector<ClipVertex>& tris) {
  double a = 0;
  // Written as i + 2 < size so that an empty list does not wrap round below zero.
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const ClipVertex &p = tris[i], &q = tris[i + 1], &r = tris[i + 2];
    a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
  }
  return a;
}

TEST(RepeatSplit, CutsIntoCellsWithCoordinatesInsideTheUnitSquare) {
  // A 400 x 200 triangle spanning four cells across and two down.
  const ClipVertex tri[3] = {V(0, 0, 0, 0), V(400, 0, 4, 0), V(0, 200, 0, 2)};
  std::vector<ClipVertex> out;
  ASSERT_TRUE(SplitRepeating(tri, 1000, 1000, true, true, out));
  // The view of 1000 x 1000 contains the whole triangle, so nothing is clipped and the pieces must
  // add up to its 40000 square pixels.
  EXPECT_NEAR(Area(out), 400 * 200 / 2, 0.5);
  for (const ClipVertex& v : out) {
    EXPECT_GE(v.u, -1e-4f);
    EXPECT_LE(v.u, 1 + 1e-4f);
    EXPECT_GE(v.v, -1e-4f);
    EXPECT_LE(v.v, 1 + 1e-4f);
    EXPECT_EQ(v.g, 128);
  }
  // Each piece keeps the affine map, shifted into its cell: u runs 1 per 100 pixels.
  for (size_t i = 0; i + 2 < out.size(); i += 3) {
    // The centre of a piece lies inside its cell, whereas its corners may lie on a cell's edge,
    // where u could rightly be 0 or 1. For a centre at x = 250 the check expects 2.5 - 2 = 0.5.
    const float cx = (out[i].x + out[i + 1].x + out[i + 2].x) / 3,
                cu = (out[i].u + out[i + 1].u + out[i + 2].u) / 3;
    const float cy = (out[i].y + out[i + 1].y + out[i + 2].y) / 3,
                cv = (out[i].v + out[i + 1].v + out[i + 2].v) / 3;
    EXPECT_NEAR(cu, cx / 100 - std::floor(cx / 100), 1e-3);
    EXPECT_NEAR(cv, cy / 100 - std::floor(cy / 100), 1e-3);
  }
}

TEST(RepeatSplit, KeepsOnlyTheVisiblePartAndRefusesTooManyCells) {
  // A ground 31 screens wide; only one screen is visible.
  const ClipVertex huge[3] = {V(-15000, -15000, -150, -150), V(16000, -15000, 160, -150),
                              V(-15000, 16000, -150, 160)};
  std::vector<ClipVertex> out;
  ASSERT_TRUE(SplitRepeating(huge, 400, 200, true, true, out));
  // The long side of the triangle runs along x + y = 1000, and the far corner of the view, 400,
  // 200, adds up to 600. The view is thus wholly covered, and its full 80000 square pixels must
  // remain after clipping.
  EXPECT_NEAR(Area(out), 400 * 200, 1);
  // 100 pixels per cell: 4 x 2 cells, two triangles each.
  EXPECT_EQ(out.size(), 4u * 2 * 2 * 3);

  out.clear();
  // 1000 repeats across 400 pixels in both directions is far more than the 4096 cells allowed by
  // the last argument. The split must then return false and leave the output empty, not half
  // filled.
  const ClipVertex dense[3] = {V(0, 0, 0, 0), V(400, 0, 1000, 0), V(0, 400, 0, 1000)};
  EXPECT_FALSE(SplitRepeating(dense, 400, 400, true, true, out, 4096));
  EXPECT_TRUE(out.empty());

  // Off screen: nothing, and no failure.
  const ClipVertex away[3] = {V(-50, 0, 0, 0), V(-10, 0, 3, 0), V(-50, 40, 0, 3)};
  // True with an empty output means there is nothing to draw, which a caller can tell from a
  // refusal.
  EXPECT_TRUE(SplitRepeating(away, 400, 400, true, true, out));
  EXPECT_TRUE(out.empty());
}

// Here v runs from -1 to 2 and its repeat flag is off, so the values must come through unshifted,
// beyond the unit range. Only u is cut into cells.
TEST(RepeatSplit, AnAxisThatDoesNotRepeatIsNotCut) {
  const ClipVertex tri[3] = {V(0, 0, 0, -1), V(300, 0, 3, -1), V(0, 100, 0, 2)};
  std::vector<ClipVertex> out;
  ASSERT_TRUE(SplitRepeating(tri, 1000, 1000, true, false, out));
  // Both start outside the range of v, on the wrong side, so the first vertex replaces them.
  float minV = 10, maxV = -10;
  for (const ClipVertex& v : out) minV = std::min(minV, v.v), maxV = std::max(maxV, v.v);
  EXPECT_NEAR(minV, -1, 1e-4);
  EXPECT_GT(maxV, 1.5f);
}

TEST(PixelOps, AlphaTestDropsTexelsAtOrBelowTheThreshold) {
  uint8_t px[4][4] = {{10, 20, 30, 127}, {10, 20, 30, 128}, {1, 2, 3, 0}, {9, 9, 9, 255}};
  // The threshold 0.5 corresponds to 127.5 of 255, so alpha 127 is dropped and 128 stays. A
  // dropped texel loses its colour as well as its alpha. The 8 is the length of a row in bytes,
  // two texels of four.
  ThresholdAlpha(&px[0][0], 2, 2, 8, 0.5f);
  const uint8_t expected[4][4] = {{0, 0, 0, 0}, {10, 20, 30, 128}, {0, 0, 0, 0}, {9, 9, 9, 255}};
  for (int i = 0; i < 4; ++i)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(px[i][c], expected[i][c]) << i << "," << c;
}

TEST(PixelOps, MergesTheAlphaPicturesRedNearestAndFlipsRows) {
  // Colour 4 x 2, alpha 2 x 1: each alpha texel covers two colour texels.
  std::vector<uint8_t> colour(4 * 2 * 4, 50);
  const uint8_t alpha[2 * 4] = {200, 0, 0, 255, 7, 0, 0, 255};
  // Rows are 16 and 8 bytes long. Colour columns 0 and 1 take the first alpha texel and columns 2
  // and 3 the second, and both colour rows use the single alpha row. The value comes from the red
  // byte, 200 or 7; the alpha picture's own alpha of 255 is not used.
  MergeAlphaFromRed(colour.data(), 4, 2, 16, alpha, 2, 1, 8);
  const uint8_t want[4] = {200, 200, 7, 7};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(colour[y * 16 + x * 4 + 3], want[x]);
      // Merging may change the alpha byte alone; the colour keeps its 50.
      EXPECT_EQ(colour[y * 16 + x * 4], 50);
    }

  uint8_t rows[3][2] = {{1, 1}, {2, 2}, {3, 3}};
  // Three rows of two bytes: the outer rows change places and, the count being odd, the middle one
  // stays put.
  FlipRows(&rows[0][0], 3, 2);
  EXPECT_EQ(rows[0][0], 3);
  EXPECT_EQ(rows[1][0], 2);
  EXPECT_EQ(rows[2][1], 1);
}

// Latin is the answer for whatever is neither Devanagari nor Thai, including empty text, Cyrillic
// and bytes that are not valid UTF-8. Leading Latin letters do not settle it: "Level 3:" is passed
// over until the first Thai letter is found.
TEST(TextScript, PicksTheScriptFromTheFirstDevanagariOrThaiCodePoint) {
  EXPECT_STREQ(ScriptTagFor(""), "Latn");
  EXPECT_STREQ(ScriptTagFor("Zoo 42"), "Latn");
  EXPECT_STREQ(ScriptTagFor("Привет"), "Latn");
  EXPECT_STREQ(ScriptTagFor("नमस्ते"), "Deva");
  EXPECT_STREQ(ScriptTagFor("Level 3: สวนสัตว์"), "Thai");
  EXPECT_STREQ(ScriptTagFor("\xff\xfe"), "Latn");
}

}  // namespace
}  // namespace platform
