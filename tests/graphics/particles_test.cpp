// The particle system, the circle spray built on it and the debug drawer, on the fake engine at
// 800 x 480: the examples of their lifetimes, fades and budgets.
#include "graphics/particles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "base/system.h"
#include "graphics/debug_draw.h"
#include "graphics/fx_circle_spray.h"
#include "graphics/system_services.h"
#include "support/fake_platform.h"
#include "support/framework_guard.h"

namespace {

using NParticles::CElement;

// The window gets its size before the system starts, and one update runs ahead of the tests' own
// steps. The fixed seed makes the drand48 family give the same sequence in each run.
class ParticlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Fake.App().SetWindowSize({800, 480});
    ASSERT_EQ(Quorvane::InitializeSystem(), 0);
    Quorvane::g_System.Update();
    m_Fake.AddImage("ui/fx_money_trail.png", 32, 32);
    srand48(7);
  }
  void TearDown() override { testing_support::ShutFramework(); }

  // One frame of the clock at the given step.
  void Step(double dt) {
    m_Fake.Step(1, dt);
    Quorvane::g_System.Update();
  }

  // BeginFrame opens a fresh frame, so the count covers only what the given function draws. The
  // tests read it as one record per particle.
  size_t Drawn(const std::function<void()>& draw) {
    m_Fake.Renderer().BeginFrame();
    Quorvane::g_System.SetRenderer(&m_Fake.Renderer());
    draw();
    return m_Fake.Renderer().Current().size();
  }

  testing_support::FakePlatform m_Fake;
};

// Revives every element once, for one second, in the middle of the screen.
class COnceEmitter : public NParticles::IEmitter {
 public:
  void EnterFrame() override {}
  void Emit(CElement& element) override {
    if (m_Done) return;
    element.m_LifeLeft = element.m_TotalLife = 1.f;
    element.m_PositionX = element.m_PositionY = 0.5f;
    element.m_Size = 1.f;
  }
  // Set at the end of the pass and not in Emit, which runs once per element: setting it there
  // would revive only the first element instead of all of them.
  void LeaveFrame() override { m_Done = true; }

 private:
  bool m_Done = false;
};

TEST_F(ParticlesTest, AnEmitterThatNeverRevivesLeavesNothingToDrawOnceLivesRunOut) {
  NParticles::CParticles particles(10);
  particles.AddTexture("ui/fx_money_trail");
  particles.SetEmitter(new COnceEmitter());
  Step(1.0 / 60);
  particles.Update();
  EXPECT_EQ(Drawn([&] { particles.Draw(); }), 10u);
  // 70 steps of 1/60 s make about 1.17 s, past the 1 s life, and by now the emitter revives
  // nothing.
  for (int i = 0; i < 70; ++i) {
    Step(1.0 / 60);
    particles.Update();
  }
  EXPECT_EQ(Drawn([&] { particles.Draw(); }), 0u);

  // Off screen is skipped without using up a sprite.
  particles.Reset();
  for (CElement& element : particles.GetElements()) EXPECT_EQ(element.m_Alpha, 1.f);
  particles.GetElements()[0].m_LifeLeft = 1.f;
  // Positions are fractions of the screen, so 2 lies a full width past the right edge.
  particles.GetElements()[0].m_PositionX = 2.f;
  particles.GetElements()[1].m_LifeLeft = 1.f;
  particles.GetElements()[1].m_Size = 1.f;
  particles.Draw();
  EXPECT_EQ(particles.GetDrawnCount(), 1u);
  // Without an emitter nothing moves.
  NParticles::CParticles idle(3);
  idle.GetElements()[0].m_LifeLeft = 1.f;
  // The last clock step of 1/60 s is still in force, so an unchanged life means that Update left
  // the element alone, not that no time had passed.
  idle.Update();
  EXPECT_EQ(idle.GetElements()[0].m_LifeLeft, 1.f);
}

TEST_F(ParticlesTest, ASprayFadesOverTheLastThirdOfItsDurationAndStopsEmittingAtItsEnd) {
  CFXCircleSpray spray;
  CFXCircleSpray::CEmitter* emitter = spray.AddEmitter("cash", "ui/fx_money_trail");
  ASSERT_NE(emitter, nullptr);
  EXPECT_EQ(spray.AddEmitter("cash", nullptr), emitter) << "a name already there gives its emitter";
  EXPECT_EQ(spray.AddEmitter("", nullptr), nullptr);
  EXPECT_EQ(spray.GetEmitter(nullptr), nullptr);
  emitter->m_CenterX = emitter->m_CenterY = 0.5f;
  emitter->m_RadiusX = emitter->m_RadiusY = 0.1f;
  emitter->Start(3.f);

  // Sample times must rise, since the loop walks this table once. At 2.1 s, 0.9 s before the end,
  // the colour still has its full alpha; at 2.55 s it is down to 244.
  const struct {
    float at;
    uint8_t alpha;
  } fades[] = {{2.1f, 255}, {2.55f, 255 - 11}};
  size_t next = 0;
  // Steps of 50 ms, in whole hundredths, so that the sample times are met exactly.
  for (int hundredths = 5; hundredths <= 300; hundredths += 5) {
    Step(0.05);
    spray.Update();
    const float t = hundredths / 100.f;
    if (next < std::size(fades) && std::abs(t - fades[next].at) < 1e-3f) {
      EXPECT_EQ(emitter->m_Color.a, fades[next].alpha) << "at " << t << " s";
      EXPECT_TRUE(emitter->IsActive()) << "at " << t << " s";
      ++next;
    }
  }
  // Without this check, a sample time that no step met would go by untested.
  EXPECT_EQ(next, std::size(fades));
  Step(0.01);  // past the summed steps' rounding
  spray.Update();
  EXPECT_FALSE(emitter->IsActive()) << "the spray still emits after its 3 s";
  const NParticles::CParticles* particles = spray.GetParticles("cash");
  int live = 0;
  for (const CElement& element : particles->GetElements()) live += element.m_LifeLeft > 0;
  EXPECT_GT(live, 0) << "what was emitted fades out over its own life";
  // The life range is left at its default here, and another 0.5 s outlasts the lives it gave out.
  for (int i = 0; i < 10; ++i) {
    Step(0.05);
    spray.Update();
  }
  live = 0;
  for (const CElement& element : particles->GetElements()) live += element.m_LifeLeft > 0;
  EXPECT_EQ(live, 0);
}

TEST_F(ParticlesTest, ASprayMayEmitTwoParticlesAFrameAtThirtyFramesASecondAndOneAtSixty) {
  const struct {
    double step;
    unsigned budget;
  } cases[] = {{1.0 / 30, 2}, {1.0 / 60, 1}};
  // Both budgets come to 60 particles a second, 2 x 30 or 1 x 60. Each case gets a new spray, so
  // no particles or emitter state carry over.
  for (const auto& c : cases) {
    CFXCircleSpray spray;
    CFXCircleSpray::CEmitter* emitter = spray.AddEmitter("ap", "ui/fx_money_trail");
    emitter->m_LifeMin = emitter->m_LifeMax = 1.f;
    emitter->Start(0.f);  // for ever
    for (int i = 0; i < 30; ++i) {
      Step(c.step);
      spray.Update();
      EXPECT_EQ(emitter->GetBudget(), c.budget) << "step " << c.step;
      EXPECT_LE(emitter->GetEmittedThisFrame(), c.budget);
    }
    // The loop also accepts fewer particles than the budget; in its last frame the budget must be
    // used in full.
    EXPECT_EQ(emitter->GetEmittedThisFrame(), c.budget) << "step " << c.step;
    // Each particle's alpha follows its life.
    for (const CElement& element : spray.GetParticles("ap")->GetElements())
      if (element.m_LifeLeft > 0) {
        // A step is at most 1/30 of the 1 s life, about 0.033, so a tolerance of 0.05 lets the
        // alpha lag one step behind.
        EXPECT_NEAR(element.m_Alpha, element.m_LifeLeft / element.m_TotalLife, 0.05f);
        EXPECT_EQ(element.m_BlendMode, Quorvane::BLEND_ADDITIVE);
      }
    EXPECT_TRUE(emitter->IsActive());
  }
}

TEST_F(ParticlesTest, TheDebugDrawerDrawsWhatWasQueuedOnceInTheEnginesAxes) {
  Quorvane::CDebugDraw& debug = Quorvane::CDebugDraw::Get();
  EXPECT_EQ(debug.GetColor().r, 255);
  EXPECT_EQ(debug.GetColor().g, 0);
  debug.SetColor({0, 128, 255, 255});
  EXPECT_EQ(debug.GetColor().g, 128);
  debug.AddLine({10, 20}, {110, 20});
  debug.AddString("fps", {5, 5});
  EXPECT_EQ(debug.GetLineCount(), 1u);

  m_Fake.Renderer().BeginFrame();
  Quorvane::g_System.SetRenderer(&m_Fake.Renderer());
  // Drawing also empties the queues, as the counts of 0 below show, so a line has to be added
  // again for each frame that should show it.
  Quorvane::g_System.Flush();  // the end of the frame draws it
  const testing_support::DrawFrame& frame = m_Fake.Renderer().Current();
  ASSERT_FALSE(frame.empty());
  // The line lies at y = 480 - 20 in the engine's y-up space.
  bool found = false;
  for (const testing_support::DrawRecord& record : frame)
    for (const platform::Vertex& vertex : record.vertices)
      if (std::abs(vertex.y - 460.f) <= 1.f) found = true;
  EXPECT_TRUE(found);
  EXPECT_EQ(debug.GetLineCount(), 0u);
  EXPECT_EQ(debug.GetStringCount(), 0u);
  // The drawer is one shared object that keeps its colour after the test, so the red of 255 and
  // green of 0 that the first checks expect are put back.
  debug.SetColor({255, 0, 255, 255});
}

}  // namespace
