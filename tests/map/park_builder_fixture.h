/*
 * Builds a small but complete park in memory for each test and takes it down again. SetUp starts
 * the system and the map, puts a catalog, definitions and images into the fake package, loads them
 * through g_RscManager and lays a 20 x 20 grid. Tests then drive m_Builder, which works on m_Map
 * and reports to m_Hooks, and read the outcome from the grid, the object and drawable lists and
 * the hooks' log. Some helpers only make an object, while others also occupy its tiles and add it
 * to the map.
 */
#pragma once
// A park on the fake engine with a small data set of its own: grass and its soft edges, a savanna
// and a polar pen with fences, the road, the entrance, a stand, a plant and the scenery, every
// picture a fake image of a known size. The map's spawn tile is (1, height / 2) as in the park.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/system.h"
#include "map/iso_map.h"
#include "map/map_drawable.h"
#include "map/park_builder.h"
#include "map/park_builder_hooks.h"
#include "map/path_finder.h"
#include "map_frames.h"
#include "objects/gp_building.h"
#include "objects/gp_decoration.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_road.h"
#include "objects/map_object_resources.h"
#include "objects/map_object_rsc.h"
#include "resources/rsc_manager.h"
#include "sim/logic_resources.h"
#include "sim/logic_rsc.h"
#include "support/fake_platform.h"
#include "support/framework_guard.h"
#include "ui/screen.h"
#include "ui/ui_handler.h"

namespace park_test {

class CSpawnMap : public CIsoMap {
 public:
  using CIsoMap::End;
  // Does nothing in a test. Declaring it alone would hide the base's other overloads of the name,
  // which the using line above keeps visible.
  void End(const char*) override {}
  // The division rounds down: (1, 10) on the fixture's 20 rows, (1, 21) on 42. The flag makes no
  // difference here.
  CGridElement* GetSpawnTile(bool) override { return m_Grid.GetElementAt(1, m_Grid.GetHeight() / 2); }
};

// Records what the builder asks of the rest of the park.
class CRecordingHooks : public IParkBuilderHooks {
 public:
  // Keeps a reference, so the map must outlive the hooks.
  explicit CRecordingHooks(CIsoMap& map) : m_Map(map) {}

  // Each hook appends words that end in a space, so a test that compares the whole log checks the
  // order and the number of calls too.
  void AddAnimalDrawable(CGpEnclosure&, CGpObject&) override { m_Log += "animal "; }
  void AddCharacterDrawable(CGpObject&) override { m_Log += "employee "; }
  void RefreshLockedZone(CGpLockedZone&) override { m_Log += "zone "; }
  void BuildLockedZones() override { m_Log += "zones "; }
  void StartSunGlow() override { m_Log += "glow "; }
  // Sold as the park does: off the map, and here deleted.
  void Sell(CGpObject& object) override {
    // Logged first, while the object is still there to give its type number; a plant gives
    // "sell4".
    m_Log += "sell" + std::to_string(object.GetType()) + " ";
    object.ReleaseOccupation();
    // Walks a copy, because RemoveDrawable takes entries out of the map's own list during the
    // loop.
    for (CMapDrawable* drawable : std::vector<CMapDrawable*>(m_Map.GetDrawables(&object))) {
      m_Map.RemoveDrawable(drawable);
      delete drawable;
    }
    m_Map.RemoveObject(&object);
    // The caller's reference dangles after this, so the builder may not touch an object once it
    // has sold it.
    delete &object;
  }
  void PayForRoadTile(const CGpRoad&) override { m_Log += "road "; }
  void ClearCharacters(const CGridElement& tile) override {
    // The row alone identifies the tile, because the entrance is one column wide.
    m_Log += "clear" + std::to_string(tile.m_Y) + " ";
  }
  void GiveEntranceGift(int amount) override { m_Log += "gift" + std::to_string(amount) + " "; }
  CIsoMap& m_Map;
  std::string m_Log;
};

// Nested keys form the folder, and each file adds its name and extension: "savanna" under "pens"
// with file "logic" and type "fce" is pens/savanna/logic.fce. A file listed here needs its
// counterpart from Write or AddImage in SetUp. The savanna pen has all eight fence pictures, the
// polar pen none.
constexpr const char* kCatalog = R"({
  "grounds": { "grass": { "files": [ {"file": "drawable", "type": "grd"},
      {"file": "texture", "type": "png"}, {"file": "alpha", "type": "png"} ] } },
  "pens": {
    "savanna": { "files": [ {"file": "logic", "type": "fce"}, {"file": "drawable", "type": "itx"},
        {"file": "texture", "type": "png"}, {"file": "fw", "type": "png"}, {"file": "fe", "type": "png"},
        {"file": "fs", "type": "png"}, {"file": "fn", "type": "png"}, {"file": "fws", "type": "png"},
        {"file": "fwn", "type": "png"}, {"file": "fes", "type": "png"}, {"file": "fen", "type": "png"} ] },
    "polar": { "files": [ {"file": "logic", "type": "fce"}, {"file": "drawable", "type": "itx"},
        {"file": "texture", "type": "png"} ] } },
  "roads": { "road": { "files": [ {"file": "logic", "type": "bld"}, {"file": "drawable", "type": "itx"},
      {"file": "ns", "type": "png"}, {"file": "we", "type": "png"}, {"file": "cross", "type": "png"} ] } },
  "buildings": {
    "entrance": { "files": [ {"file": "logic", "type": "bld"}, {"file": "drawable", "type": "itx"},
        {"file": "gate", "type": "png"} ] },
    "stand": { "files": [ {"file": "logic", "type": "bld"}, {"file": "drawable", "type": "itx"},
        {"file": "stand", "type": "png"} ] } },
  "decorations": { "palm": { "files": [ {"file": "logic", "type": "dec"}, {"file": "drawable", "type": "itx"},
      {"file": "palm", "type": "png"} ] } },
  "skybox": { "files": [ {"file": "bg_ground", "type": "png"}, {"file": "ground_forest01", "type": "png"},
      {"file": "ground_forest02", "type": "png"}, {"file": "ground_forest03", "type": "png"},
      {"file": "ground_forest04", "type": "png"} ] }
})";

class ParkFixture : public ::testing::Test {
 protected:
  // The order counts: resource classes are registered and all files and images are in place before
  // the manager is initialised and preloads them, and the grid comes last.
  void SetUp() override {
    map_test::StartMapScreen(m_Fake);
    // An ASSERT inside StartMapScreen returns from that function only, so its failure has to be
    // picked up here to stop the set-up.
    if (HasFatalFailure()) return;
    m_Map.Initialize();
    RegisterMapObjectResources();
    RegisterLogicResources();
    // The catalog lies at the package root, while Write puts the other files under notc/480/,
    // matching the arguments of Initialize below.
    m_Fake.WritePackageFile("catalog.dat", kCatalog);
    Write("grounds/grass/drawable.grd", "CGround { texturecount 9 }");
    Write("pens/savanna/logic.fce", "CPenLogicRsc { uid pens_savanna priceweak 50 type savanna }");
    Write("pens/savanna/drawable.itx",
          "CFence { offset { 0, -30 } textureW fw textureE fe textureS fs textureN fn textureWS fws "
          "textureWN fwn "
          "textureES fes textureEN fen }");
    Write("pens/polar/logic.fce", "CPenLogicRsc { uid pens_polar priceweak 50 type polar }");
    Write("pens/polar/drawable.itx", "CFence { }");
    Write("roads/road/logic.bld", "CBuildingLogicRsc { uid roads_road priceweak 5 type road }");
    Write("roads/road/drawable.itx", "CRoad { north_south ns west_east we center cross }");
    Write("buildings/entrance/logic.bld", "CBuildingLogicRsc { uid buildings_entrance type entrance }");
    // One tile wide and four high: the footprint that covers rows 19 to 22 in a park of 42 rows.
    Write("buildings/entrance/drawable.itx",
          "CBuilding { gridWidth 1 gridHeight 4 texture gate offset { 0, -100 } }");
    Write("buildings/stand/logic.bld", "CBuildingLogicRsc { uid buildings_stand priceweak 120 type shop }");
    Write("buildings/stand/drawable.itx",
          "CBuilding { gridWidth 2 gridHeight 2 texture stand offset { 0, -100 } }");
    Write("decorations/palm/logic.dec", "CLogicRsc { uid decorations_palm priceweak 10 alive 1 }");
    Write("decorations/palm/drawable.itx", "CDecoration { texture palm offset { 0, -100 } }");
    // Path, width and height. The sizes are strings so that one array type can hold all three, and
    // stoi turns them back into numbers.
    const char* images[][3] = {
        {"grounds/grass/texture", "300", "150"}, {"grounds/grass/alpha", "400", "150"},
        {"pens/savanna/texture", "200", "100"},  {"pens/polar/texture", "200", "100"},
        {"roads/road/ns", "100", "50"},          {"roads/road/we", "100", "50"},
        {"roads/road/cross", "100", "50"},       {"buildings/entrance/gate", "100", "150"},
        {"buildings/stand/stand", "200", "150"}, {"decorations/palm/palm", "100", "450"},
        {"skybox/bg_ground", "256", "256"},      {"skybox/ground_forest01", "100", "80"},
        {"skybox/ground_forest02", "100", "80"}, {"skybox/ground_forest03", "100", "80"},
        {"skybox/ground_forest04", "100", "80"},
    };
    for (auto& image : images)
      m_Fake.AddImage(std::string("notc/480/") + image[0] + ".png", std::stoi(image[1]), std::stoi(image[2]));
    for (const char* fence : {"fw", "fe", "fs", "fn", "fws", "fwn", "fes", "fen"})
      m_Fake.AddImage(std::string("notc/480/pens/savanna/") + fence + ".png", 100, 80);
    g_RscManager.Initialize(480, "notc");
    g_RscManager.Preload(nullptr, true);
    NewGrid(20, 20);
  }

  // The map lets go of its contents while the framework is still up. The members, m_Fake among
  // them, are destroyed only afterwards.
  void TearDown() override {
    m_Map.Shut();
    testing_support::ShutFramework();
  }

  // Replaces the park by an empty one; tile pointers taken before are no longer valid. Sides must
  // fit a uint8_t, so 255 is the limit. The path finder has to be made after the grid has its
  // size, because it keeps to the size it was built for and finds nothing on a grid that was still
  // empty then.
  void NewGrid(int width, int height) {
    m_Map.Shut();
    m_Map.GetGrid().Initialize(uint8_t(width), uint8_t(height));
    m_Map.SetPathFinder(new CPathFinder(&m_Map.GetGrid()));
  }

  void Write(const std::string& path, const std::string& text) {
    m_Fake.WritePackageFile("notc/480/" + path, text);
  }

  // Gives null if the resource is not a T; a null from GetRsc stays null.
  template <class T>
  T* Rsc(const char* path, const char* className) {
    return dynamic_cast<T*>(g_RscManager.GetRsc(path, className));
  }

  CGridElement* At(int x, int y) { return m_Map.GetGrid().GetElementAt(x, y); }
  // Reads the grid at each call, so it shows what the builder wrote last.
  CGrid::Type TypeAt(int x, int y) { return At(x, y)->m_Type; }

  // A pen of that kind over the rectangle, placed and in the object list, with its drawables.
  CGpEnclosure* Pen(const char* kind, int x0, int y0, int x1, int y1) {
    CGpEnclosure* pen = NewPen(kind, x0, y0, x1, y1);
    // The tiles are occupied before the refresh, because a pen that is not being placed is read
    // from the grid, where its fences must already stand.
    pen->AcquireOccupation();
    m_Map.AddObject(pen);
    m_Builder.RefreshEnclosure(*pen, nullptr);
    return pen;
  }

  // A pen being placed, in no list.
  CGpEnclosure* NewPen(const char* kind, int x0, int y0, int x1, int y1) {
    // The bounds are inclusive, and the caller owns the pen until it is handed over to the map or
    // the builder.
    const std::string folder = std::string("pens/") + kind;
    auto* pen = new CGpEnclosure(&m_Map);
    pen->SetResources(Rsc<CLogicRsc>((folder + "/logic").c_str(), "CPenLogicRsc"),
                      Rsc<CMapObject>((folder + "/drawable").c_str(), "CFence"));
    EXPECT_TRUE(pen->SetBounds(x0, y0, x1, y1, 0, 0));
    return pen;
  }

  // The folder must hold both a logic and a drawable resource. The object occupies its tiles and
  // joins the object list, but no drawable is made here, so a test can leave that to BuildMap.
  template <class T>
  T* Placed(const char* folder, int x, int y, const char* logicClass, const char* drawableClass) {
    auto* object = new T(&m_Map);
    object->SetResources(Rsc<CLogicRsc>((std::string(folder) + "/logic").c_str(), logicClass),
                         Rsc<CMapObject>((std::string(folder) + "/drawable").c_str(), drawableClass));
    // The object needs its position before AcquireOccupation can mark the tiles it covers.
    object->Place(At(x, y));
    object->AcquireOccupation();
    m_Map.AddObject(object);
    return object;
  }

  int CountKind(const CIsoMap::DrawableList& list, int32_t kind) const {
    int count = 0;
    // The comparison adds 1 or 0.
    for (const CMapDrawable* drawable : list) count += drawable->GetKind() == kind;
    return count;
  }

  int CountObjects(CGpObject::GpType type) const {
    int count = 0;
    for (const CGpObject* object : m_Map.GetObjects()) count += object->GetType() == type;
    return count;
  }

  // One step of 1/60 s, the default of RunMapFrame, for results that exist only once the map has
  // been updated and drawn.
  void Frame() { map_test::RunMapFrame(m_Fake, m_Map); }

  // The order of these members matters: they are destroyed from last to first, so the fake
  // outlives the map, and the map outlives the hooks and the builder that refer to it.
  testing_support::FakePlatform m_Fake;
  CSpawnMap m_Map;
  CRecordingHooks m_Hooks{m_Map};
  CParkBuilder m_Builder{m_Map, &m_Hooks};
};

}  // namespace park_test
