#pragma once
// A small park for the walking characters on the fake engine: a grid with its path finder, the
// entrance tile at (1, height / 2), a running day of the park's own clock, and helpers that lay
// roads, fence pens and make animals from ITX text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/system.h"
#include "map/iso_map.h"
#include "map/map_frames.h"
#include "map/path_finder.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_park_hooks.h"
#include "objects/gp_road.h"
#include "objects/map_object_resources.h"
#include "objects/park_characters.h"
#include "resources/itx_factory.h"
#include "resources/rsc_manager.h"
#include "sim/animal_logic_rsc.h"
#include "sim/logic_resources.h"
#include "sim/sim_config_rsc.h"
#include "support/fake_platform.h"
#include "ui/screen.h"
#include "ui/ui_handler.h"

namespace chars_test {

// The park's date and state as the simulator would give them.
class CFakeParkHooks : public IGpParkHooks {
 public:
  float GetCurrentDate() const override { return m_Date; }
  bool IsSimulating() const override { return m_Simulating; }
  float GetDayLength() const override { return m_DayLength; }
  uint32_t GetQuestFlags() const override { return 0; }

  float m_Date = 1.f;
  bool m_Simulating = true;
  float m_DayLength = 100.f;
};

// A map with the park's entrance tile: (1, height / 2), which must be a road when one is required.
class CTestPark : public CIsoMap {
 public:
  using CIsoMap::End;
  void End(const char*) override {}
  CGridElement* GetSpawnTile(bool roadRequired) override {
    CGridElement* tile = m_Grid.GetElementAt(1, m_Grid.GetHeight() / 2);
    return tile && (!roadRequired || tile->m_Type == CGrid::TILE_ROAD) ? tile : nullptr;
  }
};

class CharacterFixture : public ::testing::Test {
 protected:
  static constexpr int kSide = 12;

  void SetUp() override {
    map_test::StartMapScreen(m_Fake);
    if (HasFatalFailure()) return;
    RegisterMapObjectResources();
    RegisterLogicResources();
    CSimConfigRsc::ResetDefaults();
    m_Fake.Random().Seed(7);
    m_Map.Initialize();
    m_Map.GetGrid().Initialize(kSide, kSide);
    m_Map.SetPathFinder(new CPathFinder(&m_Map.GetGrid()));
    m_Map.SetParkHooks(&m_Hooks);
    CGpEnclosure::SetPenAnimals(&m_Characters);
  }

  void TearDown() override {
    m_Characters.Unload();
    g_RscManager.Shut();
    CGpEnclosure::SetPenAnimals(nullptr);
    m_Map.Shut();
    for (Quorvane::CITXResource* resource : m_Resources) resource->Release();
    CSimConfigRsc::ResetDefaults();
    Quorvane::CUIHandler::Destroy();
    Quorvane::g_System.SetRenderer(nullptr);
    Quorvane::g_System.Shut();
    CScreen::Reset();
  }

  template <class T>
  T* Load(const std::string& text) {
    Quorvane::CITXResource* resource = Quorvane::CITXFactory::LoadFromText(text.data(), text.size(), "test");
    T* typed = dynamic_cast<T*>(resource);
    EXPECT_NE(typed, nullptr) << text;
    if (resource) m_Resources.push_back(resource);
    return typed;
  }

  // An animal kind that likes pens of one type.
  CAnimalLogicRsc* AnimalKind(const char* uid, const char* pen, bool predator = false, float size = 1) {
    return Load<CAnimalLogicRsc>(std::string("CAnimalLogicRsc { uid ") + uid + " priceweak 100 size " +
                                 std::to_string(int(size)) + " pen " + pen + (predator ? " predator 1" : "") +
                                 " }");
  }

  // A pen of that type over the rectangle, in the object list.
  CGpEnclosure* Pen(int x0, int y0, int x1, int y1, const char* type = "plain") {
    auto* logic = Load<CLogicRsc>(std::string("CPenLogicRsc { uid pens_") + type + " type " + type + " }");
    auto* pen = new CGpEnclosure(&m_Map);
    pen->SetResources(logic, nullptr);
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) pen->AddGridElement(At(x, y));
    m_Map.AddObject(pen);
    return pen;
  }

  CGpAnimal* Animal(CGpEnclosure* pen, CAnimalLogicRsc* kind) {
    return m_Characters.AddAnimalByRsc(pen, nullptr, kind);
  }

  // Takes the character off the map (and out of its pen) with its drawables, and deletes it.
  void Delete(CGpObject* character) {
    for (CMapDrawable* drawable : std::vector<CMapDrawable*>(m_Map.GetDrawables(character))) {
      m_Map.RemoveDrawable(drawable);
      delete drawable;
    }
    m_Characters.SetEnclosure(*character, nullptr);
    m_Map.RemoveObject(character);
    delete character;
  }

  // A road over the tiles, in the object list; the park's road when it covers the entrance.
  CGpRoad* Road(const std::vector<std::pair<int, int>>& tiles) {
    auto* road = new CGpRoad(&m_Map);
    for (auto [x, y] : tiles) {
      road->AddGridElement(At(x, y));
      At(x, y)->m_Type = CGrid::TILE_ROAD;
    }
    m_Map.AddObject(road);
    if (road->Collide(m_Map.GetSpawnTile(false), false)) m_Map.SetRoad(road);
    return road;
  }

  // The tiles of a straight run, both ends included.
  static std::vector<std::pair<int, int>> Run(int x0, int y0, int x1, int y1) {
    std::vector<std::pair<int, int>> tiles;
    const int dx = x1 > x0 ? 1 : x1 < x0 ? -1 : 0, dy = y1 > y0 ? 1 : y1 < y0 ? -1 : 0;
    for (int x = x0, y = y0;; x += dx, y += dy) {
      tiles.emplace_back(x, y);
      if (x == x1 && y == y1) break;
    }
    return tiles;
  }

  // A data set with one visitor look, and the park's pools of visitors and coins built from it;
  // visitors carry the figures of m_Satisfaction.
  static constexpr const char* kOneLook = R"({ "visitors": { "kid": { "files": [
      {"file": "drawable", "type": "itx"}, {"file": "anim", "type": "itx"} ] } } })";
  void BuildPools(const char* catalog = kOneLook) {
    m_Fake.WritePackageFile("catalog.dat", catalog);
    m_Fake.WritePackageFile("notc/480/visitors/kid/drawable.itx", "CVisitor { }");
    m_Fake.WritePackageFile("notc/480/visitors/kid/anim.itx",
                            R"(CSpriteAnimRsc { slices {4, 4} anim { "Walk_SN", {0, 1}, {100, 100} } })");
    g_RscManager.Initialize(480, "notc");
    g_RscManager.Preload(nullptr, true);
    m_Characters.SetSatisfactionSource(
        [](void* user, CGpVisitor::Satisfaction& out) {
          out = *static_cast<CGpVisitor::Satisfaction*>(user);
          return true;
        },
        &m_Satisfaction);
    m_Characters.BuildPools();
  }

  // The visitors walking in the park.
  std::vector<CGpVisitor*> Visitors() const {
    std::vector<CGpVisitor*> visitors;
    for (CGpObject* object : m_Map.GetObjects())
      if (object->GetType() == CGpObject::GP_VISITOR) visitors.push_back(static_cast<CGpVisitor*>(object));
    return visitors;
  }

  CGridElement* At(int x, int y) { return m_Map.GetGrid().GetElementAt(x, y); }
  CGridElement* Spawn() { return m_Map.GetSpawnTile(false); }

  // The game's frame: clocks, objects, drawables, drawing.
  void Frame(double dt = 1.0 / 60) { map_test::RunMapFrame(m_Fake, m_Map, dt); }
  // Frames of the game's length until seconds have passed, the park's date moving with them and
  // the park taking back who has left; check runs after each frame.
  template <class Check>
  void Run(float seconds, Check check, float dt = 1.f / 30) {
    for (float t = 0; t < seconds && !::testing::Test::HasFatalFailure(); t += dt) {
      m_Hooks.m_Date += dt / m_Hooks.m_DayLength;
      Frame(dt);
      m_Characters.UpdateLeavers();
      check();
    }
  }
  void Run(float seconds) {
    Run(seconds, [] {});
  }

  static std::string Where(const CGridElement* tile) {
    return tile ? "(" + std::to_string(tile->m_X) + ", " + std::to_string(tile->m_Y) + ")" : "nowhere";
  }

  testing_support::FakePlatform m_Fake;
  CTestPark m_Map;
  CFakeParkHooks m_Hooks;
  CParkCharacters m_Characters{m_Map};
  CGpVisitor::Satisfaction m_Satisfaction{1, 1, 1, 1, 1, 1};
  std::vector<Quorvane::CITXResource*> m_Resources;
};

}  // namespace chars_test
