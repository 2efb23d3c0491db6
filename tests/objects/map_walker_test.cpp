/*
 * Checks how the drawables of walking characters follow the game objects they show. Each test
 * gives a guardian or a goat a destination, steps time in frames, mostly of 1/60 s, and compares
 * the tile reached with the drawable's position, animation, mirroring and culling. The game object
 * moves on whether or not it is in view, while its animation holds still off screen and catches up
 * later. Expected tiles and steps follow from the number of frames, so changing a frame count or a
 * duration in the sheet changes them too.
 */
#include <gtest/gtest.h>

#include <string>

#include "character_fixture.h"
#include "graphics/graphics_resources.h"
#include "graphics/sprite_anim_rsc.h"
#include "graphics/sprite_texture_manager.h"
#include "map/drawables/map_animal.h"
#include "map/drawables/map_character.h"
#include "objects/gp_animal.h"
#include "objects/gp_employee.h"

namespace {

// Sixteen cells, numbered 0 to 15. Both walks have four steps of 100 ms, a cycle of 0.4 s, which
// the catch-up test counts on; "Idle" has two steps, so that a restart can be told from an
// animation still running.
constexpr const char* kSheet = R"(CSpriteAnimRsc { slices {4, 4}
  anim { "Walk_SN", {0, 1, 2, 3}, {100, 100, 100, 100} }
  anim { "Walk_WE", {4, 5, 6, 7}, {100, 100, 100, 100} }
  anim { "WorkFront", {8}, {100} } anim { "WorkBack", {9}, {100} }
  anim { "IdleFront", {10}, {100} } anim { "IdleBack", {11}, {100} }
  anim { "Taunt", {12}, {100} } anim { "Sleep", {13}, {100} } anim { "Eat", {14}, {100} }
  anim { "Idle", {15, 10}, {100, 100} } })";

// A road along row 6 and up column 8; a guardian walking it with a picture cut from a 4 x 4 sheet.
class MapWalkerTest : public chars_test::CharacterFixture {
 protected:
  // The column ends at (8, 5), right above (8, 6) on the row, so the guardian can turn from one
  // road into the other. It is added to the map before its drawable is asked for, and the drawable
  // gets its texture and animation last, once both are loaded.
  void SetUp() override {
    CharacterFixture::SetUp();
    Quorvane::RegisterGraphicsResources();
    Road(Run(1, 6, 10, 6));
    Road(Run(8, 1, 8, 5));
    m_Fake.AddImage("walker.png", 400, 400);
    m_Texture = Quorvane::g_System.GetSpriteTextureManager()->GetTexture("walker.png", false);
    m_Animation = Load<Quorvane::CSpriteAnimRsc>(kSheet);
    m_Guardian = m_Characters.AddEmployee(CGpObject::GP_GUARDIAN, nullptr, nullptr);
    m_Map.AddObject(m_Guardian);
    m_Guardian->SetCurrentPlace(At(1, 6));
    m_Drawable = dynamic_cast<CMapCharacter*>(m_Map.GetDrawables(m_Guardian).at(0));
    ASSERT_NE(m_Drawable, nullptr);
    m_Drawable->SetAnimation(m_Texture, m_Animation);
    m_Map.SetCameraPosition(*At(5, 6));
    m_Map.ComputeZoomOffset();
  }

  void TearDown() override {
    // Googletest runs TearDown even after a fatal failure in SetUp, so the texture may still be
    // null here.
    if (m_Texture) m_Texture->Release();
    CharacterFixture::TearDown();
  }

  // Gives "none" when nothing plays, so a comparison fails with a readable name instead of
  // following a null pointer.
  std::string Playing(const CMapWalker& drawable) const {
    const CMapWalker::SMapAnim* anim = drawable.GetCurrentAnimation();
    return anim ? anim->m_Data.m_Name : "none";
  }

  static bool Mirrored(const CMapWalker& drawable) {
    return (drawable.GetSprite().GetFlags() & Quorvane::CSprite::FLAG_MIRROR_X) != 0;
  }

  Quorvane::CSpriteTexture* m_Texture = nullptr;
  Quorvane::CSpriteAnimRsc* m_Animation = nullptr;
  CGpEmployee* m_Guardian = nullptr;
  CMapCharacter* m_Drawable = nullptr;
};

TEST_F(MapWalkerTest, ACharacterWalksATileASecondBetweenItsTwoTiles) {
  m_Guardian->SetDestination(At(6, 6));
  ASSERT_EQ(m_Guardian->GetNextPlace(), At(2, 6));
  // Thirty frames are half a second, so the picture should be midway between the tiles while the
  // guardian still counts as standing on the first.
  for (int frame = 0; frame < 30; ++frame) Frame(1.0 / 60);
  const CIsoMap::Vec2f from = m_Map.MapToScreen(*At(1, 6)), to = m_Map.MapToScreen(*At(2, 6));
  EXPECT_EQ(m_Guardian->GetCurrentPlace(), At(1, 6)) << "half a second: half a step";
  EXPECT_NEAR(m_Drawable->GetMapPosition().x, (from.x + to.x) / 2, 1.f);
  EXPECT_NEAR(m_Drawable->GetMapPosition().y, (from.y + to.y) / 2, 1.f);
  // One frame more than the half second left, 61 in all, so that rounding in the summed frame
  // times cannot leave the step just short of its end.
  for (int frame = 0; frame < 31; ++frame) Frame(1.0 / 60);
  EXPECT_EQ(m_Guardian->GetCurrentPlace(), At(2, 6)) << "after a second the guardian is one tile on";
  EXPECT_EQ(m_Drawable->GetPriority(), uint32_t(m_Map.GetPriority(*At(2, 6))) + 0u);
  // 301 frames in all, a little over five seconds: from x 1 to x 6.
  for (int frame = 0; frame < 4 * 60; ++frame) Frame(1.0 / 60);
  EXPECT_EQ(m_Guardian->GetCurrentPlace(), At(6, 6)) << "five tiles in five seconds";
}

TEST_F(MapWalkerTest, WalkingRightMirrorsTheFrontSheetAndWalkingUpShowsTheBackOne) {
  m_Guardian->SetDestination(At(6, 6));
  Frame();
  EXPECT_EQ(m_Guardian->GetDirection(), CMapObject::ORIENTATION_RIGHT);
  EXPECT_EQ(Playing(*m_Drawable), "Walk_SN");
  EXPECT_TRUE(Mirrored(*m_Drawable)) << "x + 1 is the front picture mirrored";

  // Placed where row and column meet, so that the way to (8, 1) runs straight up.
  m_Guardian->SetCurrentPlace(At(8, 6));
  m_Guardian->SetDestination(At(8, 1));
  Frame();
  EXPECT_EQ(m_Guardian->GetDirection(), CMapObject::ORIENTATION_UP);
  EXPECT_EQ(Playing(*m_Drawable), "Walk_WE");
  // The same sprite was mirrored for the walk to the right, so this also shows that the flag is
  // cleared again.
  EXPECT_FALSE(Mirrored(*m_Drawable)) << "y - 1 is the back picture as drawn";
}

TEST_F(MapWalkerTest, ACharacterOutOfViewKeepsWalkingAndIsDrawnWhenItComesBack) {
  m_Guardian->SetDestination(At(10, 6));
  Frame();
  ASSERT_FALSE(m_Drawable->IsCulling()) << "the guardian starts in view";
  m_Map.SetCameraPosition(CIsoMap::Vec2f{50000.f, 50000.f});
  // Three seconds at a tile a second take the guardian from x 1 to x 4, with culling checked after
  // each frame.
  for (int frame = 0; frame < 3 * 60; ++frame) {
    Frame(1.0 / 60);
    ASSERT_TRUE(m_Drawable->IsCulling()) << "far off screen the guardian is not drawn";
  }
  EXPECT_EQ(m_Guardian->GetCurrentPlace(), At(4, 6))
      << "off screen the guardian should keep walking, one tile a second, not freeze at "
      << Where(m_Guardian->GetCurrentPlace());
  m_Map.SetCameraPosition(*At(5, 6));
  Frame();
  EXPECT_FALSE(m_Drawable->IsCulling()) << "back in view it is drawn again";
  for (int frame = 0; frame < 2 * 60; ++frame) Frame(1.0 / 60);
  EXPECT_EQ(m_Guardian->GetCurrentPlace(), At(6, 6));
}

// Off screen a walker's animation only counts its time; back in view it shows the step it would
// have come to had it played all along (the walk: 4 steps of 0.1 s).
TEST_F(MapWalkerTest, AnAnimationOffScreenWaitsAndCatchesUpInView) {
  m_Guardian->SetDestination(At(10, 6));
  Frame();
  // The same animation is read before, during and after the time off screen, so the guardian must
  // keep walking in one direction; its goal at x 10 is far enough for that.
  const CMapWalker::SMapAnim* walk = m_Drawable->GetCurrentAnimation();
  ASSERT_NE(walk, nullptr);
  for (int frame = 0; frame < 12; ++frame) Frame(1.0 / 60);
  const uint32_t before = walk->m_Animation.GetCurrentFrame();
  const float elapsed = walk->m_Animation.GetElapsedTime();
  m_Map.SetCameraPosition(CIsoMap::Vec2f{50000.f, 50000.f});
  for (int frame = 0; frame < 81; ++frame) Frame(1.0 / 60);
  EXPECT_EQ(walk->m_Animation.GetCurrentFrame(), before) << "off screen the animation does not play";
  // Compared exactly: the time spent off screen must be kept apart from the animation's own clock
  // until the walker is in view.
  EXPECT_EQ(walk->m_Animation.GetElapsedTime(), elapsed);

  m_Map.SetCameraPosition(*At(5, 6));
  // A single frame in view is enough to apply all the time that was missed.
  Frame(1.0 / 60);
  // 0.2 s in view, 1.35 s away, one more frame: 1.57 s into 0.4 s cycles, step 3 of the fourth.
  EXPECT_EQ(walk->m_Animation.GetCurrentFrame(), 3u);
  const Quorvane::SSpriteData* shown = walk->m_Animation.GetCurrentFrameData();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(m_Drawable->GetSprite().GetData().m_Left, shown->m_Left) << "and the sprite shows that step";
}

TEST_F(MapWalkerTest, AnAnimalWalksAtItsSpeedAndRestartsEachNewAnimation) {
  CGpEnclosure* pen = Pen(0, 8, 11, 11);  // inner row 9..10
  CGpAnimal* animal = m_Characters.AddAnimalByRsc(pen, nullptr, AnimalKind("animals_goat", "plain"));
  auto* drawable = dynamic_cast<CMapAnimal*>(m_Map.GetDrawables(animal).at(0));
  ASSERT_NE(drawable, nullptr);
  drawable->SetAnimation(m_Texture, m_Animation);
  // Without this the goat could pick its own behavior and destination in the middle of the test.
  animal->SetAiOn(false);
  animal->SetSpeedFactor(2.f);
  animal->SetCurrentPlace(At(1, 9));
  animal->SetDestination(At(9, 9));
  // 121 frames at two tiles a second come to just over four tiles, from x 1 to x 5. The goal at x
  // 9 is still ahead, so the walk animation is playing.
  for (int frame = 0; frame < 2 * 60 + 1; ++frame) Frame(1.0 / 60);
  EXPECT_EQ(animal->GetCurrentPlace(), At(5, 9)) << "twice the speed, four tiles in two seconds";
  EXPECT_EQ(Playing(*drawable), "Walk_SN");

  // The rest of the way to (9, 9) is dropped before the goat is set idle.
  animal->ClearPath();
  animal->SetBehavior(CGpAiObject::BEHAVIOR_IDLE);
  animal->SetDirection(CMapObject::ORIENTATION_FRONT);
  Frame(0.15);
  Frame(0.05);
  ASSERT_EQ(Playing(*drawable), "Idle");
  // It must have reached the second step here, or the 0 expected at the end would prove nothing.
  EXPECT_EQ(drawable->GetCurrentAnimation()->m_Animation.GetCurrentFrame(), 1u);
  animal->SetBehavior(CGpAiObject::BEHAVIOR_SLEEP);
  // A frame is run between the two changes so that the drawable sees the sleep; otherwise idle
  // would simply follow idle.
  Frame();
  animal->SetBehavior(CGpAiObject::BEHAVIOR_IDLE);
  Frame();
  EXPECT_EQ(drawable->GetCurrentAnimation()->m_Animation.GetCurrentFrame(), 0u)
      << "an animal's animation starts from its first frame whenever it changes";
}

}  // namespace
