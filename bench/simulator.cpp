// The park simulator on the largest park: a 255 x 255 grid with a road every sixth row, 2,600
// buildings of six kinds along them, 5,000 plants, 200 full pens of 2,000 animals of twelve
// species and 70 employees. A frame of the running day, the first frame after an edit, and a
// frame that ends the day.
#include "sim/simulator.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "map/iso_map.h"
#include "objects/gp_building.h"
#include "objects/gp_decoration.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_road.h"
#include "resources/itx_factory.h"
#include "shell/player.h"
#include "sim/logic_resources.h"
#include "sim/logic_rsc.h"

namespace {

// With a road at y = 0, 6, ... 252 there are 43 road rows. Counted from each road, rows 1 and 2
// take buildings, row 3 plants and row 4 pens, so no two kinds share a tile. The step of 6 must
// stay the same in all these placements.
constexpr int kSide = 255;

class BenchMap : public CIsoMap {
 public:
  using CIsoMap::End;
  // Ending the map does nothing here. The using-declaration above keeps any other overloads of End
  // visible, which this override would hide.
  void End(const char*) override {}
};

class CBenchCharacter : public CGpObject {
 public:
  CBenchCharacter(CIsoMap* map, GpType type, CLogicRsc* logic) : CGpObject(map) {
    m_Type = type;
    SetResources(logic, nullptr);
  }
};

// Every tenth animal is hungry until fed; all are a little sick.
struct SBenchCharacters : ISimCharacters {
  // Ids run from 1 to 2,000, so 10, 20, ... 2,000 are hungry: 200 animals, the same ones in each
  // frame.
  bool IsHungry(const CGpObject& animal) const override { return (animal.GetInstanceId() % 10) == 0; }
  void Feed(CGpObject&) override {}
  float GetHealth(const CGpObject&) const override { return 0.8f; }
  float GetHappiness(const CGpObject&) const override { return 0.95f; }
  bool IsLeaving(const CGpObject&) const override { return false; }
  void Fire(CGpObject&) override {}
};

// Spawned visitors are dropped and the walking count is fixed, so letting visitors in adds no
// objects to the list. Only a reference to the map is kept, so the map must outlive this.
struct SBenchPark : ISimPark {
  explicit SBenchPark(CIsoMap& map) : m_Map(map) {}
  const std::list<CGpObject*>& GetObjects() const override { return m_Map.GetObjects(); }
  uint32_t CountWalkingVisitors() const override { return 64; }
  void SpawnVisitor(const SVisitorSatisfaction&) override {}
  CIsoMap& m_Map;
};

// Wraps the body in a block named after the class and loads it. The result is null when the loader
// gives nothing or an object that is not a CLogicRsc; no key is set then.
CLogicRsc* MakeLogic(const char* className, const std::string& body, uint32_t key) {
  const std::string text = std::string(className) + " {\n" + body + "\n}\n";
  auto* logic =
      dynamic_cast<CLogicRsc*>(Quorvane::CITXFactory::LoadFromText(text.data(), text.size(), "bench"));
  if (logic) logic->SetFolderKey(key);
  return logic;
}

struct Fixture {
  // Declared before park, which binds a reference to it: members are built in this order and
  // destroyed in reverse.
  BenchMap map;
  CPlayer player;
  SBenchCharacters characters;
  SBenchPark park{map};
  std::vector<CLogicRsc*> logics;
  std::unique_ptr<CSimulator> simulator;

  Fixture() {
    RegisterLogicResources();
    map.Initialize();
    map.GetGrid().Initialize(kSide, kSide);
    uint32_t key = 1;
    // Loads a resource under the next key and records it for the destructor. Keys run from 1 to
    // 26: a road, 6 buildings, 4 plants, 12 species and 3 employees.
    auto logic = [&](const char* className, const std::string& body) {
      logics.push_back(MakeLogic(className, body, key++));
      return logics.back();
    };
    CLogicRsc* roadLogic = logic("CBuildingLogicRsc", "uid roads_road type road");
    std::vector<CLogicRsc*> buildings, plants, species;
    const char* kinds[] = {"salty", "sweet", "toilets", "shop", "salty", "sweet"};
    for (int i = 0; i < 6; ++i)
      buildings.push_back(
          logic("CBuildingLogicRsc", "uid buildings_b" + std::to_string(i) +
                                         " pricedaily 10 income 3 capacity 60 needs 30 type " + kinds[i]));
    for (int i = 0; i < 4; ++i)
      plants.push_back(
          logic("CLogicRsc", "uid decorations_d" + std::to_string(i) + " pricedaily 1 popularity 5 alive 1"));
    for (int i = 0; i < 12; ++i)
      species.push_back(logic("CAnimalLogicRsc",
                              "uid animals_a" + std::to_string(i) + " pricedaily 4 popularity 40 size 2"));
    CLogicRsc* guardian =
        logic("CEmployeeLogicRsc", "uid employees_guardian pricedaily 20 gptype guardian capacity 30");
    CLogicRsc* gardener =
        logic("CEmployeeLogicRsc", "uid employees_gardener pricedaily 15 gptype gardener capacity 80");
    CLogicRsc* guide =
        logic("CEmployeeLogicRsc", "uid employees_guide pricedaily 25 gptype guide capacity 100");

    CGrid& grid = map.GetGrid();
    auto* road = new CGpRoad(&map);
    road->SetResources(roadLogic, nullptr);
    // One road object takes all the rows, 43 x 255 = 10,965 tiles. The grid's tile type is set
    // besides, as a separate step.
    for (int y = 0; y < kSide; y += 6)
      for (int x = 0; x < kSide; ++x) {
        road->AddGridElement(grid.GetElementAt(x, y));
        grid.GetElementAt(x, y)->m_Type = CGrid::TILE_ROAD;
      }
    map.AddObject(road);
    map.SetRoad(road);
    int placed = 0;
    // A building covers 2 x 2 tiles and x moves by 3, so a row holds 85 with a one-tile gap
    // between them. The 2,600 fill 30 rows and 50 places of the next, each with one side along a
    // road.
    for (int y = 1; y + 1 < kSide; y += 6)
      for (int x = 0; x + 1 < kSide && placed < 2600; x += 3, ++placed) {
        auto* building = new CGpBuilding(&map);
        building->SetResources(buildings[placed % buildings.size()], nullptr);
        for (int dx = 0; dx < 2; ++dx)
          for (int dy = 0; dy < 2; ++dy) building->AddGridElement(grid.GetElementAt(x + dx, y + dy));
        map.AddObject(building);
      }
    int plantCount = 0;
    for (int y = 3; y < kSide && plantCount < 5000; y += 6)
      for (int x = 0; x < kSide && plantCount < 5000; ++x, ++plantCount) {
        auto* plant = new CGpDecoration(&map);
        plant->SetResources(plants[plantCount % plants.size()], nullptr);
        plant->AddGridElement(grid.GetElementAt(x, y));
        // Plants 0, 7, 14 and so on are nearly dry: 715 of the 5,000.
        plant->SetWater(plantCount % 7 == 0 ? 0.05f : 0.8f);
        map.AddObject(plant);
      }
    uint64_t id = 1;
    for (int pen = 0; pen < 200; ++pen) {
      auto* enclosure = new CGpEnclosure(&map);
      // Fifty pens to a row, five tiles apart: pen 73 stands at x = 23 * 5 = 115, y = 4 + 6 = 10.
      const int x = (pen % 50) * 5, y = 4 + (pen / 50) * 6;
      enclosure->AddGridElement(grid.GetElementAt(x, y));
      for (int a = 0; a < 10; ++a) {
        // Ten consecutive species out of twelve, so none repeats within a pen: pen 5 gets 5 to 11,
        // then 0 to 2.
        auto* animal = new CBenchCharacter(&map, CGpObject::GP_ANIMAL, species[(pen + a) % species.size()]);
        animal->SetInstanceId(id++);
        enclosure->AddAnimal(animal);
      }
      map.AddObject(enclosure);
    }
    for (int i = 0; i < 70; ++i) {
      // The limits here and in the type below must agree: 30 guardians, 30 gardeners, 10 guides.
      CLogicRsc* kind = i < 30 ? guardian : i < 60 ? gardener : guide;
      const CGpObject::GpType type = i < 30   ? CGpObject::GP_GUARDIAN
                                     : i < 60 ? CGpObject::GP_GARDENER
                                              : CGpObject::GP_GUIDE;
      map.AddObject(new CBenchCharacter(&map, type, kind));
    }

    simulator = std::make_unique<CSimulator>(&player);
    SSimHooks hooks;
    hooks.m_Park = &park;
    hooks.m_Characters = &characters;
    simulator->SetHooks(hooks);
    simulator->NewGame();
    simulator->Synchronize();
    // Popularity is raised before the day's visitors are computed, so that the count is taken with
    // it in place.
    simulator->AddPopularity(20000);
    simulator->SetDayVisitors(simulator->ComputeNbVisitors());
    simulator->Start();
    // Runs the first update after the set-up here, outside the timed loops.
    simulator->Update(0.f);
    player.SetCash(1'000'000'000);
  }
  ~Fixture() {
    // The simulator goes first, as it holds pointers to the other members; the logic resources go
    // last, after the map whose objects were built on them.
    simulator.reset();
    map.Shut();
    for (CLogicRsc* logic : logics)
      if (logic) logic->Release();
  }
};

// One frame of a running day: the workers, the buildings' road links, the visitors let in.
void BM_SimulatorFrame(benchmark::State& state) {
  // Built once, outside the timing. Its state carries over between iterations: 60 of them advance
  // the simulator by one second.
  Fixture fixture;
  for (auto _ : state) fixture.simulator->Update(1.f / 60);
  state.counters["buildings"] = 2600;
  state.counters["visitors/day"] = double(fixture.simulator->GetDayVisitors());
}
BENCHMARK(BM_SimulatorFrame)->Unit(benchmark::kMicrosecond);

// The first frame after an edit (a lock and an unlock), when every building's road link is
// counted again.
void BM_SimulatorFrameAfterEdit(benchmark::State& state) {
  Fixture fixture;
  for (auto _ : state) {
    // The lock and unlock are inside the loop, so their own cost is part of the result.
    fixture.simulator->Lock();
    fixture.simulator->Unlock();
    fixture.simulator->Update(1.f / 60);
  }
}
BENCHMARK(BM_SimulatorFrameAfterEdit)->Unit(benchmark::kMillisecond);

// A frame that ends the day: salaries, the animals' and plants' penalties, the buildings' takings.
void BM_SimulatorDayEnd(benchmark::State& state) {
  Fixture fixture;
  for (auto _ : state) fixture.simulator->Update(fixture.simulator->GetDayDuration());
  state.counters["day"] = double(fixture.simulator->GetDay());
}
BENCHMARK(BM_SimulatorDayEnd)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
