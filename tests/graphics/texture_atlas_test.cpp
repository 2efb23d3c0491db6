/*
 * Covers texture atlases from parsing to lookup. The first test parses an atlas from text and
 * looks up its elements by name; the second registers atlas files with the texture manager and
 * asks for sprite data, which comes from an atlas element if one has the name and otherwise from a
 * picture file. The resource classes are registered before each test, ahead of any parsing.
 */
#include <gtest/gtest.h>

#include "graphics/atlas_rsc.h"
#include "graphics/graphics_resources.h"
#include "graphics/sprite_texture_manager.h"
#include "resources/itx_factory.h"
#include "support/fake_platform.h"

namespace {

using Quorvane::CSpriteTextureManager;
using Quorvane::SSpriteData;

class TextureAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override { Quorvane::RegisterGraphicsResources(); }
  testing_support::FakePlatform fake;
  CSpriteTextureManager manager;
};

TEST_F(TextureAtlasTest, ParsesElementsInFileOrder) {
  const char text[] =
      "CAtlasRsc { texture \"ui/atlas01\"\n"
      "  CAtlasElementRsc { name \"ui/shop/ico_money\" uv {0, 0, 0.25, 0.25} }\n"
      "  CUnknownThing { name \"ignored\" }\n"
      "  CAtlasElementRsc { name \"grass\" uv {0.5, 0.5, 0.5, 0.5} }\n"
      "}";
  // The length leaves out the terminating null of the array. A root object of another class would
  // make the cast give null, which the assertion below catches.
  auto* atlas =
      dynamic_cast<Quorvane::CAtlasRsc*>(Quorvane::CITXFactory::LoadFromText(text, sizeof text - 1, "t"));
  ASSERT_NE(atlas, nullptr);
  EXPECT_STREQ(atlas->GetTextureName().GetData(), "ui/atlas01");
  // The unknown class is skipped together with its block and does not stop the parse, so grass is
  // the second element.
  ASSERT_EQ(atlas->GetElements().size(), 2u);
  const Quorvane::CAtlasElementRsc* grass = atlas->Find("grass");
  ASSERT_EQ(grass, atlas->GetElements()[1]);
  EXPECT_EQ(grass->GetParent(), atlas);
  EXPECT_FLOAT_EQ(grass->GetUV()[2], 0.5f);
  EXPECT_EQ(atlas->Find("Grass"), nullptr);  // names are case-sensitive
  EXPECT_EQ(atlas->Find("ignored"), nullptr);
  atlas->Release();
}

TEST_F(TextureAtlasTest, SpriteDataFromAtlasThenFromPicture) {
  fake.AddImage("ui/atlas01.png", 256, 256);
  fake.AddImage("ui/atlas02.png", 256, 256);
  fake.AddImage("ui/black.png", 8, 8);
  fake.WritePackageFile(
      "b.itx", "CAtlasRsc { texture \"ui/atlas02\" CAtlasElementRsc { name \"x\" uv {0, 0, 1, 1} } }");
  fake.WritePackageFile(
      "a.itx",
      "CAtlasRsc { texture \"ui/atlas01\" CAtlasElementRsc { name \"x\" uv {0.25, 0.5, 0.25, 0.5} } }");
  // Registering b.itx before a.itx tells the search by file name apart from a search in order of
  // registration.
  manager.RegisterAtlas("b.itx");
  manager.RegisterAtlas("a.itx");
  manager.RegisterAtlas("missing.itx");  // nothing to register

  SSpriteData data;
  manager.GetSpriteData("x", data);  // atlases are searched by file name: a.itx first
  ASSERT_NE(data.m_Texture, nullptr);
  EXPECT_STREQ(data.m_Texture->GetName().GetData(), "ui/atlas01");
  // The uv values are left, top, width and height, so right is 0.25 + 0.25 = 0.5 and bottom is 0.5
  // + 0.5 = 1.
  EXPECT_FLOAT_EQ(data.m_Left, 0.25f);
  EXPECT_FLOAT_EQ(data.m_Top, 0.5f);
  EXPECT_FLOAT_EQ(data.m_Right, 0.5f);
  EXPECT_FLOAT_EQ(data.m_Bottom, 1.0f);
  EXPECT_EQ(data.m_BlendMode, Quorvane::BLEND_OPAQUE);  // an element leaves the blend mode

  // A name no atlas holds is a picture of its own; the region is left as it was.
  manager.GetSpriteData("ui/black", data);
  EXPECT_STREQ(data.m_Texture->GetName().GetData(), "ui/black");
  EXPECT_FLOAT_EQ(data.m_Left, 0.25f);
  // Unlike an atlas element, a picture does set the blend mode.
  EXPECT_EQ(data.m_BlendMode, Quorvane::BLEND_ALPHA);
  EXPECT_EQ(manager.FindTexture("ui/atlas01", false), nullptr);  // the atlas texture was released

  // Registering a.itx again replaces its atlas.
  fake.WritePackageFile("a.itx", "CAtlasRsc { texture \"ui/atlas01\" }");
  manager.RegisterAtlas("a.itx");
  SSpriteData again;
  manager.GetSpriteData("x", again);
  // The new a.itx has no element x, so the search moves on to b.itx and its texture.
  EXPECT_STREQ(again.m_Texture->GetName().GetData(), "ui/atlas02");
}

}  // namespace
