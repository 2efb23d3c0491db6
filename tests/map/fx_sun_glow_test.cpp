// The sun in the park's corner: two copies breathing against each other, and glows that stay
// within the sun's picture, or 8 px in when the picture is missing.
#include "map/effects/fx_sun_glow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "iso_map_fixture.h"
#include "resources/rsc_manager.h"
#include "ui/screen.h"

namespace {

// Prepares the resources that the sun looks up. Load has to run before a CFXSunGlow is created, as
// the tests do.
class SunGlowTest : public iso_test::IsoMapFixture {
 protected:
  void Load(bool withSun) {
    m_Fake.WritePackageFile("catalog.dat",
                            withSun ? R"({ "fx": { "files": [ {"file": "fx_sun", "type": "texture"},
                                                         {"file": "fx_sunglow", "type": "texture"} ] } })"
                                    : R"({ "fx": { "files": [] } })");
    // Both images are written in either case, so it is the empty catalogue, not a missing file,
    // that leaves the sun without its picture.
    m_Fake.AddImage("notc/480/fx/fx_sun.png", 112, 112);
    m_Fake.AddImage("notc/480/fx/fx_sunglow.png", 48, 48);
    g_RscManager.Initialize(480, "notc");
    g_RscManager.Preload(nullptr, true);
  }
};

TEST_F(SunGlowTest, TheTwoSunsBreatheAgainstEachOtherAndTheGlowsStayOverTheSun) {
  Load(true);
  CFXSunGlow sun;
  const float ratio = CScreen::GetResizeRatio();
  const platform::Size picture = sun.GetSun(0).GetSize();
  // For a picture 112 wide the upper bound is 0.75 * 112 - 1 = 83, so each glow lies between 8 and
  // 83, scaled by the resize ratio.
  for (int i = 0; i < CFXSunGlow::kGlows; ++i) {
    const platform::Vec2 at = sun.GetGlow(i).GetPosition();
    EXPECT_GE(at.x, 8.f * ratio);
    EXPECT_LE(at.x, (0.75f * picture.w - 1.f) * ratio);
    EXPECT_GE(at.y, 8.f * ratio);
    EXPECT_LE(at.y, (0.75f * picture.h - 1.f) * ratio);
  }
  EXPECT_EQ(sun.GetSun(0).GetPosition().x, -10.f);
  EXPECT_EQ(sun.GetSun(1).GetPosition().y, -10.f);
  // Runs 200 frames of 0.05 s, ten seconds in all. As the two alphas add up to 1, keeping one
  // within 0.3 to 0.7 keeps the other there too.
  for (int frame = 0; frame < 200; ++frame) {
    Frame(0.05);
    sun.Update();
    const float a = sun.GetSun(0).GetAlpha();
    EXPECT_NEAR(a + sun.GetSun(1).GetAlpha(), 1.f, 1e-5f);
    EXPECT_GE(a, 0.3f - 1e-5f);
    EXPECT_LE(a, 0.7f + 1e-5f);
  }
  EXPECT_EQ(sun.GetSun(0).GetData().m_BlendMode, Quorvane::BLEND_ADDITIVE);
}

TEST_F(SunGlowTest, WithoutItsPictureTheGlowsSitEightPixelsIn) {
  Load(false);
  CFXSunGlow sun;
  const float ratio = CScreen::GetResizeRatio();
  for (int i = 0; i < CFXSunGlow::kGlows; ++i) {
    EXPECT_FLOAT_EQ(sun.GetGlow(i).GetPosition().x, 8.f * ratio);
    EXPECT_FLOAT_EQ(sun.GetGlow(i).GetPosition().y, 8.f * ratio);
  }
  Frame();
  // Updating and drawing must also get through without the textures.
  sun.Update();
  sun.Draw();
}

}  // namespace
