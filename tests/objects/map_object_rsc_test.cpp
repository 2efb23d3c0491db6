/*
 * Parses short text bodies into map object resources and checks the class, the defaults and the
 * values read, then the texture or atlas cell looked up from them. The fixture registers the
 * classes before a test runs, because its Parse helper builds objects by class name. The ground
 * tests go on to UV arithmetic, first with fixed cells and then by counting many random draws.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "objects/fence_rsc.h"
#include "objects/ground_rsc.h"
#include "objects/map_object_resources.h"
#include "objects/road_rsc.h"
#include "objects/sprite_object_rsc.h"
#include "resources/itx_factory.h"
#include "support/fake_platform.h"
#include "support/itx_text.h"

namespace {

using Quorvane::CITXFactory;
using Quorvane::CITXResource;

using testing_support::TRsc;

class MapObjectRscTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so within one process this registration is repeated
  // and has to tolerate that.
  void SetUp() override { RegisterMapObjectResources(); }

  // className decides what is built, while T is only the type the caller wants to see it as, so a
  // "CFence" can be parsed as a CMapObject. The tests assert the result is not null before using
  // it.
  template <class T>
  TRsc<T> Parse(const char* className, const std::string& body) {
    return testing_support::ParseItx<T>(className, body);
  }

  testing_support::FakePlatform fake;
};

TEST_F(MapObjectRscTest, EveryClassIsMadeByNameWithItsFootprint) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain function pointer. The dynamic_cast inside
    // them would also accept a derived class; the class name compared in the loop pins the exact
    // one.
    bool (*isType)(CITXResource*);
  } cases[] = {
      {"CGround", [](CITXResource* r) { return dynamic_cast<CGround*>(r) != nullptr; }},
      {"CFence", [](CITXResource* r) { return dynamic_cast<CFence*>(r) != nullptr; }},
      {"CRoad", [](CITXResource* r) { return dynamic_cast<CRoad*>(r) != nullptr; }},
      {"CDecoration", [](CITXResource* r) { return dynamic_cast<CDecoration*>(r) != nullptr; }},
      {"CBuilding", [](CITXResource* r) { return dynamic_cast<CBuilding*>(r) != nullptr; }},
      {"CAnimal", [](CITXResource* r) { return dynamic_cast<CAnimal*>(r) != nullptr; }},
      {"CVisitor", [](CITXResource* r) { return dynamic_cast<CVisitor*>(r) != nullptr; }},
      {"CEmployee", [](CITXResource* r) { return dynamic_cast<CEmployee*>(r) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRsc<CMapObject> plain = Parse<CMapObject>(c.name, "name \"thing\"");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(c.isType(plain.get()));
    EXPECT_STREQ(plain->GetClassName().GetData(), c.name);
    EXPECT_STREQ(plain->GetName(), "thing");
    EXPECT_EQ(plain->GetGridWidth(), 1);
    EXPECT_EQ(plain->GetGridHeight(), 1);

    // The unknown word and its value stand between the two sizes, so gridHeight reads 2 only if
    // the parser skips both and carries on.
    TRsc<CMapObject> sized = Parse<CMapObject>(c.name, "gridWidth 3 unknownWord 7 gridHeight 2");
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->GetGridWidth(), 3);
    EXPECT_EQ(sized->GetGridHeight(), 2);
  }
  EXPECT_EQ(CITXFactory::CreateInstance("CMapObject"), nullptr) << "the base is not registered";
}

TEST_F(MapObjectRscTest, SpriteObjectsReadTextureAndOffset) {
  for (const char* name : {"CDecoration", "CBuilding", "CAnimal", "CVisitor", "CEmployee"}) {
    SCOPED_TRACE(name);
    TRsc<CSpriteMapObject> rsc =
        Parse<CSpriteMapObject>(name, "gridWidth 2 texture \"frenchfries\" offset {-50.5, 60.25}");
    ASSERT_NE(rsc, nullptr);
    EXPECT_STREQ(rsc->GetTexture(), "frenchfries");
    EXPECT_FLOAT_EQ(rsc->GetOffsetX(), -50.5f) << "array floats keep their fraction";
    EXPECT_FLOAT_EQ(rsc->GetOffsetY(), 60.25f);
    EXPECT_EQ(rsc->GetGridWidth(), 2);

    // One number for a two-part offset fills x and leaves y at 0. The missing texture must read as
    // an empty string, since EXPECT_STREQ tells null from "".
    TRsc<CSpriteMapObject> bare = Parse<CSpriteMapObject>(name, "offset {7}");
    ASSERT_NE(bare, nullptr);
    EXPECT_STREQ(bare->GetTexture(), "");
    EXPECT_FLOAT_EQ(bare->GetOffsetX(), 7.0f);
    EXPECT_FLOAT_EQ(bare->GetOffsetY(), 0.0f);
  }
}

TEST_F(MapObjectRscTest, FenceTexturesFollowTheOrientationOrder) {
  TRsc<CFence> fence = Parse<CFence>("CFence", R"(
    offset {0, -30.5}
    textureN "n" textureW "w" textureS "s" textureE "post"
    textureEN "en" textureWS "ws" textureES "es" textureWN "wn"
    gridHeight 4)");
  ASSERT_NE(fence, nullptr);
  // The index is the orientation value, so this order differs from the order of the attributes
  // above: 0 is "w", 1 is "post" from textureE, 7 is "en". An orientation added to the enum would
  // leave a null last entry here and fail the loop.
  const std::array<const char*, CFence::FENCE_COUNT> expected = {"w",  "post", "s",  "n",
                                                                 "ws", "wn",   "es", "en"};
  for (uint32_t o = 0; o < CFence::FENCE_COUNT; ++o) EXPECT_STREQ(fence->GetTexture(o), expected[o]) << o;
  EXPECT_STREQ(fence->GetTexture(CFence::FENCE_NONE), "post") << "a tile without a shape shows the post";
  // An index far past the table gets the same fallback instead of reading outside it.
  EXPECT_STREQ(fence->GetTexture(1000), "post");
  EXPECT_FLOAT_EQ(fence->GetOffsetY(), -30.5f);
  EXPECT_EQ(fence->GetGridHeight(), 4);

  TRsc<CFence> empty = Parse<CFence>("CFence", "textureS \"s\"");
  ASSERT_NE(empty, nullptr);
  EXPECT_STREQ(empty->GetTexture(CFence::FENCE_W), "");
  EXPECT_STREQ(empty->GetTexture(CFence::FENCE_S), "s");
  EXPECT_FLOAT_EQ(empty->GetOffsetX(), 0.0f);
}

TEST_F(MapObjectRscTest, RoadPiecesByConnections) {
  TRsc<CRoad> road = Parse<CRoad>("CRoad", R"(
    name "road"
    west_east "we" center "nsew" north_south "ns" north_east "ne" north_west "nw" south_east "se"
    west_south "ws" north_east_south "nes" north_west_south "nws" west_north_east "wne"
    west_south_east "wse" north_south "ns2")");
  ASSERT_NE(road, nullptr);
  ASSERT_EQ(road->GetElements().size(), 12u) << "one element per attribute, repeats included";
  // The flags are a sum of north 1, south 2, east 4 and west 8. west_east gives 8 + 4 = 12 and
  // center gives 15, and the elements keep the order of the body.
  EXPECT_EQ(road->GetElements()[0].m_Flags, 12);
  EXPECT_EQ(road->GetElements()[1].m_Flags, 15);

  // Flags 3 must find "ns" although a later north_south says "ns2": the first match wins. The
  // fallback rows expect "we" only because west_east opens the body, so reordering the body
  // changes them.
  struct Case {
    uint8_t flags;
    const char* texture;
  } cases[] = {
      {3, "ns"},
      {12, "we"},
      {5, "ne"},
      {9, "nw"},
      {6, "se"},
      {10, "ws"},
      {7, "nes"},
      {11, "nws"},
      {13, "wne"},
      {14, "wse"},
      {15, "nsew"},
      // No piece of their own: the first element.
      {0, "we"},
      {CRoad::ROAD_N, "we"},
      {CRoad::ROAD_W, "we"},
      {200, "we"},
  };
  for (const Case& c : cases) EXPECT_STREQ(road->GetTexture(c.flags), c.texture) << int(c.flags);

  // With no elements there is no first one to fall back on, so the lookup has to handle the empty
  // list itself.
  TRsc<CRoad> none = Parse<CRoad>("CRoad", "gridWidth 1");
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->GetElements().empty());
  EXPECT_STREQ(none->GetTexture(15), "") << "a road without pieces answers no picture";
}

TEST_F(MapObjectRscTest, GroundAttributesAndAlphaCells) {
  TRsc<CGround> grass = Parse<CGround>("CGround", "name \"grass\" texturecount 9 textureprefix \"tile\"");
  ASSERT_NE(grass, nullptr);
  EXPECT_EQ(grass->GetTextureCount(), 9u);
  EXPECT_STREQ(grass->GetTexturePrefix(), "tile");

  TRsc<CGround> bare = Parse<CGround>("CGround", "");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetTextureCount(), 0u);
  EXPECT_STREQ(bare->GetTexturePrefix(), "texture");

  const float third = 1.0f / 3.0f, shift = 0.0028248588f;
  // The alpha atlas has four columns and three rows, counted row by row. Index 7 is column 7 % 4 =
  // 3 and row 7 / 4 = 1, hence minU 0.75 and minV shift + 1/3. The shift moves both V edges, so
  // the last row ends slightly past 1.
  struct Case {
    uint32_t index;
    float minU, minV;
  } cases[] = {{0, 0, shift},
               {3, 0.75f, shift},
               {4, 0, shift + third},
               {7, 0.75f, shift + third},
               {9, 0.25f, shift + 2 * third},
               {11, 0.75f, shift + 2 * third}};
  for (const Case& c : cases) {
    SUVRect rect = CGround::GetAlphaUV(c.index);
    EXPECT_FLOAT_EQ(rect.m_MinU, c.minU) << c.index;
    EXPECT_FLOAT_EQ(rect.m_MinV, c.minV) << c.index;
    EXPECT_FLOAT_EQ(rect.m_MaxU, c.minU + 0.25f) << c.index;
    EXPECT_FLOAT_EQ(rect.m_MaxV, c.minV + third) << c.index;
  }
}

TEST_F(MapObjectRscTest, RandomGroundVariants) {
  TRsc<CGround> grass = Parse<CGround>("CGround", "texturecount 9");
  ASSERT_NE(grass, nullptr);
  constexpr int kDraws = 80000;
  std::array<int, 9> counts{};
  const float third = 1.0f / 3.0f;
  for (int i = 0; i < kDraws; ++i) {
    SUVRect rect = grass->GetRandomUV90();
    // Adding 0.5 rounds to the nearest cell; plain truncation could turn a quotient of 1.9999 into
    // 1. The assertions below confirm that the rectangle really lies on that cell before it is
    // counted.
    int column = int(rect.m_MinU / third + 0.5f), row = int(rect.m_MinV / third + 0.5f);
    ASSERT_NEAR(rect.m_MaxU - rect.m_MinU, third, 1e-6);
    ASSERT_NEAR(rect.m_MaxV - rect.m_MinV, third, 1e-6);
    ASSERT_NEAR(rect.m_MinU, column * third, 1e-6);
    ASSERT_NEAR(rect.m_MinV, row * third, 1e-6);
    ++counts[row * 3 + column];
  }
  // Cell 0 should take 91% of the draws, 72800 give or take 800. The other eight share the
  // remaining 9%, which is 80000 * 9 / 800 = 900 each, give or take 320.
  EXPECT_NEAR(counts[0], kDraws * 0.91, kDraws * 0.01);
  for (int cell = 1; cell < 9; ++cell) EXPECT_NEAR(counts[cell], kDraws * 9 / 800, kDraws * 0.004) << cell;

  // Fewer than two variants leave nothing to draw the rare ones from; a count beyond the atlas
  // stays inside its nine cells.
  for (const char* body : {"", "texturecount 1", "texturecount 40"}) {
    TRsc<CGround> ground = Parse<CGround>("CGround", body);
    ASSERT_NE(ground, nullptr);
    // True for the empty body, whose count is 0, and for a count of 1; both must stay on cell 0.
    // With 40, an unlimited index of 12 would be row 4 and end at maxV 5/3, which the last
    // assertion catches.
    const bool single = ground->GetTextureCount() < 2;
    for (int i = 0; i < 2000; ++i) {
      SUVRect rect = ground->GetRandomUV90();
      if (single) {
        ASSERT_EQ(rect.m_MinU, 0.0f) << body;
        ASSERT_EQ(rect.m_MinV, 0.0f) << body;
      }
      ASSERT_LE(rect.m_MaxV, 1.0f + 1e-6f) << body;
    }
  }
}

}  // namespace
