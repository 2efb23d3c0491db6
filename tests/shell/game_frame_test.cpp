/*
 * Steps the real game frame by frame on a fake platform and checks what a frame does when the game
 * is paused, idle, quitting or back from the background. Most tests share a fixture that registers
 * scripted states with the game's controller; they start a state by name, play some seconds and
 * compare counters, clocks or recorded draws. The last test needs its own window size for each
 * case, so it builds a platform and game itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/system.h"
#include "graphics/sprite.h"
#include "graphics/sprite_texture_manager.h"
#include "shell/game.h"
#include "shell/game_state_controller.h"
#include "support/fake_platform.h"

namespace {

using Quorvane::g_System;
using testing_support::FakePlatform;

// The counters tell whether a frame reached the state. Quitting from inside Update lets a test see
// whether the rest of that frame still runs.
struct ScriptedState : IGameState {
  void Update() override {
    ++updates;
    if (quitOnUpdate) g_System.Quit();
  }
  void Draw() override { ++draws; }
  void Start() override {}
  void End(const char*) override {}
  bool IsDone() override { return done; }
  int updates = 0, draws = 0;
  bool quitOnUpdate = false, done = false;
};

class GameFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The veil and the quad of DrawingState are both drawn with this image.
    platform.AddImage("white.png", 4, 4, platform::PixelFormat::RGB888);
    game.Initialize(CGame::kEngineTestState);
    platform.App().RunScene(game);
    // "map" is the game's own park, "mainmenu" the real title screen and "race" the real race;
    // the scripted state is one the game does not route.
    CGameStateController::Get()->RegisterState(&race, "scripted");
    CGameStateController::Get()->RegisterState(&unrouted, "unrouted");
  }
  void TearDown() override { game.Shut(); }

  // Seconds of frames of 1/60 s.
  void Play(double seconds) { platform.Step(int(seconds * 60 + 0.5)); }

  // The states are destroyed before the game, as members go in reverse order. That is fine only
  // because TearDown has already shut the game while they still existed.
  FakePlatform platform;
  CGame game;
  ScriptedState race, unrouted;
};

TEST_F(GameFrameTest, FrameThatQuitsRunsEveryStepAndIsTheLast) {
  CGameStateController::Get()->Start("scripted");
  platform.Step(3);
  race.quitOnUpdate = true;
  const int drawsBefore = race.draws;
  const double realBefore = g_System.GetRealTime();
  // Five frames are asked for and one runs: Step returns the number of frames played.
  EXPECT_EQ(platform.Step(5), 1);
  EXPECT_EQ(platform.App().EndRequests(), 1);
  EXPECT_EQ(race.draws, drawsBefore + 1);         // the quitting frame is still drawn
  EXPECT_GT(g_System.GetRealTime(), realBefore);  // and its clock step still taken
}

TEST_F(GameFrameTest, IdlePauseComesAfter180SecondsInTheParkOnly) {
  CGameStateController::Get()->Start("mainmenu");
  Play(200);
  EXPECT_FALSE(game.IsPaused());
  EXPECT_EQ(game.GetIdleTime(), 0.f);

  CGameStateController::Get()->Start("map");
  // The 200 seconds on the title screen left the idle time at 0, so the count starts here: 179 s
  // stays below the limit, and 2 more make 181.
  Play(179);
  EXPECT_FALSE(game.IsPaused());
  Play(2);
  EXPECT_TRUE(game.IsPaused());
  EXPECT_FLOAT_EQ(game.GetVeilAlpha(), 0.85f);
  EXPECT_GT(game.GetIdleTime(), 180.f);  // the pause does not reset it
}

TEST_F(GameFrameTest, HeldTouchKeepsTheParkAwake) {
  CGameStateController::Get()->Start("map");
  platform.Touch(platform::TouchPhase::Began, 1, 100, 100);
  Play(200);
  EXPECT_FALSE(game.IsPaused());
  EXPECT_EQ(game.GetIdleTime(), 0.f);
  platform.Touch(platform::TouchPhase::Ended, 1, 100, 100);
  // Idle time starts from the lift of the finger, so the 200 held seconds count for nothing and a
  // full 181 are needed.
  Play(181);
  EXPECT_TRUE(game.IsPaused());
}

TEST_F(GameFrameTest, TouchZeroResumes) {
  CGameStateController::Get()->Start("map");
  Play(181);
  ASSERT_TRUE(game.IsPaused());
  platform.Touch(platform::TouchPhase::Began, 1, 10, 10);  // any finger but the first does nothing
  platform.Step(1);
  EXPECT_TRUE(game.IsPaused());
  platform.Touch(platform::TouchPhase::Began, 0, 640, 360);
  platform.Step(1);
  EXPECT_FALSE(game.IsPaused());
  // Left above 180, the idle time would call for another pause at once.
  EXPECT_EQ(game.GetIdleTime(), 0.f);
}

TEST_F(GameFrameTest, PauseStopsGameTimeButNotRealTime) {
  CGameStateController::Get()->Start("mainmenu");
  Play(1);
  game.Pause(1.f);
  const double game0 = g_System.GetGameTime(), real0 = g_System.GetRealTime();
  Play(2);
  EXPECT_DOUBLE_EQ(g_System.GetGameTime(), game0);
  // The tolerance of 0.05 s is three frames of 1/60 s.
  EXPECT_NEAR(g_System.GetRealTime() - real0, 2.0, 0.05);
  EXPECT_EQ(g_System.GetGameStep(), 0.f);
  game.Resume();
  Play(1);
  EXPECT_NEAR(g_System.GetGameTime() - game0, 1.0, 0.05);
}

TEST_F(GameFrameTest, PausedFrameDrawsTheVeilOverTheState) {
  CGameStateController::Get()->Start("map");
  game.Pause(0.85f);
  platform.Step(1);
  const auto& frame = platform.Renderer().Frames().back();
  ASSERT_GE(frame.size(), 2u);
  bool veil = false, label = false;
  for (const auto& record : frame) {
    // An alpha of 0.85 is 0.85 * 255 = 216.75, so 217 when rounded and 216 when cut; the tolerance
    // takes both.
    if (record.TexturePath() == "white.png" && !record.vertices.empty() &&
        std::abs(record.vertices[0].color.a - 217) <= 1 && record.vertices[0].color.r == 0)
      veil = true;
    // Records are in drawing order, so the label takes the value veil has by then: a label drawn
    // before the veil leaves this false.
    if (record.kind == testing_support::DrawRecord::Kind::Text && record.text.text == "PAUSE") label = veil;
  }
  EXPECT_TRUE(veil);
  EXPECT_TRUE(label);  // the label lies above the veil
}

// A state that draws one white quad a frame, so that its drawing can be told from the veil's.
struct DrawingState : ScriptedState {
  // The base call keeps the draw count going; the sprite is null until the test sets it.
  void Draw() override {
    ScriptedState::Draw();
    if (sprite) sprite->Draw();
  }
  std::unique_ptr<Quorvane::CSprite> sprite;
};

// The scene is a member because a local of the test body would be gone before TearDown shuts the
// game.
class PausedSceneTest : public GameFrameTest {
 protected:
  DrawingState scene;  // registered with the controller until the game shuts
};

TEST_F(PausedSceneTest, IsDrawnOnceAndNotUpdatedUntilTheResume) {
  Quorvane::SSpriteData data;
  g_System.GetSpriteTextureManager()->GetSpriteData("white.png", data);
  scene.sprite = std::make_unique<Quorvane::CSprite>();
  scene.sprite->SetData(data);
  scene.sprite->SetAutoSize(true);
  CGameStateController::Get()->RegisterState(&scene, "drawing");
  CGameStateController::Get()->Start("drawing");
  platform.Step(2);
  // A copy, since the paused frames that follow are added to the same list.
  const auto live = platform.Renderer().Frames().back();
  ASSERT_FALSE(live.empty());
  const int updates = scene.updates, draws = scene.draws;

  game.Pause(0.85f);
  platform.Step(5);
  EXPECT_EQ(scene.updates, updates);
  // One Draw serves all five paused frames, so the quads found in the last of them come from a
  // kept picture, not from the state.
  EXPECT_EQ(scene.draws, draws + 1);
  // Every paused frame still shows the scene as it stood, under the veil and its label.
  const auto& paused = platform.Renderer().Frames().back();
  // The two extra records are the veil and the label. The scene's records come first, which lets
  // the loop compare by equal index.
  ASSERT_GE(paused.size(), live.size() + 2);
  for (size_t i = 0; i < live.size(); ++i) {
    EXPECT_EQ(paused[i].TexturePath(), live[i].TexturePath());
    ASSERT_EQ(paused[i].vertices.size(), live[i].vertices.size());
    for (size_t v = 0; v < live[i].vertices.size(); ++v)
      EXPECT_EQ(paused[i].vertices[v].x, live[i].vertices[v].x);
  }

  game.Resume();
  platform.Step(2);
  EXPECT_EQ(scene.updates, updates + 2);
  // One draw from the pause and two from the resumed frames make three.
  EXPECT_EQ(scene.draws, draws + 3);
}

TEST_F(GameFrameTest, DoneStateWithoutRoutingLeavesNoCurrentState) {
  CGameStateController::Get()->Start("unrouted");
  unrouted.done = true;
  platform.Step(2);
  EXPECT_EQ(CGameStateController::Get()->GetCurrentState(), nullptr);
  const int draws = unrouted.draws;
  // Frames must go on running with no current state, and the finished one must not be drawn again.
  platform.Step(2);
  EXPECT_EQ(unrouted.draws, draws);
}

TEST_F(GameFrameTest, BackgroundGapIsNotAFrameStep) {
  CGameStateController::Get()->Start("map");
  platform.Step(1);
  game.OnDevicePause();
  g_System.HandlePause();
  // One hour in nanoseconds, 3.6e12, is too big for 32 bits, hence the cast before multiplying.
  platform.AdvanceMonotonic(int64_t(3600) * 1'000'000'000);
  g_System.HandleResume();
  game.OnDeviceResume();
  platform.Step(1);
  EXPECT_LT(g_System.GetFrameStep(), 0.1f);
  EXPECT_LT(game.GetIdleTime(), 1.f);
}

TEST(GameRenderTest, TallScreensNarrowTheEnginesNodes) {
  struct Case {
    platform::Size window;
    float xScale;
  } cases[] = {{{2340, 1080}, 0.925f}, {{1280, 720}, 1.f}, {{1024, 768}, 1.f}};
  for (const Case& c : cases) {
    struct RecordingNode : platform::INode {
      // The first element of the parent matrix is the horizontal scale. A node that is never
      // rendered keeps 0, which fails every case.
      void Render(platform::IRenderer&, const platform::Mat4& parent) override { xScale = parent.m[0]; }
      float xScale = 0;
    } node;
    FakePlatform platform;
    platform.App().SetWindowSize(c.window);
    CGame game;
    game.Initialize(CGame::kEngineTestState);
    platform.App().RunScene(game);
    platform.App().AddNode(node);
    platform.Step(1);
    EXPECT_FLOAT_EQ(node.xScale, c.xScale)
        << c.window.w << " x " << c.window.h << ": the engine's nodes should be scaled by " << c.xScale
        << " across, to stay between the side bars of tall screens";
    // The node is local to this pass of the loop, so it has to leave the app before it goes out of
    // scope.
    platform.App().RemoveNode(node);
    game.Shut();
  }
}

}  // namespace
