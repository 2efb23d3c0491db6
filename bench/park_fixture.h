#pragma once
// A full 255 x 255 park: grass on every tile, a lattice of roads every eighth row and column, pens
// in a quarter of the cells between them and plants in the rest, with characters (visitors and
// guardians on the roads, animals in the pens) that take their decisions, walk and are drawn
// into a renderer that only counts. Every frame is 1/60 s of the game.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "base/system.h"
#include "graphics/sprite_anim_rsc.h"
#include "graphics/sprite_texture_manager.h"
#include "graphics/system_services.h"
#include "map/drawables/map_animal.h"
#include "map/drawables/map_character.h"
#include "map/drawables/map_decoration.h"
#include "map/drawables/map_ground.h"
#include "map/drawables/map_visitor.h"
#include "map/iso_map.h"
#include "map/path_finder.h"
#include "null_platform.h"
#include "objects/gp_animal.h"
#include "objects/gp_decoration.h"
#include "objects/gp_employee.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_road.h"
#include "objects/gp_visitor.h"
#include "objects/park_characters.h"
#include "park_plants.h"
#include "platform/platform.h"
#include "resources/itx_factory.h"

namespace bench_park {

constexpr float kWidth = 1280, kHeight = 720;
constexpr int kSide = 255;
constexpr int kCell = 8;  // roads on every eighth row and column

constexpr const char* kSheet = R"(CSpriteAnimRsc { slices {4, 4}
  anim { "Walk_SN", {0, 1, 2, 3}, {120, 120, 120, 120} } anim { "Walk_WE", {4, 5, 6, 7}, {120, 120, 120, 120} }
  anim { "WorkFront", {8, 9}, {200, 200} } anim { "WorkBack", {10, 11}, {200, 200} }
  anim { "IdleFront", {12}, {500} } anim { "IdleBack", {13}, {500} }
  anim { "Taunt", {8, 9}, {150, 150} } anim { "Sleep", {14}, {1000} } anim { "Eat", {10, 11}, {150, 150} }
  anim { "Idle", {12, 13}, {400, 400} } })";

class BenchMap : public CIsoMap {
 public:
  using CIsoMap::End;
  void End(const char*) override {}
  CGridElement* GetSpawnTile(bool) override { return m_Grid.GetElementAt(1, kCell * 16); }
};

bool IsRoad(int x, int y) {
  return x % kCell == 0 || y % kCell == 0;
}

struct Fixture {
  bench::NullApp app{kWidth, kHeight};
  bench::NullTextures textures{100, 50};
  bench::NullRenderer renderer;
  platform::SharedRandom random{1};
  bench::StepClock clock;
  BenchMap map;
  CParkCharacters characters{map};
  Quorvane::CSpriteTextureManager* manager = nullptr;
  Quorvane::CSpriteAnimRsc* sheet = nullptr;
  Quorvane::CSpriteTexture* walker = nullptr;
  std::vector<CGpEnclosure*> pens;

  // count characters: every fourth of them an animal, or with animals given, that many of them.
  explicit Fixture(int count, int animals = -1) {
    platform::Platform services;
    services.app = &app;
    services.textures = &textures;
    services.random = &random;
    services.clock = &clock;
    platform::SetPlatform(services);
    Quorvane::InitializeSystem();
    Quorvane::g_System.SetRenderer(&renderer);
    manager = Quorvane::g_System.GetSpriteTextureManager();
    sheet = dynamic_cast<Quorvane::CSpriteAnimRsc*>(
        Quorvane::CITXFactory::LoadFromText(kSheet, std::char_traits<char>::length(kSheet), "bench"));
    walker = manager->GetTexture("walker.png", false);

    map.Initialize();
    map.SetScrollEnabled(false);
    map.SetZoomEnabled(false);
    map.GetGrid().Initialize(kSide, kSide);
    map.SetPathFinder(new CPathFinder(&map.GetGrid()));
    CGpEnclosure::SetPenAnimals(&characters);
    BuildPark();
    AddCharacters(count, animals);
    map.SetCameraPosition(*map.GetGrid().GetElementAt(kSide / 2, kSide / 2));
    // Forty seconds: past every character's first walk, which all employees of a new park start
    // together, and into the steady rhythm of walks, watches and rests.
    for (int frame = 0; frame < 2400; ++frame) Frame();
  }

  ~Fixture() {
    characters.Unload();
    map.Shut();
    CGpEnclosure::SetPenAnimals(nullptr);
    if (walker) walker->Release();
    if (sheet) sheet->Release();
    Quorvane::g_System.SetRenderer(nullptr);
    Quorvane::g_System.Shut();
  }

  void BuildPark() {
    CGrid& grid = map.GetGrid();
    Quorvane::CSpriteTexture* grass = manager->GetTexture("grass.png", false);
    Quorvane::CSpriteTexture* plant = manager->GetTexture("plant.png", false);
    auto* road = new CGpRoad(&map);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        CGridElement* tile = grid.GetElementAt(x, y);
        auto* ground = new CMapGround;
        ground->ShareTexture(grass);
        ground->SetTile(tile);
        ground->SetPriority(uint32_t(map.GetPriority(*tile)));
        map.AddGroundDrawable(ground);
        if (IsRoad(x, y)) {
          road->AddGridElement(tile);
          tile->m_Type = CGrid::TILE_ROAD;
        }
      }
    }
    map.AddObject(road);
    map.SetRoad(road);
    // A quarter of the cells are pens, the others hold plants on every other tile.
    for (int cy = 0; cy + kCell < kSide; cy += kCell) {
      for (int cx = 0; cx + kCell < kSide; cx += kCell) {
        if ((cx / kCell + cy / kCell) % 4 == 0) {
          auto* pen = new CGpEnclosure(&map);
          for (int y = cy + 1; y < cy + kCell; ++y)
            for (int x = cx + 1; x < cx + kCell; ++x) pen->AddGridElement(grid.GetElementAt(x, y));
          map.AddObject(pen);
          pens.push_back(pen);
          continue;
        }
        for (int y = cy + 1; y < cy + kCell; ++y) {
          for (int x = cx + 1; x < cx + kCell; ++x) {
            if ((x + y) % 2) continue;
            bench::AddPlant(map, grid.GetElementAt(x, y), plant);
          }
        }
      }
    }
    grass->Release();
    plant->Release();
  }

  // Spread over the park: the animals in the pens, the others visitors and guardians in turn.
  void AddCharacters(int count, int animals) {
    CGrid& grid = map.GetGrid();
    for (int i = 0; i < count; ++i) {
      const int x = int(random.Int(0, kSide / kCell - 1)) * kCell, y = int(random.Int(0, kSide - 1));
      const bool isAnimal = animals < 0 ? i % 4 == 3 : i < animals;
      if (isAnimal && !pens.empty()) {
        const size_t pen = size_t(animals < 0 ? i / 4 : i) % pens.size();
        CGpAnimal* animal = characters.AddAnimalByRsc(pens[pen], nullptr, nullptr);
        auto* animalDrawable = static_cast<CMapAnimal*>(map.GetDrawables(animal).at(0));
        animalDrawable->SetAnimation(walker, sheet);
      } else if (i % 2 == 0) {
        auto* visitor = new CGpVisitor(&map);
        map.AddObject(visitor);
        visitor->SetCurrentPlace(grid.GetElementAt(x, y));
        auto* visitorDrawable = new CMapVisitor;
        visitorDrawable->SetAnimation(walker, sheet);
        visitorDrawable->SetCharacter(visitor);
        map.AddObjectDrawable(visitorDrawable);
        visitor->Spawn({1, 1, 1, 1, 1, 1});
      } else {
        CGpEmployee* guardian = characters.AddEmployee(CGpObject::GP_GUARDIAN, nullptr, nullptr);
        map.AddObject(guardian);
        guardian->SetCurrentPlace(grid.GetElementAt(y, x));
        static_cast<CMapCharacter*>(map.GetDrawables(guardian).at(0))->SetAnimation(walker, sheet);
      }
    }
  }

  // How many characters are walking a step right now, animals included.
  int CountWalking() const {
    int walking = 0;
    auto count = [&walking](const CGpObject* object) {
      const auto* character = dynamic_cast<const CGpAiObject*>(object);
      walking +=
          character && character->GetBehavior() == CGpAiObject::BEHAVIOR_WALK && character->GetNextPlace();
    };
    for (const CGpObject* object : map.GetObjects()) {
      count(object);
      if (object->GetType() == CGpObject::GP_ENCLOSURE)
        for (const CGpObject* animal : static_cast<const CGpEnclosure*>(object)->GetAnimals()) count(animal);
    }
    return walking;
  }

  void Frame() {
    clock.Advance();
    Quorvane::g_System.Update();
    map.Update();
    map.Draw();
  }
};

}  // namespace bench_park
