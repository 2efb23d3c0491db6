/*
 * Checks how a sprite sheet cuts a texture into a grid of frames, and how the frames hold on to
 * that texture. A test registers an image with the fake platform, asks the manager for the texture
 * and loads the sheet from it. Reference counts show that destroying the sheet gives back what its
 * frames held.
 */
#include "graphics/sprite_sheet.h"

#include <gtest/gtest.h>

#include "graphics/sprite_texture_manager.h"
#include "support/fake_platform.h"

namespace {

using Quorvane::CSpriteSheet;
using Quorvane::CSpriteTexture;

class SpriteSheetTest : public ::testing::Test {
 protected:
  testing_support::FakePlatform fake;
  // Declared after fake, so it is destroyed first, while the fake platform still exists.
  Quorvane::CSpriteTextureManager manager;
};

TEST_F(SpriteSheetTest, FramesRunRowByRow) {
  fake.AddImage("animals/goat/goat.png", 256, 128);
  CSpriteTexture* texture = manager.GetTexture("animals/goat/goat", false);
  {
    CSpriteSheet sheet;
    sheet.LoadSheet(texture, 4, 2);
    ASSERT_EQ(sheet.GetFrameCount(), 8u);
    // One reference from GetTexture plus one for each of the 4 x 2 frames.
    EXPECT_EQ(texture->GetRefCount(), 9u);
    const Quorvane::SSpriteData* frame = sheet.GetFrame(5);  // column 1 of row 1
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->m_Left, 0.25f);
    EXPECT_FLOAT_EQ(frame->m_Top, 0.5f);
    EXPECT_FLOAT_EQ(frame->m_Right, 0.5f);
    EXPECT_FLOAT_EQ(frame->m_Bottom, 1.0f);
    EXPECT_EQ(frame->m_BlendMode, Quorvane::BLEND_ALPHA);
    EXPECT_EQ(sheet.GetFrame(8), nullptr);

    // The custom frame lands behind the grid frames, at index 8, which gave null just above.
    Quorvane::SSpriteData custom;
    sheet.AddCustomFrame(custom);
    EXPECT_NE(sheet.GetFrame(8), nullptr);
  }
  EXPECT_EQ(texture->GetRefCount(), 1u);  // the sheet released every frame
  texture->Release();
}

TEST_F(SpriteSheetTest, NoFramesWithoutGridOrPicture) {
  fake.AddImage("pics/sheet.png", 64, 64);
  CSpriteTexture* texture = manager.GetTexture("pics/sheet", false);
  CSpriteTexture* missing = manager.GetTexture("pics/none", false);
  struct Case {
    CSpriteTexture* texture;
    int columns, rows;
  } cases[] = {{texture, 0, 2},  {texture, 4, 0}, {texture, -1, 2},
               {texture, 2, -3}, {missing, 4, 4}, {nullptr, 4, 4}};
  // A zero or negative count, a picture that failed to load and a null texture all leave the sheet
  // empty, with no reference left behind.
  for (const Case& c : cases) {
    CSpriteSheet sheet;
    sheet.LoadSheet(c.texture, c.columns, c.rows);
    EXPECT_EQ(sheet.GetFrameCount(), 0u) << c.columns << " x " << c.rows;
  }
  EXPECT_EQ(texture->GetRefCount(), 1u);
  texture->Release();
  missing->Release();
}

}  // namespace
