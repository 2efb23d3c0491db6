/*
 * Places plants, buildings, pens and roads through the park builder, lets the isometric map
 * update, and checks the drawables that stand for them: their order, culling, tap shapes, tints
 * and texture parts. A game object's state reaches its drawable only in a map update, so the tests
 * change the object, update, then read the drawable. Tests that look at the draw commands run a
 * whole frame instead and search what the fake renderer recorded. Several tests also check that
 * drawables resting off screen still come back correctly placed and drawn. The mask of hidden
 * layers is shared by all drawables and outlives a single map.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "map/drawables/map_building.h"
#include "map/drawables/map_decoration.h"
#include "map/drawables/map_fence.h"
#include "map/drawables/map_ground.h"
#include "map/drawables/map_road.h"
#include "map/drawables/map_textures.h"
#include "map/park_builder_fixture.h"

namespace {

using park_test::ParkFixture;
using testing_support::FindByTexture;

class DrawablesLook : public ParkFixture {
 protected:
  void SetUp() override {
    ParkFixture::SetUp();
    // Tests place most objects around this tile, because a drawable out of view is left unplaced
    // and would give no useful position or hit.
    m_Map.SetCameraPosition(*At(10, 10));
  }
  void TearDown() override {
    // The mask is static, so without this reset a test that hides layers would leave the next one
    // with faded drawables that ignore taps.
    CMapDrawable::SetHiddenLayers(0);
    ParkFixture::TearDown();
  }

  // Returns the first drawable of the kind, looking through objects before ground, or null if
  // there is none. The cast is unchecked: T must be the class that goes with the kind. It does not
  // verify that there is only one.
  template <class T>
  T* Only(int32_t kind) {
    for (const CIsoMap::DrawableList* list : {&m_Map.GetObjectDrawables(), &m_Map.GetGroundDrawables()})
      for (CMapDrawable* drawable : *list)
        if (drawable->GetKind() == kind) return static_cast<T*>(drawable);
    return nullptr;
  }

  // Just above the middle: the diamond's horizontal diagonal itself counts as outside.
  static Quorvane::Vec2f Centre(const CMapDrawable& drawable) {
    // The position is the top left corner, so half the size leads to the middle; the 2 px upward
    // keep the point off the diagonal.
    const Quorvane::Vec2f at = drawable.GetDrawablePosition(), size = drawable.GetDrawableSize();
    return {at.x + size.x / 2, at.y + size.y / 2 - 2};
  }
};

// The tile sums decide: the stand at 11 + 11 = 22 is nearer the viewer than the palm at 9 + 9 =
// 18.
TEST_F(DrawablesLook, DepthOrderFollowsTheTilesNotTheOrderOfAdding) {
  // The stand in front (larger x + y) is added first but drawn after the plant behind it.
  auto* stand = Placed<CGpBuilding>("buildings/stand", 11, 11, "CBuildingLogicRsc", "CBuilding");
  m_Builder.RefreshBuilding(*stand, nullptr);
  auto* palm = Placed<CGpDecoration>("decorations/palm", 9, 9, "CLogicRsc", "CDecoration");
  m_Builder.RefreshDecoration(*palm, nullptr);
  Frame();
  const auto& frame = m_Fake.Renderer().Frames().back();
  const int palmAt = FindByTexture(frame, "notc/480/decorations/palm/palm.png");
  const int standAt = FindByTexture(frame, "notc/480/buildings/stand/stand.png");
  // A missing texture gives a negative index, so both must be found first; otherwise an undrawn
  // palm would pass the comparison below.
  ASSERT_GE(palmAt, 0);
  ASSERT_GE(standAt, 0);
  EXPECT_LT(palmAt, standAt);
}

TEST_F(DrawablesLook, EqualKeysKeepTheOrderOfAdding) {
  auto* first = Placed<CGpDecoration>("decorations/palm", 10, 10, "CLogicRsc", "CDecoration");
  m_Builder.RefreshDecoration(*first, nullptr);
  auto* building = new CMapBuilding;
  building->SetTexture(nullptr);
  building->ShareTexture(
      static_cast<CMapDecoration*>(m_Map.GetObjectDrawables().front())->GetSprite().GetData().m_Texture);
  // Priority and map position are copied from the palm so that the two sort keys tie and only the
  // order of adding is left to decide.
  building->SetPriority(m_Map.GetObjectDrawables().front()->GetPriority());
  building->SetMapPosition(m_Map.MapToScreen(*At(10, 10)));
  m_Map.AddObjectDrawable(building);
  // The map is updated several times because a sort that is not stable could swap equal drawables
  // on any pass, which would show as flicker.
  for (int i = 0; i < 3; ++i) m_Map.Update();
  EXPECT_EQ(m_Map.GetObjectDrawables().back(), building);
}

TEST_F(DrawablesLook, Culling) {
  auto* stand = Placed<CGpBuilding>("buildings/stand", 11, 11, "CBuildingLogicRsc", "CBuilding");
  m_Builder.RefreshBuilding(*stand, nullptr);
  // The pen's corners are (2, 2) and (6, 6), so tile (4, 2) lies under its fence and (4, 4) inside
  // it.
  Pen("savanna", 2, 2, 6, 6);
  CGpRoad* road = m_Builder.BeginRoad(*At(12, 5));
  m_Builder.EndRoad(road, nullptr);
  m_Builder.BuildMap();
  m_Map.SetCameraPosition(*At(10, 10));
  m_Map.Update();
  // A tile can carry grass and a pen's ground or a road at once, so the search needs the kind as
  // well as the tile. The kind is tested first because the cast is valid only for ground kinds.
  const auto groundAt = [&](int x, int y, int32_t kind) -> const CMapDrawable* {
    for (const CMapDrawable* drawable : m_Map.GetGroundDrawables())
      if (drawable->GetKind() == kind && static_cast<const CMapGround*>(drawable)->GetTile() == At(x, y))
        return drawable;
    return nullptr;
  };
  EXPECT_FALSE(groundAt(10, 10, CMapDrawable::KIND_GROUND)->IsCulling());
  EXPECT_TRUE(groundAt(4, 2, CMapDrawable::KIND_GROUND)->IsCulling()) << "grass under a fence";
  EXPECT_TRUE(groundAt(4, 4, CMapDrawable::KIND_GROUND)->IsCulling()) << "grass inside a pen";
  EXPECT_FALSE(groundAt(4, 4, CMapDrawable::KIND_ENCLOSURE_GROUND)->IsCulling());
  EXPECT_TRUE(groundAt(12, 5, CMapDrawable::KIND_GROUND)->IsCulling()) << "grass under a road";
  EXPECT_FALSE(groundAt(12, 5, CMapDrawable::KIND_ROAD)->IsCulling());
  EXPECT_TRUE(groundAt(0, 0, CMapDrawable::KIND_GROUND)->IsCulling()) << "off screen";
  EXPECT_FALSE(Only<CMapBuilding>(CMapDrawable::KIND_BUILDING)->IsCulling());
  // This is a raw camera position far from the park, not a tile, so even the building, visible a
  // moment ago, must be culled.
  m_Map.SetCameraPosition(Quorvane::Vec2f{5000, 5000});
  m_Map.Update();
  EXPECT_TRUE(Only<CMapBuilding>(CMapDrawable::KIND_BUILDING)->IsCulling());
}

TEST_F(DrawablesLook, AGroundOffScreenIsLeftUnplacedUntilTheCameraReachesIt) {
  m_Builder.BuildMap();
  const auto groundAt = [&](int x, int y) -> CMapGround* {
    for (CMapDrawable* drawable : m_Map.GetGroundDrawables())
      if (drawable->GetKind() == CMapDrawable::KIND_GROUND &&
          static_cast<CMapGround*>(drawable)->GetTile() == At(x, y))
        return static_cast<CMapGround*>(drawable);
    return nullptr;
  };
  CMapGround* ground = groundAt(2, 2);
  ASSERT_NE(ground, nullptr);
  m_Map.SetCameraPosition(*At(2, 2));
  Frame();
  ASSERT_FALSE(ground->IsOutOfView());
  // Kept as the reference for both later checks: the old place must stop answering taps, and the
  // same place must come back.
  const Quorvane::Vec2f seen = ground->GetDrawablePosition();
  EXPECT_TRUE(ground->Contains(Centre(*ground)));

  // Far away, its old place on screen is no longer a hit.
  m_Map.SetCameraPosition(*At(19, 19));
  Frame();
  EXPECT_TRUE(ground->IsOutOfView());
  EXPECT_TRUE(ground->IsCulling());
  // The offset lands inside the tile's former picture, so a ground that kept its stale position
  // would wrongly answer here.
  EXPECT_FALSE(ground->Contains({seen.x + 50, seen.y + 23}));

  m_Map.SetCameraPosition(*At(2, 2));
  Frame();
  EXPECT_FALSE(ground->IsOutOfView());
  // An exact match is expected because the place is worked out again from tile and camera; adding
  // up camera moves could drift.
  EXPECT_EQ(ground->GetDrawablePosition().x, seen.x);
  EXPECT_EQ(ground->GetDrawablePosition().y, seen.y);
  EXPECT_FALSE(ground->IsCulling());
}

// A frame finds the static drawables near the view through an index of where they lie; it must
// draw exactly what a frame that looks at every drawable draws, wherever the camera goes.
TEST_F(DrawablesLook, TheDrawablesNearTheViewAreWhatALookAtEveryOneFinds) {
  m_Builder.BuildMap();
  CMapDrawable* any = m_Map.GetGroundDrawables().front();
  // Each command's picture and corners.
  using Picture = std::vector<std::pair<std::string, std::vector<float>>>;
  // Reads the latest frame as a list, so comparing two results covers the order of drawing as well
  // as textures and corners.
  const auto drawn = [&] {
    Picture picture;
    for (const testing_support::DrawRecord& record : m_Fake.Renderer().Frames().back()) {
      std::vector<float> corners;
      for (const platform::Vec2 p : record.TransformedPositions()) corners.insert(corners.end(), {p.x, p.y});
      picture.emplace_back(record.TexturePath(), corners);
    }
    return picture;
  };
  // The stops take in the park's corners and middle, and the zooms change how much of the park is
  // in view, so the index is asked for areas of different size and at the edges.
  for (const auto [x, y, zoom] :
       {std::tuple{2, 2, 1.f}, {10, 10, 0.5f}, {19, 19, 1.f}, {5, 15, 2.f}, {0, 19, 1.f}}) {
    m_Map.SetZoom(zoom);
    m_Map.SetCameraPosition(*At(x, y));
    // The first frame takes in the new zoom and camera; the second follows no change at all, so it
    // is the one that can rely on the index.
    Frame();
    Frame();
    const Picture near = drawn();
    any->SetMapPosition(any->GetMapPosition());  // a change from outside: the next frame looks at all
    Frame();
    EXPECT_EQ(drawn(), near) << "camera on " << x << "," << y << " at zoom " << zoom;
    // Two empty pictures would be equal too, so the comparison means something only if the frame
    // drew something.
    EXPECT_FALSE(near.empty());
  }
}

TEST_F(DrawablesLook, AGroundChangedOffScreenIsDrawnAsChangedWhenItComesIntoView) {
  // The palm stands here to lend its texture, far enough from the first camera tile to be off
  // screen itself.
  auto* palm = Placed<CGpDecoration>("decorations/palm", 18, 18, "CLogicRsc", "CDecoration");
  m_Builder.RefreshDecoration(*palm, nullptr);
  m_Builder.BuildMap();
  const auto groundAt = [&](int x, int y) -> CMapGround* {
    for (CMapDrawable* drawable : m_Map.GetGroundDrawables())
      if (drawable->GetKind() == CMapDrawable::KIND_GROUND &&
          static_cast<CMapGround*>(drawable)->GetTile() == At(x, y))
        return static_cast<CMapGround*>(drawable);
    return nullptr;
  };
  CMapGround* moved = groundAt(17, 17);
  // An untouched ground on the tile that the other will move to; its position shows where the
  // moved one must end up.
  const CMapGround* beside = groundAt(2, 3);
  ASSERT_NE(moved, nullptr);
  ASSERT_NE(beside, nullptr);
  m_Map.SetCameraPosition(*At(2, 2));
  Frame();
  Frame();
  ASSERT_TRUE(moved->IsOutOfView());
  const std::string palmPath = "notc/480/decorations/palm/palm.png";
  // Since the palm itself is not drawn, any later hit on its texture must come from a ground that
  // borrowed it.
  ASSERT_LT(FindByTexture(m_Fake.Renderer().Frames().back(), palmPath), 0) << "the palm is off screen";

  // While off screen it takes the palm's picture, then a tile on screen.
  moved->ShareTexture(Only<CMapDecoration>(CMapDrawable::KIND_DECORATION)->GetSprite().GetData().m_Texture);
  Frame();
  EXPECT_LT(FindByTexture(m_Fake.Renderer().Frames().back(), palmPath), 0);
  // The ground is resting when its tile changes, so the change itself has to wake it: the next
  // frame must place it and draw it with the texture it took earlier.
  moved->SetTile(At(2, 3));
  Frame();
  EXPECT_FALSE(moved->IsOutOfView());
  EXPECT_EQ(moved->GetDrawablePosition().x, beside->GetDrawablePosition().x);
  EXPECT_EQ(moved->GetDrawablePosition().y, beside->GetDrawablePosition().y);
  EXPECT_GE(FindByTexture(m_Fake.Renderer().Frames().back(), palmPath), 0);

  // One that only took the palm's picture off screen shows it once the camera reaches it.
  moved->SetTile(At(17, 17));
  CMapGround* retextured = groundAt(17, 2);
  ASSERT_NE(retextured, nullptr);
  Frame();
  // Here only the texture changes, and that does not bring the ground into view. The new picture
  // has to be kept until the camera move below makes it visible.
  retextured->ShareTexture(moved->GetSprite().GetData().m_Texture);
  Frame();
  EXPECT_LT(FindByTexture(m_Fake.Renderer().Frames().back(), palmPath), 0);
  m_Map.SetCameraPosition(*At(17, 2));
  Frame();
  EXPECT_FALSE(retextured->IsOutOfView());
  EXPECT_GE(FindByTexture(m_Fake.Renderer().Frames().back(), palmPath), 0);
}

// Steps one tile along its row in each of its own updates, as a walking character does, without
// telling the map. Derived from the grass, whose updates the map may skip off screen.
class CWalker : public CMapGround {
 public:
  CWalker(int x, int y) : m_X(x), m_Y(y) {}
  void Update(CIsoMap& map) override {
    ++m_Updates;
    m_X += m_Step;
    // Writes the position field directly. SetMapPosition would count as a change from outside and
    // make the map look at every drawable, hiding the case this class is for.
    m_MapPosition = map.CoordToScreen(m_X, m_Y);
    UpdateGround(map);
  }
  int m_X, m_Y;
  // Zero keeps the walker on its tile until the test sets a direction.
  int m_Step = 0;
  int m_Updates = 0;
};

TEST_F(DrawablesLook, ADrawableThatWalksOutOfViewAndBackIsUpdatedAllTheWay) {
  m_Builder.BuildMap();
  m_Map.SetCameraPosition(*At(10, 10));
  auto* walker = new CWalker(10, 10);
  // Being static is what lets the map skip updates off screen. Plain grass may, but a derived
  // class can move in its own Update, which the map cannot foresee.
  EXPECT_FALSE(walker->IsStatic()) << "a class derived from the grass should not inherit its leave to rest";
  EXPECT_TRUE(CMapGround().IsStatic());
  walker->SetTexture(MapTextures::FromPath("decorations/palm/palm", false));
  m_Map.AddObjectDrawable(walker);
  Frame();
  const Quorvane::Vec2f start = walker->GetDrawablePosition();
  ASSERT_FALSE(walker->IsOutOfView());

  // Thirty tiles to the right, far off screen, and back.
  const int updates = walker->m_Updates;
  // One step a frame takes x from 10 to 40 and then back to 10, which needs 30 + 30 = 60 updates.
  // If updates stopped off screen, the walker would never carry out the steps that bring it back.
  walker->m_Step = 1;
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_TRUE(walker->IsOutOfView()) << "thirty tiles away should be off screen";
  walker->m_Step = -1;
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(walker->m_Updates - updates, 60)
      << "a drawable that moves in its own update must be updated every frame, also off screen: "
         "it froze where it left the view";
  EXPECT_EQ(walker->m_X, 10) << "the walker should be back on its first tile";
  EXPECT_FALSE(walker->IsOutOfView()) << "back on its first tile, the walker should be in view";
  EXPECT_EQ(walker->GetDrawablePosition().x, start.x);
  EXPECT_EQ(walker->GetDrawablePosition().y, start.y);
  EXPECT_GE(FindByTexture(m_Fake.Renderer().Frames().back(), "notc/480/decorations/palm/palm.png"), 0)
      << "the walker should be drawn again once back in view";
}

TEST_F(DrawablesLook, HitTestsAndHiddenLayers) {
  auto* stand = Placed<CGpBuilding>("buildings/stand", 11, 11, "CBuildingLogicRsc", "CBuilding");
  m_Builder.RefreshBuilding(*stand, nullptr);
  auto* palm = Placed<CGpDecoration>("decorations/palm", 5, 12, "CLogicRsc", "CDecoration");
  m_Builder.RefreshDecoration(*palm, nullptr);
  // All on screen: what lies off screen is left unplaced and answers no tap.
  Pen("savanna", 12, 6, 16, 10);
  // Positions and sizes are read only after this update, which places the drawables for the
  // current camera.
  m_Map.Update();
  auto* building = Only<CMapBuilding>(CMapDrawable::KIND_BUILDING);
  auto* decoration = Only<CMapDecoration>(CMapDrawable::KIND_DECORATION);
  auto* fence = Only<CMapFence>(CMapDrawable::KIND_FENCE);
  const Quorvane::Vec2f b = building->GetDrawablePosition(), bs = building->GetDrawableSize();
  EXPECT_EQ(bs.x, 200.f);
  EXPECT_TRUE(building->Contains(Centre(*building)));
  // The point is inside the picture's rectangle, so a plain rectangle test would accept it.
  EXPECT_FALSE(building->Contains({b.x + 5, b.y + 5})) << "a corner is outside the diamond";
  const Quorvane::Vec2f d = decoration->GetDrawablePosition(), ds = decoration->GetDrawableSize();
  // The texture stacks three states, 450 px in all, and the drawable must measure only the one it
  // shows: 450 / 3 = 150.
  EXPECT_EQ(ds.y, 150.f) << "one of three states";
  EXPECT_TRUE(decoration->Contains({d.x + ds.x / 2, d.y + 2}));
  // The middle of the top edge answers but a point an eighth of the width in from the left does
  // not, so a plant's tap shape is narrower than its picture.
  EXPECT_FALSE(decoration->Contains({d.x + ds.x / 8, d.y + ds.y / 2}));
  const Quorvane::Vec2f f = fence->GetDrawablePosition(), fs = fence->GetDrawableSize();
  EXPECT_TRUE(fence->Contains(Centre(*fence)));
  EXPECT_FALSE(fence->Contains({f.x + fs.x / 8, f.y + fs.y / 2}));

  // Hidden layers are faded, not removed: buildings to half, decorations and fences to a quarter.
  // Taps pass through them even at their centres.
  CMapDrawable::SetHiddenLayers(CMapDrawable::LAYER_BUILDINGS | CMapDrawable::LAYER_DECORATIONS |
                                CMapDrawable::LAYER_ENCLOSURES);
  m_Map.Update();
  EXPECT_FALSE(building->Contains(Centre(*building)));
  EXPECT_FALSE(decoration->Contains(Centre(*decoration)));
  EXPECT_FALSE(fence->Contains(Centre(*fence)));
  EXPECT_FLOAT_EQ(building->GetSprite().GetAlpha(), 0.5f);
  EXPECT_FLOAT_EQ(decoration->GetSprite().GetAlpha(), 0.25f);
  EXPECT_FLOAT_EQ(fence->GetSprite().GetAlpha(), 0.25f);
  // The building layer is still hidden here. Being placed overrides that, otherwise the player
  // could not take hold of the object in hand.
  stand->SetBeingPlaced(true);
  m_Map.Update();
  EXPECT_TRUE(building->Contains(Centre(*building))) << "an object being placed still answers";
}

TEST_F(DrawablesLook, PlacementTintsAndTheSelectionCopy) {
  auto* stand = Placed<CGpBuilding>("buildings/stand", 11, 11, "CBuildingLogicRsc", "CBuilding");
  m_Builder.RefreshBuilding(*stand, nullptr);
  auto* building = Only<CMapBuilding>(CMapDrawable::KIND_BUILDING);
  // Green means the place is valid and red that it is not, both at 0.7 opacity. The last row is
  // also not valid but no longer being placed, so it must return to plain white and full opacity.
  // One stand goes through all rows, so a tint left from the row before would show.
  struct Case {
    bool placing, valid;
    uint8_t r, g, b;
    float alpha;
  } cases[] = {
      {true, true, 0, 255, 0, 0.7f}, {true, false, 255, 0, 0, 0.7f}, {false, false, 255, 255, 255, 1.f}};
  for (const Case& c : cases) {
    stand->SetBeingPlaced(c.placing);
    stand->SetValid(c.valid);
    m_Map.Update();
    const platform::Color4B colour = building->GetSprite().GetColor();
    EXPECT_EQ(colour.r, c.r);
    EXPECT_EQ(colour.g, c.g);
    EXPECT_EQ(colour.b, c.b);
    EXPECT_FLOAT_EQ(building->GetSprite().GetAlpha(), c.alpha);
  }
  EXPECT_EQ(building->GetSelectionCopy(), nullptr);
  stand->SetSelected(true);
  // A whole frame is run here, not just an update, because the count below reads the recorded draw
  // commands.
  Frame();
  ASSERT_NE(building->GetSelectionCopy(), nullptr);
  EXPECT_EQ(building->GetSelectionCopy()->GetBlending(), Quorvane::BLEND_ADDITIVE);
  EXPECT_FLOAT_EQ(building->GetSelectionCopy()->GetAlpha(), 0.7f);
  // Drawn twice: the picture, then its copy on top.
  int draws = 0;
  // Each comparison adds 1 when it matches, so this counts the commands that use the stand's
  // texture.
  for (const auto& record : m_Fake.Renderer().Frames().back())
    draws += record.TexturePath() == "notc/480/buildings/stand/stand.png";
  EXPECT_EQ(draws, 2);
  stand->SetSelected(false);
  m_Map.Update();
  EXPECT_EQ(building->GetSelectionCopy(), nullptr);
}

TEST_F(DrawablesLook, APlantShowsTheStateOfItsHealth) {
  auto* palm = Placed<CGpDecoration>("decorations/palm", 10, 10, "CLogicRsc", "CDecoration");
  m_Builder.RefreshDecoration(*palm, nullptr);
  auto* decoration = Only<CMapDecoration>(CMapDrawable::KIND_DECORATION);
  // Each row is a health and the top of the texture third it selects: full health shows the first,
  // anything below 1 down to 0.5 inclusive the second, and less than 0.5 the third. At 0.99 the
  // part shown runs from 1/3 to 2/3.
  const float cases[][2] = {{1.f, 0.f}, {0.99f, 1 / 3.f}, {0.5f, 1 / 3.f}, {0.49f, 2 / 3.f}, {0.f, 2 / 3.f}};
  for (const auto& [health, top] : cases) {
    palm->SetHealth(health);
    m_Map.Update();
    EXPECT_FLOAT_EQ(decoration->GetSprite().GetData().m_Top, top) << health;
    EXPECT_FLOAT_EQ(decoration->GetSprite().GetData().m_Bottom, top + 1 / 3.f) << health;
  }
}

TEST_F(DrawablesLook, ASelectedRoadLightsOnlyItsTappedTile) {
  // The road covers x from 8 to 12 at y 10, five tiles. BuildMap is not called, so no grass is
  // laid and every ground drawable can be cast to a road piece.
  CGpRoad* road = m_Builder.BeginRoad(*At(8, 10));
  m_Builder.ExtendRoad(road, *At(12, 10));
  road = m_Builder.EndRoad(road, nullptr);
  road->SetSelected(true);
  std::vector<CMapRoad*> pieces;
  for (CMapDrawable* drawable : m_Map.GetGroundDrawables())
    pieces.push_back(static_cast<CMapRoad*>(drawable));
  // Selecting the road is not enough to light a piece: all five belong to the selected road, but
  // only the one also highlighted may get a selection copy.
  pieces[2]->SetHighlight(true);
  m_Map.Update();
  for (CMapRoad* piece : pieces) EXPECT_EQ(piece->GetSelectionCopy() != nullptr, piece == pieces[2]);
}

TEST_F(DrawablesLook, LockedTilesOfARoadAreGrey) {
  CGpRoad* road = m_Builder.EndRoad(m_Builder.BeginRoad(*At(8, 10)), nullptr);
  (void)road;
  // The lock belongs to the tile, not the road, so the road piece must read it from the tile in
  // the next update.
  At(8, 10)->m_Unlocked = false;
  m_Map.Update();
  const platform::Color4B colour = Only<CMapRoad>(CMapDrawable::KIND_ROAD)->GetSprite().GetColor();
  EXPECT_EQ(colour.r, 200);
  EXPECT_EQ(colour.g, 200);
}

}  // namespace
