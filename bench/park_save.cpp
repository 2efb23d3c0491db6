// Saving the largest park: a 255 x 255 grid with a road every sixth row, 2,600 buildings, 5,000
// plants, 200 pens of 25 tiles holding ten animals each, 70 employees and locked zones. The park
// and simulator chunks written into the save, then the whole save written through the default
// files (temporary copy synced and read back, backup, rename) on real files, on the game's thread
// and, as the timed saves do, on the background writer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/save.h"
#include "map/zoo_map.h"
#include "objects/gp_animal.h"
#include "objects/gp_building.h"
#include "objects/gp_decoration.h"
#include "objects/gp_employee.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_locked_zone.h"
#include "objects/gp_road.h"
#include "platform/platform.h"
#include "resources/itx_factory.h"
#include "scratch_files.h"
#include "sim/logic_resources.h"
#include "sim/logic_rsc.h"
#include "sim/simulator.h"

namespace {

constexpr int kSide = 255;

using bench_support::ScratchFiles;

CLogicRsc* MakeLogic(const char* className, const std::string& body) {
  const std::string text = std::string(className) + " {\n" + body + "\n}\n";
  return dynamic_cast<CLogicRsc*>(Quorvane::CITXFactory::LoadFromText(text.data(), text.size(), "bench"));
}

struct Fixture {
  CZooMap map;
  std::vector<CLogicRsc*> logics;

  Fixture() {
    RegisterLogicResources();
    map.NewPark();
    CGrid& grid = map.GetGrid();
    grid.Initialize(kSide, kSide);
    auto logic = [&](const char* className, const std::string& body) {
      logics.push_back(MakeLogic(className, body));
      return logics.back();
    };
    auto* road = new CGpRoad(&map);
    road->SetResources(logic("CBuildingLogicRsc", "uid roads_road type road"), nullptr);
    for (int y = 0; y < kSide; y += 6)
      for (int x = 0; x < kSide; ++x) {
        road->AddGridElement(grid.GetElementAt(x, y));
        grid.GetElementAt(x, y)->m_Type = CGrid::TILE_ROAD;
      }
    map.AddObject(road);
    CLogicRsc* stand = logic("CBuildingLogicRsc", "uid buildings_hamburger type salty");
    for (int y = 1, placed = 0; y + 1 < kSide; y += 6)
      for (int x = 0; x + 1 < kSide && placed < 2600; x += 3, ++placed) {
        auto* building = new CGpBuilding(&map);
        building->SetResources(stand, nullptr);
        for (int dx = 0; dx < 2; ++dx)
          for (int dy = 0; dy < 2; ++dy) building->AddGridElement(grid.GetElementAt(x + dx, y + dy));
        map.AddObject(building);
      }
    CLogicRsc* palm = logic("CLogicRsc", "uid decorations_palm alive 1");
    for (int y = 3, count = 0; y < kSide && count < 5000; y += 6)
      for (int x = 0; x < kSide && count < 5000; ++x, ++count) {
        auto* plant = new CGpDecoration(&map);
        plant->SetResources(palm, nullptr);
        plant->AddGridElement(grid.GetElementAt(x, y));
        map.AddObject(plant);
      }
    CLogicRsc* zebra = logic("CAnimalLogicRsc", "uid animals_zebra size 2");
    for (int pen = 0; pen < 200; ++pen) {
      auto* enclosure = new CGpEnclosure(&map);
      const int x0 = (pen % 50) * 5, y0 = 4 + (pen / 50) * 6 * 10 % 240;
      for (int x = x0; x < x0 + 5 && x < kSide; ++x)
        for (int y = y0; y < y0 + 5 && y < kSide; ++y) enclosure->AddGridElement(grid.GetElementAt(x, y));
      for (int a = 0; a < 10; ++a) {
        auto* animal = new CGpAnimal(&map);
        animal->SetResources(zebra, nullptr);
        animal->SetCurrentPlace(grid.GetElementAt(x0 + 1, y0 + 1));
        enclosure->AddAnimal(animal);
      }
      map.AddObject(enclosure);
    }
    CLogicRsc* guardian = logic("CEmployeeLogicRsc", "uid employees_guardian gptype guardian");
    for (int i = 0; i < 70; ++i) {
      const CGpObject::GpType type = i < 30   ? CGpObject::GP_GUARDIAN
                                     : i < 60 ? CGpObject::GP_GARDENER
                                              : CGpObject::GP_GUIDE;
      CGpEmployee* employee = CGpEmployee::Create(&map, type);
      employee->SetResources(guardian, nullptr);
      map.AddObject(employee);
    }
    for (int i = 0; i < 4; ++i) {
      auto* zone = new CGpLockedZone(&map);
      zone->Lock(200 + 10 * i, 10, 200, 10);
      map.AddObject(zone);
    }
  }
  ~Fixture() {
    map.Shut();
    for (CLogicRsc* logic : logics)
      if (logic) logic->Release();
  }
};

// The park's and the simulator's chunks into the save: what a frame that saves spends before the
// file is written.
void BM_ParkSerialize(benchmark::State& state) {
  Fixture fixture;
  Quorvane::CSave save(false, 3);
  for (auto _ : state) {
    fixture.map.Serialize(save);
    fixture.map.GetParkSimulator().Serialize(&save);
  }
  state.counters["objects"] = double(fixture.map.GetObjects().size());
  state.counters["KiB"] = double(save.GetDataSize()) / 1024;
}
BENCHMARK(BM_ParkSerialize)->Unit(benchmark::kMillisecond);

// The whole automatic save of that park: the chunks, then the synced file with its backup.
void BM_ParkSaveToDisk(benchmark::State& state) {
  ScratchFiles files;
  Fixture fixture;
  Quorvane::CSave save(false, 3);
  for (auto _ : state) {
    fixture.map.Serialize(save);
    fixture.map.GetParkSimulator().Serialize(&save);
    benchmark::DoNotOptimize(save.SaveToDisk(nullptr, false, true));
  }
  state.counters["KiB"] = double(save.GetDataSize()) / 1024;
}
BENCHMARK(BM_ParkSaveToDisk)->Unit(benchmark::kMillisecond);

// What the frame of a timed save spends: the chunks and the copy handed to the background writer
// (the disk work runs beside it). Aim: under 4 ms ("aim_ms").
void BM_ParkSaveFrame(benchmark::State& state) {
  ScratchFiles files;
  Fixture fixture;
  Quorvane::CSave save(false, 3);
  for (auto _ : state) {
    fixture.map.Serialize(save);
    fixture.map.GetParkSimulator().Serialize(&save);
    benchmark::DoNotOptimize(save.SaveToDiskInBackground(true));
    // The writer's time is not the frame's: wait for it outside the measure.
    state.PauseTiming();
    save.FinishBackgroundSave();
    state.ResumeTiming();
  }
  state.counters["aim_ms"] = 4;
}
BENCHMARK(BM_ParkSaveFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
