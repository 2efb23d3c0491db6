// Command order through the fake renderer, the draw list, and the fake texture cache.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/draw_list.h"
#include "support/fake_platform.h"

namespace {

using platform::Vec2;
using testing_support::FakePlatform;

TEST(DrawList, OneUntexturedCommandWithShapesInOrder) {
  platform::DrawList list;
  platform::Color4B red{255, 0, 0, 255};
  list.AddLine({0, 0}, {10, 0}, 2, red);
  list.AddDot({50, 50}, 3, red);
  list.AddSegment({0, 0}, {0, 20}, 1.5f, red);
  list.AddLine({5, 5}, {5, 5}, 2, red);  // nothing to draw

  testing_support::FakeRenderer renderer;
  list.Draw(renderer, platform::Mat4::Identity());
  // All the shapes share one command, so the vertices lie in the order of the Add calls: four for
  // the line, 26 for the dot, then the capsule. The zero-length line adds none, and the index
  // ranges below depend on that.
  ASSERT_EQ(renderer.Current().size(), 1u);
  const auto& record = renderer.Current()[0];
  EXPECT_EQ(record.triangles.texture, nullptr);
  EXPECT_EQ(record.indices.size() % 3, 0u);
  // The line is a quad of the given width.
  EXPECT_FLOAT_EQ(record.vertices[0].y, 1);
  EXPECT_FLOAT_EQ(record.vertices[1].y, -1);
  // Every vertex of the dot lies on its centre or its rim; every capsule vertex within 1.5 of the axis.
  for (size_t i = 4; i < 4 + 26; ++i) {
    float d = std::hypot(record.vertices[i].x - 50, record.vertices[i].y - 50);
    EXPECT_TRUE(d < 1e-4f || std::fabs(d - 3) < 1e-4f) << i;
  }
  // The segment runs from y 0 to 20 with radius 1.5, so its round ends must reach -1.5 and 21.5.
  float lowest = 0, highest = 0;
  for (size_t i = 30; i < record.vertices.size(); ++i) {
    EXPECT_LE(std::fabs(record.vertices[i].x), 1.5f + 1e-4f);
    lowest = std::min(lowest, record.vertices[i].y), highest = std::max(highest, record.vertices[i].y);
  }
  EXPECT_NEAR(lowest, -1.5f, 1e-4f);  // round ends reach past both points
  EXPECT_NEAR(highest, 21.5f, 1e-4f);
  for (uint16_t index : record.indices) ASSERT_LT(index, record.vertices.size());

  list.Clear();
  // An empty list submits nothing, so the renderer still holds just the command from the first
  // Draw.
  list.Draw(renderer, platform::Mat4::Identity());
  EXPECT_EQ(renderer.Current().size(), 1u);
}

TEST(DrawList, HugeListsSplitIntoValidBatches) {
  platform::DrawList list;
  // Each line takes four vertices, so 20000 lines need 80000, more than the 65536 that a 16-bit
  // index can address. Two batches are enough.
  for (int i = 0; i < 20000; ++i) list.AddLine({0, float(i)}, {10, float(i)}, 1, {});
  testing_support::FakeRenderer renderer;
  list.Draw(renderer, platform::Mat4::Identity());
  ASSERT_EQ(renderer.Current().size(), 2u);
  size_t triangles = 0;
  for (const auto& record : renderer.Current()) {
    // Indices count from the start of their own batch. An offset carried over from the previous
    // batch would point past the vertices here.
    for (uint16_t index : record.indices) ASSERT_LT(index, record.vertices.size());
    triangles += record.indices.size() / 3;
  }
  // Two triangles per line make 40000, so no line was lost or doubled at the split.
  EXPECT_EQ(triangles, 40000u);
}

// A scene drawing a picture, a label and the engine's nodes, as the game does.
class PictureScene : public platform::IScene {
 public:
  explicit PictureScene(FakePlatform& fake) : m_fake(fake) {}
  void OnUpdate(float elapsed) override { m_elapsed += elapsed; }
  void OnRender(platform::IRenderer& renderer, const platform::Mat4& parent, uint32_t) override {
    // Holds the texture for the whole call, because the command below takes only a raw pointer to
    // it.
    auto veil = platform::P().textures->AddImage("ui/black");
    platform::Vertex quad[4];
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    platform::TrianglesCommand command;
    command.texture = veil.get();
    command.vertices = quad;
    command.vertexCount = 4;
    command.indices = indices;
    command.indexCount = 6;
    renderer.Submit(command);
    quad[0].x = 99;  // the renderer copied the vertices at Submit
    auto label = platform::P().text->CreateTtf({"f.ttf", 20}, "PAUSE");
    label->Draw(renderer, parent);
    // Nodes registered with AddNode are drawn only through this call, so the edit box's render
    // count depends on it.
    platform::P().app->RenderNodes(renderer, parent);
  }
  void OnCleanup() override {}
  float m_elapsed = 0;

 private:
  FakePlatform& m_fake;
};

TEST(FakePlatformDrawing, FramesRecordCommandsInSubmissionOrder) {
  FakePlatform fake;
  fake.AddImage("ui/black", 4, 4);
  PictureScene scene(fake);
  fake.App().RunScene(scene);
  auto box = platform::P().ui->CreateEditBox({100, 20}, "black.png");
  fake.App().AddNode(*box);
  EXPECT_EQ(fake.Step(3), 3);
  ASSERT_EQ(fake.Renderer().Frames().size(), 3u);
  const auto& frame = fake.Renderer().Frames().back();
  // The picture and the label make two commands. The edit box counts its renders but submits none
  // here.
  ASSERT_EQ(frame.size(), 2u);
  EXPECT_LT(testing_support::FindByTexture(frame, "ui/black"), testing_support::FindText(frame, "PAUSE"));
  // Still 0, although the scene set it to 99 after Submit.
  EXPECT_EQ(frame[0].vertices[0].x, 0);
  EXPECT_EQ(fake.UI().EditBoxes().at(0)->RenderCount(), 3);
  // Three steps of a sixtieth of a second make 0.05 s, and the fake clock moves by the same
  // 50,000,000 ns from its start at one second.
  EXPECT_NEAR(scene.m_elapsed, 0.05f, 1e-6f);
  EXPECT_EQ(fake.Clock().MonotonicNanos(), 1'000'000'000 + 50'000'000);
  fake.App().End();
  // After End no frame runs, however many are asked for.
  EXPECT_EQ(fake.Step(5), 0);
}

TEST(FakePlatformDrawing, TexturesAreSharedByPathWhileHeld) {
  FakePlatform fake;
  fake.AddImage("notc/480/animals/lion.png", 64, 32, platform::PixelFormat::RGB888);
  auto& cache = *platform::P().textures;
  auto a = cache.AddImage("notc/480/animals/lion.png");
  auto b = cache.AddImage("notc/480/animals/lion.png");
  ASSERT_NE(a, nullptr);
  // Compares the pointers: the second request must return the same texture, not an equal copy.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->PixelsWide(), 64);
  EXPECT_EQ(a->Format(), platform::PixelFormat::RGB888);
  EXPECT_TRUE(platform::P().files->Exists("notc/480/animals/lion.png"));
  EXPECT_EQ(cache.AddImage("notc/480/animals/tiger.png"), nullptr);
  // The cache must not keep a texture alive by itself. Once both holders let go, none may remain.
  a.reset(), b.reset();
  EXPECT_EQ(fake.Textures().LiveCount(), 0);
}

}  // namespace
