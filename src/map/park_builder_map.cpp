// The whole map of a loaded park: grass, every object's drawables, the entrance and the scenery.
#include <cmath>
#include <vector>

#include "base/system.h"
#include "graphics/sprite_texture.h"
#include "map/drawables/map_box.h"
#include "map/drawables/map_building.h"
#include "map/drawables/map_decoration.h"
#include "map/drawables/map_ground.h"
#include "map/drawables/map_textures.h"
#include "map/iso_map.h"
#include "map/park_builder.h"
#include "map/park_builder_hooks.h"
#include "objects/gp_building.h"
#include "objects/gp_decoration.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_locked_zone.h"
#include "objects/gp_road.h"
#include "objects/ground_rsc.h"
#include "objects/sprite_object_rsc.h"
#include "platform/platform.h"
#include "resources/rsc_manager.h"
#include "sim/building_logic_rsc.h"
#include "ui/screen.h"

namespace {

constexpr const char* kGrass = "grounds/grass/drawable";
constexpr const char* kGrassMasks = "grounds/grass/alpha";
constexpr const char* kBackground = "skybox/bg_ground";
constexpr const char* kEntranceLogic = "buildings_entrance";
constexpr const char* kEntranceDrawable = "buildings/entrance/drawable";

// Without a random source each draw is low: RandomInt(0, 99) < 66 then holds everywhere, and no
// trees are planted.
int RandomInt(int low, int high) {
  platform::SharedRandom* random = platform::P().random;
  return random ? random->Int(low, high) : low;
}

// Told by the building type in its logic, so a building with no logic, or logic of another class,
// does not count.
bool IsEntrance(const CGpObject& object) {
  const auto* logic = dynamic_cast<const CBuildingLogicRsc*>(object.GetLogic());
  return object.GetType() == CGpObject::GP_BUILDING && logic && logic->GetBuildingType() == BUILDING_ENTRANCE;
}

// A piece of scenery at grid coordinates outside the map.
CMapGround* ScenePiece(CIsoMap& map, int x, int y, Quorvane::CSpriteTexture* texture) {
  // The piece has coordinates but no tile. The caller still sets its rect or offset, calls Update
  // and adds it to the map.
  auto* piece = new CMapGround(CMapDrawable::KIND_OTHER, -1);
  piece->ShareTexture(texture);
  piece->SetCoord(x, y);
  piece->SetPriority(uint32_t(map.GetPriority(x, y)));
  piece->SetMapPosition(map.CoordToScreen(x, y));
  return piece;
}

}  // namespace

void CParkBuilder::RefreshBuilding(CGpBuilding& building, CBuilding* resource) {
  if (!resource) resource = dynamic_cast<CBuilding*>(building.GetMapObject());
  CLogicRsc* logic = building.GetLogic();
  // Logic found under the resource's folder replaces the present one; otherwise the building keeps
  // what it had.
  if (resource) {
    if (auto* own =
            dynamic_cast<CLogicRsc*>(g_RscManager.GetLogicRsc(resource->GetFolderKey(), "CBuildingLogicRsc")))
      logic = own;
    building.SetResources(logic, resource);
  }
  // Made even when there is no resource; it then goes on the map without a texture being set.
  auto* drawable = new CMapBuilding;
  if (resource)
    drawable->SetTexture(MapTextures::FromFolder(resource->GetFolderKey(), resource->GetTexture()));
  drawable->SetOwner(&building);
  if (const CGridElement* anchor = building.GetAnchorTile())
    drawable->SetMapPosition(m_Map.MapToScreen(*anchor));
  if (const CGridElement* prio = building.GetPrioTile())
    drawable->SetPriority(uint32_t(m_Map.GetPriority(*prio)));
  drawable->Update(m_Map);
  m_Map.AddObjectDrawable(drawable);
}

void CParkBuilder::RefreshDecoration(CGpDecoration& decoration, CDecoration* resource) {
  if (!resource) resource = dynamic_cast<CDecoration*>(decoration.GetMapObject());
  // Unlike a building, a decoration keeps its logic when its resource changes.
  if (resource) decoration.SetResources(decoration.GetLogic(), resource);
  auto* drawable = new CMapDecoration;
  if (resource)
    drawable->SetTexture(MapTextures::FromFolder(resource->GetFolderKey(), resource->GetTexture()));
  drawable->SetOwner(&decoration);
  if (const CGridElement* anchor = decoration.GetAnchorTile())
    drawable->SetMapPosition(m_Map.MapToScreen(*anchor));
  if (const CGridElement* prio = decoration.GetPrioTile())
    drawable->SetPriority(uint32_t(m_Map.GetPriority(*prio)));
  drawable->Update(m_Map);
  m_Map.AddObjectDrawable(drawable);
}

// Adds drawables without clearing old ones, so it expects a map that has none yet.
bool CParkBuilder::BuildMap() {
  CGrid& grid = m_Map.GetGrid();
  const auto* grass = dynamic_cast<const CGround*>(g_RscManager.GetRsc(kGrass, "CGround"));
  Quorvane::CSpriteTexture* grassTexture =
      grass ? MapTextures::FromFolder(grass->GetFolderKey(), "texture") : nullptr;
  for (int y = 0; y < grid.GetHeight(); ++y) {
    for (int x = 0; x < grid.GetWidth(); ++x) {
      const CGridElement* tile = grid.GetElementAt(x, y);
      auto* ground = new CMapGround(CMapDrawable::KIND_GROUND, 0);
      ground->ShareTexture(grassTexture);
      if (grass) ground->SetRect(grass->GetRandomUV90());
      ground->SetTile(tile);
      ground->SetMapPosition(m_Map.MapToScreen(*tile));
      ground->SetPriority(uint32_t(m_Map.GetPriority(*tile)));
      m_Map.AddGroundDrawable(ground);
    }
  }
  if (grassTexture) grassTexture->Release();
  // At a height of 40 this is column 1, row 20, beside the entrance in column 0.
  if (const CGridElement* start = grid.GetElementAt(1, grid.GetHeight() / 2)) m_Map.SetCameraPosition(*start);

  std::vector<CGpObject*> emptyRoads;
  // A snapshot, because hooks may alter the live list during the loop. It also still shows the
  // list as loaded after empty roads are removed, so a park holding nothing but those does not
  // count as new.
  const std::vector<CGpObject*> objects(m_Map.GetObjects().begin(), m_Map.GetObjects().end());
  for (CGpObject* object : objects) {
    switch (object->GetType()) {
      case CGpObject::GP_ENCLOSURE: {
        auto& pen = static_cast<CGpEnclosure&>(*object);
        RefreshEnclosure(pen, nullptr);
        // The animals are copied too, since the hook may put each one into the pen and change the
        // list being walked.
        if (m_Hooks)
          for (CGpObject* animal : std::vector<CGpObject*>(pen.GetAnimals()))
            m_Hooks->AddAnimalDrawable(pen, *animal);
        break;
      }
      case CGpObject::GP_ROAD:
        if (object->GetTileCount() == 0)
          emptyRoads.push_back(object);
        else
          RefreshRoad(static_cast<CGpRoad&>(*object), nullptr);
        break;
      case CGpObject::GP_DECORATION:
        RefreshDecoration(static_cast<CGpDecoration&>(*object), nullptr);
        break;
      case CGpObject::GP_BUILDING:
        RefreshBuilding(static_cast<CGpBuilding&>(*object), nullptr);
        break;
      case CGpObject::GP_GUIDE:
      case CGpObject::GP_GUARDIAN:
      case CGpObject::GP_GARDENER:
        if (m_Hooks) m_Hooks->AddCharacterDrawable(*object);
        break;
      case CGpObject::GP_LOCKED_ZONE:
        if (m_Hooks) m_Hooks->RefreshLockedZone(static_cast<CGpLockedZone&>(*object));
        break;
      default:
        break;
    }
  }
  for (CGpObject* road : emptyRoads) {
    m_Map.RemoveObject(road);
    delete road;
  }

  const bool fresh = objects.empty();
  if (fresh) {
    CreateEntrance();
    if (m_Hooks) m_Hooks->BuildLockedZones();
  }
  PatchGrid();
  BuildOutsideDecor();
  if (m_Hooks) m_Hooks->StartSunGlow();
  return fresh;
}

CGpBuilding* CParkBuilder::CreateEntrance() {
  const int middle = m_Map.GetGrid().GetHeight() / 2;
  auto* entrance = new CGpBuilding(&m_Map);
  entrance->SetResources(dynamic_cast<CLogicRsc*>(g_RscManager.GetLogicRsc(kEntranceLogic)),
                         dynamic_cast<CMapObject*>(g_RscManager.GetRsc(kEntranceDrawable, "CBuilding")));
  // At a height of 40 the bounds cover column 0, rows 18 to 21. CheckEntrance clears the same four
  // tiles, so the two ranges must change together. On failure nothing has been added to the map.
  if (!entrance->SetBounds(0, middle - 2, 0, middle + 1, 0, 3)) {
    delete entrance;
    return nullptr;
  }
  // Part of every park, never bought: stored as the park's reader takes it, so that a park read
  // back saves to the same bytes.
  entrance->SetAcquisition(CGpObject::ACQUIRED_CASH);
  entrance->AcquireOccupation();
  m_Map.AddObject(entrance);
  RefreshBuilding(*entrance, nullptr);
  return entrance;
}

void CParkBuilder::RemoveObject(CGpObject* object) {
  DeleteDrawables(object);
  // Animals own their drawables, so deleting by the pen does not reach them; it must happen while
  // the pen's list can still be read.
  if (object->GetType() == CGpObject::GP_ENCLOSURE)
    for (CGpObject* animal : static_cast<CGpEnclosure*>(object)->GetAnimals()) DeleteDrawables(animal);
  object->ReleaseOccupation();
  m_Map.RemoveObject(object);
  delete object;
}

// False means either that an entrance already stands or that none could be made.
bool CParkBuilder::CheckEntrance(bool visited) {
  for (const CGpObject* object : m_Map.GetObjects())
    if (IsEntrance(*object)) return false;

  // A visited park only shows the entrance: nothing there is sold, paid or given.
  if (!visited) {
    const int middle = m_Map.GetGrid().GetHeight() / 2;
    for (int y = middle - 2; y <= middle + 1; ++y) {
      CGridElement* tile = m_Map.GetGrid().GetElementAt(0, y);
      if (!tile) continue;
      // Looked up anew for each tile, since EndRoad may have joined and deleted the road found
      // before.
      if (auto* road = static_cast<CGpRoad*>(m_Map.GetGpFromElem(tile, CGpObject::GP_ROAD))) {
        // Cutting a tile from the middle can leave two pieces: road keeps one and cut holds the
        // other. Payment comes next, while road surely still exists.
        CGpRoad* cut = road->SplitRoad(tile);
        if (m_Hooks) m_Hooks->PayForRoadTile(*road);
        DeleteDrawables(road, CMapDrawable::KIND_ROAD);
        // EndRoad takes a road that is not in the object list, so it leaves the list first. A road
        // that lost its last tile is just deleted.
        m_Map.RemoveObject(road);
        if (road->GetTileCount() > 0)
          EndRoad(road, nullptr);
        else
          delete road;
        if (cut) EndRoad(cut, nullptr);
      }
      for (CGpObject::GpType type :
           {CGpObject::GP_ENCLOSURE, CGpObject::GP_DECORATION, CGpObject::GP_BUILDING}) {
        if (CGpObject* object = m_Map.GetGpFromElem(tile, type)) {
          if (m_Hooks)
            m_Hooks->Sell(*object);
          else
            RemoveObject(object);
        }
      }
      if (m_Hooks) m_Hooks->ClearCharacters(*tile);
    }
  }
  if (!CreateEntrance()) return false;
  // Comes after the entrance is made, so a failed attempt gives no gift and a later call can try
  // again.
  if (!visited && m_Hooks) m_Hooks->GiveEntranceGift(kEntranceGift);
  return true;
}

void CParkBuilder::PatchGrid() {
  CGrid& grid = m_Map.GetGrid();
  for (int y = 0; y < grid.GetHeight(); ++y) {
    for (int x = 0; x < grid.GetWidth(); ++x) {
      CGridElement* tile = grid.GetElementAt(x, y);
      // Depends on the decorations being in the object list already; tiles of other types are left
      // alone.
      if (tile->m_Type == CGrid::TILE_DECORATION && !m_Map.GetGpFromElem(tile, CGpObject::GP_DECORATION))
        grid.SetType(*tile, CGrid::TILE_FREE);
    }
  }
}

void CParkBuilder::BuildOutsideDecor() {
  auto* box = new CMapBox;
  box->SetBackground(MapTextures::FromPath(kBackground, true));
  box->Update(m_Map);
  // Key 0 and added first: drawn behind every other ground.
  box->SetPriority(0);
  m_Map.AddGroundDrawable(box);

  const int width = m_Map.GetGrid().GetWidth(), height = m_Map.GetGrid().GetHeight();
  // Halves round up, so a width of 41 gives 21. The scenery reaches that far beyond each side.
  const int halfW = (width + 1) / 2, halfH = (height + 1) / 2;
  const float centreX = float(width - 1) / 2, centreY = float(height - 1) / 2;
  const auto distance = [&](int x, int y) { return int(std::hypot(float(x) - centreX, float(y) - centreY)); };
  // Trees thin out with the distance from the park; a grid too small to measure gets none.
  const int farthest = distance(-halfW, -halfH);
  if (farthest > 0) {
    Quorvane::CSpriteTexture* forests[4];
    for (int i = 0; i < 4; ++i) {
      const std::string path = "skybox/ground_forest0" + std::to_string(i + 1);
      forests[i] = MapTextures::FromPath(path.c_str(), false);
    }
    const float tileHeight = m_Map.GetTileSize().y;
    for (int i = -halfW; i < width + halfW; ++i) {
      for (int j = -halfH; j < height + halfH; ++j) {
        // Keeps trees off the grid and its border pieces: on a 40 x 40 grid, where both
        // coordinates lie from -1 to 41.
        if (i >= -1 && i <= width + 1 && j >= -1 && j <= height + 1) continue;
        // About 34 of 100 positions get a tree.
        if (RandomInt(0, 99) < 66) continue;
        const int share = 100 * distance(i, j) / farthest;
        // A share of 0 would ask for a number between 0 and -1 below.
        if (share <= 0) continue;
        int kind = 0;
        // Up to a share of 50 this holds for each draw, giving kinds 1 to 3. At 80 it holds for 20
        // of 80 draws, and at 100 for none, so the outermost places keep kind 0.
        if (RandomInt(0, share - 1) < 100 - share) {
          const int pick = RandomInt(0, 99);
          // Kind 3 comes up in 5 of 100 picks; the rest split evenly between 1 and 2.
          kind = pick >= 95 ? 3 : RandomInt(1, 2);
        }
        CMapGround* piece = ScenePiece(m_Map, i, j, forests[kind]);
        const float pictureHeight =
            forests[kind] ? float(forests[kind]->GetHeight()) * CScreen::GetScaleRatio() : 0.f;
        // Lines the picture's bottom up with the tile's: a tile 64 high and a picture 160 high
        // give -96. A missing texture counts as height 0.
        piece->SetDrawingOffset({0, tileHeight - pictureHeight});
        piece->Update(m_Map);
        m_Map.AddObjectDrawable(piece);
      }
    }
    for (Quorvane::CSpriteTexture* forest : forests)
      if (forest) forest->Release();
  }

  Quorvane::CSpriteTexture* masks = MapTextures::FromPath(kGrassMasks, false);
  const auto border = [&](int x, int y, uint32_t mask) {
    CMapGround* piece = ScenePiece(m_Map, x, y, masks);
    // Here masks count from 0, one less than the ids of ComputeFenceFaderTextureId.
    piece->SetRect(CGround::GetAlphaUV(mask));
    piece->Update(m_Map);
    m_Map.AddGroundDrawable(piece);
  };
  for (int y = 0; y < height; ++y) {
    // These match the fence masks: the right column's 2 is id 3, used by FENCE_W when the grass
    // lies to its left.
    border(-1, y, 0);
    border(width, y, 2);
  }
  for (int x = 0; x < width; ++x) {
    border(x, -1, 1);
    border(x, height, 3);
  }
  // The loops cover the four sides; the corners, which touch the grid diagonally, take masks 4 to
  // 7.
  border(-1, -1, 5);
  border(width, -1, 6);
  border(width, height, 7);
  border(-1, height, 4);
  if (masks) masks->Release();
}
