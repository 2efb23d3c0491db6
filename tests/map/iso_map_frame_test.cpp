/*
 * Drives a map on the fake engine and checks what a frame does with its drawables, how objects and
 * drawables are looked up, and which lines the debug grid draws. The drawables here write their
 * update, draw and deletion into a log held by the fixture, so a test runs a frame, takes the log
 * and compares it with the expected order. Drawables are handed to the map as raw pointers and
 * freed by its shutdown, unless a test removes one and deletes it itself. The grid tests instead
 * count coloured quads in the fake renderer's draw list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/iso_map_fixture.h"
#include "map/map_drawable.h"
#include "map/path_finder.h"
#include "objects/gp_building.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_road.h"

namespace {

using iso_test::IsoMapFixture;

// A drawable that writes what happens to it into a shared log.
class CLogDrawable : public CMapDrawable {
 public:
  CLogDrawable(std::string name, uint32_t priority, std::vector<std::string>& log, bool culled = false)
      : m_Name(std::move(name)), m_Log(log), m_Culled(culled) {
    SetPriority(priority);
  }
  // Logging the deletion lets a test see when, and in which order, the map frees its drawables.
  ~CLogDrawable() override { m_Log.push_back("delete " + m_Name); }
  void Update(CIsoMap&) override { m_Log.push_back("update " + m_Name); }
  void Draw() override { m_Log.push_back("draw " + m_Name); }
  // A culled drawable is still updated each frame but must not be drawn, as the first test expects
  // of "hidden".
  bool IsCulling() const override { return m_Culled; }
  const std::string& Name() const { return m_Name; }

 private:
  std::string m_Name;
  // Held by reference, so the log must outlive each drawable. The fixture's log is destroyed
  // before the base class's map, which works because TearDown shuts the map, and so frees the
  // drawables, while the log still exists.
  std::vector<std::string>& m_Log;
  bool m_Culled;
};

// A placed object's drawable: sorted with the static ones.
class CStaticLogDrawable : public CLogDrawable {
 public:
  using CLogDrawable::CLogDrawable;

 protected:
  // This override is the only difference from CLogDrawable, so a test that mixes the two compares
  // static and moving drawables and nothing else.
  const std::type_info* StaticClass() const override { return &typeid(CStaticLogDrawable); }
};

// A character standing in for an animal of an enclosure.
class CTestAnimal : public CGpObject {
 public:
  explicit CTestAnimal(CIsoMap* map) : CGpObject(map) { m_Type = GP_ANIMAL; }
};

class IsoMapFrame : public IsoMapFixture {
 protected:
  void SetUp() override {
    // The base set-up initializes the map and has to run before the grid is given its size.
    IsoMapFixture::SetUp();
    m_Map.GetGrid().Initialize(4, 3);
  }

  // The caller owns the result until it is added to the map. After a successful RemoveDrawable the
  // caller owns it again.
  CLogDrawable* Drawable(const char* name, uint32_t priority, bool culled = false) {
    return new CLogDrawable(name, priority, m_Log, culled);
  }

  // Returns the log and leaves it empty, so each call shows only what happened since the last one.
  std::vector<std::string> Take() { return std::exchange(m_Log, {}); }

  std::vector<std::string> m_Log;
};

// Updates follow the order of adding and include the culled drawable. Drawing sorts by key within
// each list, but the ground list goes first whatever its keys: "stand" has key 1 and still comes
// after "grass" with 30.
TEST_F(IsoMapFrame, DrawablesAreUpdatedInListOrderThenDrawnGroundFirstByDepth) {
  m_Map.AddGroundDrawable(Drawable("grass", 30));
  m_Map.AddGroundDrawable(Drawable("road", 10));
  m_Map.AddObjectDrawable(Drawable("tree", 20));
  m_Map.AddObjectDrawable(Drawable("hidden", 5, true));
  m_Map.AddObjectDrawable(Drawable("stand", 1));
  Frame();
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"update grass", "update road", "update tree", "update hidden",
                                      "update stand", "draw road", "draw grass", "draw stand", "draw tree"}));
}

TEST_F(IsoMapFrame, EqualDepthKeysKeepTheirOrderFromFrameToFrame) {
  for (const char* name : {"a", "b", "c", "d"}) m_Map.AddObjectDrawable(Drawable(name, 7));
  m_Map.AddObjectDrawable(Drawable("front", 6));
  // Several frames are needed because each one may sort the list again, and a sort that swaps
  // equal keys could still look right after the first.
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    std::vector<std::string> drawn;
    for (const std::string& line : Take())
      if (line.rfind("draw ", 0) == 0) drawn.push_back(line.substr(5));
    EXPECT_EQ(drawn, (std::vector<std::string>{"front", "a", "b", "c", "d"}));
  }
}

TEST_F(IsoMapFrame, EqualKeysStayInOrderOfAddingThroughRemovalsAndNewKeys) {
  std::vector<CLogDrawable*> drawables;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    drawables.push_back(Drawable(name, 7));
    m_Map.AddObjectDrawable(drawables.back());
  }
  // Runs one frame and returns the names drawn in it. The prefix "draw " is five characters long,
  // hence substr(5), and the update and delete lines are dropped.
  const auto drawn = [&] {
    Frame();
    std::vector<std::string> names;
    for (const std::string& line : Take())
      if (line.rfind("draw ", 0) == 0) names.push_back(line.substr(5));
    return names;
  };
  EXPECT_EQ(drawn(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));

  EXPECT_TRUE(m_Map.RemoveDrawable(drawables[1]));
  // Removal only takes the drawable out of the map's list, so the test has to free it. The pointer
  // stays in the vector and must not be used again.
  delete drawables[1];
  m_Map.AddObjectDrawable(Drawable("f", 7));
  m_Map.AddObjectDrawable(Drawable("front", 3));
  EXPECT_EQ(drawn(), (std::vector<std::string>{"front", "a", "c", "d", "e", "f"}));

  // A new key moves a drawable behind its equals; back to the shared key, it stays there.
  drawables[0]->SetPriority(8);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"front", "c", "d", "e", "f", "a"}));
  // The call to drawn() above ran a frame with key 8, which put "a" behind "f". Going back to 7
  // makes it equal to c, e and f again, and it keeps that last place, while "d" with key 2 passes
  // "front" with 3.
  drawables[0]->SetPriority(7);
  drawables[3]->SetPriority(2);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"d", "front", "c", "e", "f", "a"}));
  EXPECT_TRUE(m_Map.RemoveDrawable(drawables[2]));
  delete drawables[2];
  EXPECT_EQ(drawn(), (std::vector<std::string>{"d", "front", "e", "f", "a"}));
}

TEST_F(IsoMapFrame, WalkersAreDrawnBetweenPlacedObjectsByTheirKeyAsTheyMove) {
  auto* tree = new CStaticLogDrawable("tree", 5, m_Log);
  auto* walker = Drawable("walker", 7);
  m_Map.AddObjectDrawable(tree);
  m_Map.AddObjectDrawable(walker);
  m_Map.AddObjectDrawable(new CStaticLogDrawable("stand", 9, m_Log));
  // "bench" shares key 7 with the walker but was added later, so at first it is drawn after it,
  // although one is static and the other is not.
  m_Map.AddObjectDrawable(new CStaticLogDrawable("bench", 7, m_Log));
  const auto drawn = [&] {
    Frame();
    std::vector<std::string> names;
    for (const std::string& line : Take())
      if (line.rfind("draw ", 0) == 0) names.push_back(line.substr(5));
    std::vector<std::string> listed;
    // The cast holds because this test adds nothing but CLogDrawable and its subclass. None of
    // them is culled, so the whole object list can be compared with the names drawn.
    for (const CMapDrawable* drawable : m_Map.GetObjectDrawables())
      listed.push_back(static_cast<const CLogDrawable*>(drawable)->Name());
    EXPECT_EQ(listed, names) << "taps are tested in the drawn order, from the top";
    return names;
  };
  EXPECT_EQ(drawn(), (std::vector<std::string>{"tree", "walker", "bench", "stand"}));
  walker->SetPriority(10);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"tree", "bench", "stand", "walker"}));
  walker->SetPriority(1);
  // Key 9 is shared with "stand", and "tree" arrives there later, so it goes behind. The walker
  // does the same at the next change and ends up behind both.
  tree->SetPriority(9);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"walker", "bench", "stand", "tree"}));
  walker->SetPriority(9);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"bench", "stand", "tree", "walker"}));
}

TEST_F(IsoMapFrame, ShutFreesEverythingAndTheMapCanBeBuiltAgain) {
  m_Map.AddGroundDrawable(Drawable("grass", 1));
  m_Map.AddObjectDrawable(Drawable("tree", 2));
  auto* road = new CGpRoad(&m_Map);
  m_Map.AddObject(road);
  // The same road is registered twice, as an object and as the map's road, and both entries must
  // be gone after Shut.
  m_Map.SetRoad(road);
  m_Map.SetPathFinder(new CPathFinder(&m_Map.GetGrid()));
  m_Map.Shut();
  // The ground drawables are freed before the object drawables.
  EXPECT_EQ(Take(), (std::vector<std::string>{"delete grass", "delete tree"}));
  EXPECT_TRUE(m_Map.GetObjects().empty());
  EXPECT_EQ(m_Map.GetRoad(), nullptr);
  EXPECT_EQ(m_Map.GetPathFinder(), nullptr);
  EXPECT_EQ(m_Map.GetGrid().GetWidth(), 0);

  // Initialize after Shut has to bring back the defaults: zoom 1 within 0.5 to 1.5, with scrolling
  // and zooming enabled.
  m_Map.Initialize();
  m_Map.GetGrid().Initialize(42, 42);
  EXPECT_FLOAT_EQ(m_Map.GetZoom(), 1);
  EXPECT_TRUE(m_Map.IsScrollEnabled() && m_Map.IsZoomEnabled());
  EXPECT_FLOAT_EQ(m_Map.GetMinZoom(), 0.5f);
  EXPECT_FLOAT_EQ(m_Map.GetMaxZoom(), 1.5f);
}

TEST_F(IsoMapFrame, StartClearsDoneAndSetsTheMapsClearColour) {
  m_Map.SetDone(true);
  m_Map.Start();
  EXPECT_FALSE(m_Map.IsDone());
  // An assertion that stops the test, because back() on an empty list is undefined.
  ASSERT_FALSE(m_Fake.App().ClearColors().empty());
  const platform::Color4F colour = m_Fake.App().ClearColors().back();
  EXPECT_FLOAT_EQ(colour.r, 115 / 255.f);
  EXPECT_FLOAT_EQ(colour.g, 120 / 255.f);
  EXPECT_FLOAT_EQ(colour.b, 12 / 255.f);
  EXPECT_FLOAT_EQ(colour.a, 0);
}

TEST_F(IsoMapFrame, InstanceIdsFindAnimalsInsideEnclosuresButTheMaximumSkipsThem) {
  auto* pen = new CGpEnclosure(&m_Map);
  auto* stand = new CGpBuilding(&m_Map);
  auto* animal = new CTestAnimal(&m_Map);
  // The animal is given to the enclosure only, never to the map, so a search by id has to look
  // inside the enclosure.
  pen->AddAnimal(animal);
  m_Map.AddObject(pen);
  m_Map.AddObject(stand);
  // The animal was created last and must have the larger id. Otherwise the check of the maximum
  // below could not show that animals are skipped.
  ASSERT_GT(animal->GetInstanceId(), stand->GetInstanceId());
  EXPECT_EQ(m_Map.FindObjectByInstanceId(animal->GetInstanceId()), animal);
  EXPECT_EQ(m_Map.FindObjectByInstanceId(stand->GetInstanceId()), stand);
  EXPECT_EQ(m_Map.FindObjectByInstanceId(pen->GetInstanceId()), pen);
  EXPECT_EQ(m_Map.FindObjectByInstanceId(animal->GetInstanceId() + 1000), nullptr);
  EXPECT_EQ(m_Map.FindMaxInstanceId(), stand->GetInstanceId());

  // An animal that shares an id with a later object is found first.
  stand->SetInstanceId(animal->GetInstanceId());
  // The enclosure was added before the stand, so the search reaches its animal first.
  EXPECT_EQ(m_Map.FindObjectByInstanceId(animal->GetInstanceId()), animal);

  m_Map.Shut();
  EXPECT_EQ(m_Map.FindMaxInstanceId(), 0u);
}

TEST_F(IsoMapFrame, ObjectsAndDrawablesAreFoundByTile) {
  CGrid& grid = m_Map.GetGrid();
  auto* stand = new CGpBuilding(&m_Map);
  stand->AddGridElement(grid.GetElementAt(1, 1));
  auto* road = new CGpRoad(&m_Map);
  road->AddGridElement(grid.GetElementAt(1, 1));
  road->AddGridElement(grid.GetElementAt(2, 1));
  m_Map.AddObject(stand);
  m_Map.AddObject(road);

  // Both objects cover tile (1, 1). Without a type filter the stand is returned, which was added
  // first; asking for GP_ROAD reaches the road behind it.
  EXPECT_EQ(m_Map.GetGpFromElem(grid.GetElementAt(1, 1), CGpObject::GP_ANY), stand);
  EXPECT_EQ(m_Map.GetGpFromElem(grid.GetElementAt(1, 1), CGpObject::GP_ROAD), road);
  EXPECT_EQ(m_Map.GetGpFromElem(grid.GetElementAt(2, 1), CGpObject::GP_BUILDING), nullptr);
  EXPECT_EQ(m_Map.GetGpFromElem(nullptr, CGpObject::GP_ANY), nullptr);

  CLogDrawable* roadTile = Drawable("road tile", 1);
  // A drawable is found by tile through its owner's tiles, so the owner has to be set for the
  // lookups below.
  roadTile->SetOwner(road);
  CLogDrawable* standSprite = Drawable("stand", 2);
  standSprite->SetOwner(stand);
  CLogDrawable* scenery = Drawable("tree", 3);
  m_Map.AddGroundDrawable(roadTile);
  m_Map.AddObjectDrawable(scenery);
  m_Map.AddObjectDrawable(standSprite);

  // The object list comes first, then the ground; scenery has no owner and is never found.
  EXPECT_EQ(m_Map.GetDrawables(grid.GetElementAt(1, 1)), (std::vector<CMapDrawable*>{standSprite, roadTile}));
  EXPECT_EQ(m_Map.GetDrawables(grid.GetElementAt(2, 1)), (std::vector<CMapDrawable*>{roadTile}));
  EXPECT_EQ(m_Map.GetDrawables(road), (std::vector<CMapDrawable*>{roadTile}));
  // The cast picks the overload that takes an object, since a bare nullptr would fit the tile
  // overload too. A null owner matches the drawables that have none.
  EXPECT_EQ(m_Map.GetDrawables(static_cast<const CGpObject*>(nullptr)),
            (std::vector<CMapDrawable*>{scenery}));

  EXPECT_TRUE(m_Map.RemoveDrawable(scenery));
  // The second removal finds nothing and returns false. The pointer is still valid here, as the
  // deletion follows.
  EXPECT_FALSE(m_Map.RemoveDrawable(scenery));
  delete scenery;
  Take();
}

// The debug grid, counted in lines: every line is one quad of the draw list.
class IsoMapGrid : public IsoMapFixture {
 protected:
  // Lines are sorted by exact colour, while total counts them all, so a line in an unexpected
  // colour still shows up as a difference in the total.
  struct SLines {
    size_t total = 0, magenta = 0, black = 0, green = 0, white = 0;
  };

  SLines DrawnLines() {
    // Starts an empty draw list and points the system at the fake renderer, so that only the
    // grid's own quads are counted, without running a frame.
    m_Fake.Renderer().BeginFrame();
    Quorvane::g_System.SetRenderer(&m_Fake.Renderer());
    m_Map.DrawGrid();
    SLines lines;
    for (const testing_support::DrawRecord& record : m_Fake.Renderer().Current()) {
      // Four vertices make one line, and the first gives its colour. Writing i + 3 < size() rather
      // than subtracting from the unsigned size keeps an empty record from wrapping round.
      for (size_t i = 0; i + 3 < record.vertices.size(); i += 4) {
        const platform::Color4B c = record.vertices[i].color;
        ++lines.total;
        if (c.r == 255 && c.g == 0 && c.b == 255) ++lines.magenta;
        if (c.r == 0 && c.g == 0 && c.b == 0) ++lines.black;
        if (c.r == 0 && c.g == 255 && c.b == 0) ++lines.green;
        if (c.r == 255 && c.g == 255 && c.b == 255) ++lines.white;
      }
    }
    return lines;
  }
};

TEST_F(IsoMapGrid, OneLinePerGridEdgeAndAnOutlinePerOccupiedTile) {
  m_Map.GetGrid().Initialize(4, 3);
  CentreOn(2, 1);
  SLines lines = DrawnLines();
  // A grid of 4 x 3 tiles has 5 edges across one axis and 4 across the other.
  EXPECT_EQ(lines.magenta, 5u + 4u);
  EXPECT_EQ(lines.total, 9u);

  m_Map.GetGrid().GetElementAt(0, 0)->m_Type = CGrid::TILE_BUILDING;
  m_Map.GetGrid().GetElementAt(1, 0)->m_Type = CGrid::TILE_ENCLOSURE;
  m_Map.GetGrid().GetElementAt(2, 0)->m_Type = CGrid::TILE_FENCE;
  m_Map.GetGrid().GetElementAt(3, 0)->m_Type = static_cast<CGrid::Type>(7);  // never outlined
  lines = DrawnLines();
  EXPECT_EQ(lines.black, 4u);
  EXPECT_EQ(lines.green, 4u);
  EXPECT_EQ(lines.white, 4u);
  // Three outlined tiles add four lines each, 12 in all. A total of 21 also shows that the tile of
  // type 7 added none.
  EXPECT_EQ(lines.total, 9u + 12u);
}

TEST_F(IsoMapGrid, LinesBeyondAScreenEdgeAreSkipped) {
  // A new park, centred: its lines reach far past the screen on both sides and all are kept.
  m_Map.GetGrid().Initialize(42, 42);
  CentreOn(21, 21);
  // 42 tiles have 43 edges along each axis, which makes 86 lines.
  EXPECT_EQ(DrawnLines().total, 86u);
  // Scrolled far to the right, the map leaves the screen entirely.
  m_Map.SetCameraPosition(Quorvane::Vec2f{5000, 0});
  EXPECT_EQ(DrawnLines().total, 0u);
  // An empty grid draws nothing.
  CentreOn(21, 21);
  // The camera is centred before the grid is shut, because CentreOn dereferences a tile of the
  // grid.
  m_Map.GetGrid().Shut();
  EXPECT_EQ(DrawnLines().total, 0u);
}

}  // namespace
