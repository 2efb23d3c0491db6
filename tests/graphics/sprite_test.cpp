/*
 * Draws sprites through a fake renderer and checks the commands it records: corner positions,
 * texture coordinates, colours, blend function, program and rebuild flags. The fixture starts the
 * system and installs the renderer globally, so a plain Draw lands in the frame that Frame()
 * returns. A test registers images first, gets textures from the manager, builds sprites on them,
 * draws and reads the record. The sprites hold texture references of their own, so each test also
 * releases the ones it got from GetTexture.
 */
#include "graphics/sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/system.h"
#include "graphics/sprite_texture_manager.h"
#include "graphics/system_services.h"
#include "support/fake_platform.h"
#include "support/framework_guard.h"

namespace {

using platform::BlendFunc;
using platform::PixelFormat;
using Quorvane::CSprite;
using Quorvane::CSpriteTexture;
using Quorvane::SSpriteData;
using testing_support::DrawFrame;

class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failure here ends SetUp at once and gtest skips the test body, so no test draws on a
    // system that did not start. TearDown still runs.
    ASSERT_EQ(Quorvane::InitializeSystem(), 0);  // screen 1280 x 720
    Quorvane::g_System.SetRenderer(&fake.Renderer());
  }
  void TearDown() override { testing_support::ShutFramework(); }

  // A sprite showing the whole picture at its own size.
  CSprite MakeSprite(CSpriteTexture* texture) {
    CSprite sprite;
    // The data is a temporary that dies with this statement; the sprite keeps its own reference to
    // the texture.
    sprite.SetData(SSpriteData(texture));
    sprite.SetAutoSize(true);
    return sprite;
  }
  // Commands pile up here in draw order until BeginFrame, so a test that draws several times picks
  // its command by index or with back().
  const DrawFrame& Frame() { return fake.Renderer().Current(); }

  testing_support::FakePlatform fake;
  Quorvane::CSpriteTextureManager manager;
};

TEST_F(SpriteTest, PlainQuadInEngineSpace) {
  fake.AddImage("pics/box.png", 64, 32);
  CSpriteTexture* texture = manager.GetTexture("pics/box", false);
  CSprite sprite = MakeSprite(texture);
  sprite.SetPosition(10, 20);
  sprite.SetColor({10, 20, 30, 200});
  sprite.SetAlpha(0.5f);
  sprite.Draw();

  ASSERT_EQ(Frame().size(), 1u);
  const auto& record = Frame()[0];
  EXPECT_EQ(record.TexturePath(), "pics/box.png");
  // The flags are 3 when the quad was built for this draw and 0 when the previous one is reused,
  // as the later draws in this test show.
  EXPECT_EQ(record.triangles.flags, 3u);
  EXPECT_EQ(record.triangles.globalDepth, 0.f);
  ASSERT_EQ(record.vertices.size(), 4u);
  ASSERT_EQ(record.indices.size(), 6u);
  // Top-left, bottom-left, top-right, bottom-right; y up from the bottom of the 720 screen.
  const auto positions = record.TransformedPositions();
  // Each row is x, y, u, v. Screen y 20 becomes 720 - 20 = 700, the bottom edge 720 - (20 + 32) =
  // 668, and the right edge is 10 + 64 = 74.
  const float expected[4][4] = {{10, 700, 0, 0}, {10, 668, 0, 1}, {74, 700, 1, 0}, {74, 668, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(positions[i].x, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(positions[i].y, expected[i][1]) << i;
    EXPECT_FLOAT_EQ(record.vertices[i].u, expected[i][2]) << i;
    EXPECT_FLOAT_EQ(record.vertices[i].v, expected[i][3]) << i;
    // The sprite alpha scales the alpha channel alone: red stays 10 and is not halved.
    EXPECT_EQ(record.vertices[i].color.r, 10);
    EXPECT_EQ(record.vertices[i].color.a, 100);  // colour alpha x sprite alpha
  }

  // Unchanged, the next draw reuses the quad; a moved sprite is rebuilt.
  sprite.Draw();
  EXPECT_EQ(Frame()[1].triangles.flags, 0u);
  sprite.SetPosition(0, 0);
  sprite.Draw();
  EXPECT_EQ(Frame()[2].triangles.flags, 3u);
  // Screen y 0 is the top edge, 720 in engine space; a stale quad would still give 700.
  EXPECT_FLOAT_EQ(Frame()[2].TransformedPositions()[0].y, 720);
  texture->Release();
}

TEST_F(SpriteTest, RotatesClockwiseAboutTheCentre) {
  fake.AddImage("pics/bar.png", 20, 10);
  CSpriteTexture* texture = manager.GetTexture("pics/bar", false);
  CSprite sprite = MakeSprite(texture);
  // A quarter turn swaps the half sizes 10 and 5 around the centre, so x now spans 10 - 5 to 10 +
  // 5 and y spans 715 - 10 to 715 + 10.
  sprite.SetAngle(static_cast<float>(M_PI / 2));
  sprite.Draw();
  // Centre (10, 5) on screen, (10, 715) in engine space; the top-left corner turns to the top right.
  const auto positions = Frame()[0].TransformedPositions();
  // The angle is rounded to float, so the corners are compared with a tolerance.
  EXPECT_NEAR(positions[0].x, 15, 1e-4);
  EXPECT_NEAR(positions[0].y, 725, 1e-4);
  EXPECT_NEAR(positions[3].x, 5, 1e-4);  // bottom-right to the bottom left
  EXPECT_NEAR(positions[3].y, 705, 1e-4);
  texture->Release();
}

TEST_F(SpriteTest, MirroringAndBottomUpImages) {
  fake.AddImage("pics/a.png", 16, 16);
  fake.AddImage("pics/b.tga", 16, 16);
  struct Case {
    const char* picture;
    bool mirrorX, mirrorY;
    float uLeft, vTop;  // of the top-left corner
  } cases[] = {
      {"pics/a", false, false, 0.25f, 0.5f}, {"pics/a", true, false, 0.75f, 0.5f},
      {"pics/a", false, true, 0.25f, 1.0f},  {"pics/a", true, true, 0.75f, 1.0f},
      {"pics/b", false, false, 0.25f, 1.0f},  // a ".tga" is mirrored vertically...
      {"pics/b", false, true, 0.25f, 0.5f},   // ...and mirroring it again shows it unmirrored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + (c.mirrorX ? " x" : "") + (c.mirrorY ? " y" : ""));
    CSpriteTexture* texture = manager.GetTexture(c.picture, false);
    SSpriteData region(texture);
    // Mirroring must swap the edges of this region and not those of the whole picture, so u 0.25
    // trades places with 0.75 and v 0.5 with 1.0. Edges of 0 and 1 could not tell the two apart.
    region.m_Left = 0.25f, region.m_Right = 0.75f, region.m_Top = 0.5f, region.m_Bottom = 1.0f;
    CSprite sprite;
    sprite.SetData(region);
    sprite.SetMirrorX(c.mirrorX);
    sprite.SetMirrorY(c.mirrorY);
    // The renderer is shared by all cases; a new frame makes this draw Frame()[0] again.
    fake.Renderer().BeginFrame();
    sprite.Draw();
    const auto& v = Frame()[0].vertices;
    // The opposite corner must get whichever region edge the top-left corner did not get.
    const float uRight = c.uLeft == 0.25f ? 0.75f : 0.25f, vBottom = c.vTop == 0.5f ? 1.0f : 0.5f;
    EXPECT_FLOAT_EQ(v[0].u, c.uLeft);
    EXPECT_FLOAT_EQ(v[0].v, c.vTop);
    EXPECT_FLOAT_EQ(v[1].v, vBottom);
    EXPECT_FLOAT_EQ(v[3].u, uRight);
    EXPECT_FLOAT_EQ(v[3].v, vBottom);
    // The sprite holds its own reference until the iteration ends, so the one from GetTexture may
    // go first.
    texture->Release();
  }
}

TEST_F(SpriteTest, PaddedTextureScalesTextureCoordinates) {
  fake.AddImage("ui/panel.png", 512, 256);
  fake.WritePackageFile("ui/panel.meta", R"({"width": 300, "height": 200})");
  CSpriteTexture* texture = manager.GetTexture("ui/panel", false);
  CSprite sprite = MakeSprite(texture);
  sprite.Draw();
  const auto& record = Frame()[0];
  // 300 / 512 = 0.5859375 and 200 / 256 = 0.78125: the coordinates stop where the picture ends
  // inside the padded texture, so the padding is not drawn.
  EXPECT_FLOAT_EQ(record.vertices[3].u, 0.5859375f);
  EXPECT_FLOAT_EQ(record.vertices[3].v, 0.78125f);
  EXPECT_FLOAT_EQ(record.TransformedPositions()[3].x, 300);  // the logical size is drawn
  texture->Release();
}

TEST_F(SpriteTest, BlendFunctionAndProgramPerMode) {
  fake.AddImage("pics/p.png", 8, 8);
  CSpriteTexture* texture = manager.GetTexture("pics/p", false);
  struct Case {
    Quorvane::EBlendMode mode;
    BlendFunc blend;
    platform::Program program;
  } cases[] = {
      {Quorvane::BLEND_OPAQUE, BlendFunc::Disabled, platform::Program::TextureColor},
      {Quorvane::BLEND_ALPHA, BlendFunc::AlphaNonPremultiplied, platform::Program::TextureColor},
      {Quorvane::BLEND_ADDITIVE, BlendFunc::Additive, platform::Program::TextureColor},
      {Quorvane::BLEND_ALPHA_TEST, BlendFunc::AlphaNonPremultiplied,
       platform::Program::TextureColorAlphaTest},
  };
  CSprite sprite = MakeSprite(texture);
  // One sprite goes through all the modes, so a blend setting left over from the previous case
  // would show up here.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    sprite.SetBlending(c.mode);
    sprite.Draw();
    const auto& command = Frame().back().triangles;
    EXPECT_EQ(command.blend, c.blend);
    EXPECT_EQ(command.program.program, c.program);
    // The threshold is filled in for every mode, including those that do not use the alpha-test
    // program.
    EXPECT_EQ(command.program.alphaThreshold, 0.5f);
  }
  texture->Release();
}

TEST_F(SpriteTest, PremultipliedTextureSwitchesWithAlpha) {
  fake.AddImage("pics/pre.png", 8, 8, PixelFormat::RGBA8888, true);
  CSpriteTexture* texture = manager.GetTexture("pics/pre", false);
  CSprite sprite = MakeSprite(texture);
  ASSERT_EQ(sprite.GetBlending(), Quorvane::BLEND_ALPHA);  // taken from the data
  // The sprite fades and comes back: the third value shows that the blend function is chosen anew
  // for each draw and does not stay on the non-premultiplied one after a fade.
  const float alphas[] = {1.0f, 0.5f, 1.0f};
  const BlendFunc expected[] = {BlendFunc::AlphaPremultiplied, BlendFunc::AlphaNonPremultiplied,
                                BlendFunc::AlphaPremultiplied};
  for (int i = 0; i < 3; ++i) {
    sprite.SetAlpha(alphas[i]);
    sprite.Draw();
    EXPECT_EQ(Frame().back().triangles.blend, expected[i]) << i;
  }
  // Additive ignores premultiplication.
  sprite.SetBlending(Quorvane::BLEND_ADDITIVE);
  sprite.Draw();
  EXPECT_EQ(Frame().back().triangles.blend, BlendFunc::Additive);
  texture->Release();
}

TEST_F(SpriteTest, OneCommandPerDrawInCallOrder) {
  fake.AddImage("pics/a.png", 8, 8);
  fake.AddImage("pics/b.png", 8, 8);
  CSpriteTexture* a = manager.GetTexture("pics/a", false);
  CSpriteTexture* b = manager.GetTexture("pics/b", false);
  CSprite first = MakeSprite(a), second = MakeSprite(b);
  // The first sprite is drawn on both sides of the second, which would show commands being merged
  // or sorted by texture.
  first.Draw();
  second.Draw();
  first.Draw();
  ASSERT_EQ(Frame().size(), 3u);
  EXPECT_EQ(Frame()[0].TexturePath(), "pics/a.png");
  EXPECT_EQ(Frame()[1].TexturePath(), "pics/b.png");
  EXPECT_EQ(Frame()[2].TexturePath(), "pics/a.png");

  // A renderer given to Draw takes the command instead of the frame's.
  testing_support::FakeRenderer other;
  second.Draw(&other);
  EXPECT_EQ(other.Current().size(), 1u);
  EXPECT_EQ(Frame().size(), 3u);
  // Without a frame renderer nothing is queued, and nothing breaks.
  Quorvane::g_System.SetRenderer(nullptr);
  second.Draw();
  a->Release();
  b->Release();
}

TEST_F(SpriteTest, NothingDrawnWithoutEngineTexture) {
  CSpriteTexture* missing = manager.GetTexture("pics/none", false);
  CSprite empty, broken = MakeSprite(missing);
  // The size set here does not show: the sprite is auto-sized by MakeSprite and its picture did
  // not load, so GetSize still gives 0 x 0.
  broken.SetSize(10, 10);
  empty.Draw();
  broken.Draw();
  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(broken.GetSize().w, 0.f);
  EXPECT_EQ(broken.GetSize().h, 0.f);
  missing->Release();
}

TEST_F(SpriteTest, SizeIsTruncatedToSigned16Bits) {
  fake.AddImage("pics/odd.png", 301, 100);
  CSpriteTexture* texture = manager.GetTexture("pics/odd", false);
  SSpriteData half(texture);
  half.m_Right = 0.5f;
  CSprite sprite;
  sprite.SetData(half);
  sprite.SetAutoSize(true);
  // Truncation has to come before scaling: 150.5 scaled first would give 301 and not 300.
  sprite.SetScale(2, 3);
  EXPECT_FLOAT_EQ(sprite.GetSize().w, 300);  // 150.5 -> 150, times 2
  EXPECT_FLOAT_EQ(sprite.GetSize().h, 300);
  sprite.SetAutoSize(false);
  // 40000.7 truncates to 40000, and 40000 - 65536 = -25536. Truncation goes toward zero, so -12.9
  // becomes -12 and not -13.
  sprite.SetSize(40000.7f, -12.9f);
  sprite.SetScale(1, 1);
  EXPECT_FLOAT_EQ(sprite.GetSize().w, -25536);  // wraps as a 16-bit value
  EXPECT_FLOAT_EQ(sprite.GetSize().h, -12);
  texture->Release();
}

TEST_F(SpriteTest, DataAndCloneHoldTheirOwnReferences) {
  fake.AddImage("pics/a.png", 8, 8);
  fake.AddImage("pics/b.png", 8, 8, PixelFormat::RGB888);
  CSpriteTexture* a = manager.GetTexture("pics/a", false);
  CSpriteTexture* b = manager.GetTexture("pics/b", false);
  {
    CSprite sprite = MakeSprite(a);
    // One reference from GetTexture and one held by the sprite.
    EXPECT_EQ(a->GetRefCount(), 2u);
    sprite.SetPosition(5, 6);
    sprite.SetAngle(0.25f);
    // This differs from the mode the data brings, so the check on the clone tells a copied mode
    // from one taken again from the data.
    sprite.SetBlending(Quorvane::BLEND_ADDITIVE);
    std::unique_ptr<CSprite> clone = sprite.Clone();
    EXPECT_EQ(a->GetRefCount(), 3u);
    EXPECT_TRUE(clone->IsDirty());
    EXPECT_EQ(clone->GetPosition().x, 5);
    EXPECT_EQ(clone->GetAngle(), 0.25f);
    EXPECT_EQ(clone->GetBlending(), Quorvane::BLEND_ADDITIVE);
    clone->Draw();
    EXPECT_EQ(Frame().back().triangles.blend, BlendFunc::Additive);

    // A new texture replaces the held one; the opaque picture brings blend mode 0.
    sprite.SetData(SSpriteData(b));
    // The clone and the test still hold the old texture, while the sprite has let go of it.
    // SetData also overwrites the additive mode set by hand above.
    EXPECT_EQ(a->GetRefCount(), 2u);
    EXPECT_EQ(b->GetRefCount(), 2u);
    EXPECT_EQ(sprite.GetBlending(), Quorvane::BLEND_OPAQUE);
  }
  // Leaving the block destroyed the sprite and its clone, so just the references from GetTexture
  // remain.
  EXPECT_EQ(a->GetRefCount(), 1u);
  EXPECT_EQ(b->GetRefCount(), 1u);
  a->Release();
  b->Release();
}

}  // namespace
