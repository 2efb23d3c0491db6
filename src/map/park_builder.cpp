/*
 * Turns a pen's tiles into fence pieces, soft edges and ground, tests whether a pen may be placed,
 * and ends the placing by merging overlapping pens. While a pen is being placed, its own bounds
 * tell which tiles carry a fence; afterwards the types written to the grid do, so tiles must be
 * acquired before drawables are rebuilt. EndEnclosure does not repeat the test of CheckEnclosure,
 * so the check has to come first. RefreshEnclosure adds drawables without removing old ones, which
 * leaves that to EndEnclosure.
 */
#include "map/park_builder.h"

#include <algorithm>
#include <set>
#include <vector>

#include "graphics/sprite_texture.h"
#include "map/drawables/map_fence.h"
#include "map/drawables/map_ground.h"
#include "map/drawables/map_textures.h"
#include "map/iso_map.h"
#include "objects/fence_rsc.h"
#include "objects/gp_enclosure.h"
#include "objects/ground_rsc.h"
#include "platform/platform.h"
#include "resources/rsc_manager.h"
#include "sim/pen_logic_rsc.h"

namespace {

constexpr const char* kGrassMasks = "grounds/grass/alpha";

// The probe across each fence shape, and the masks for a pen on that side and for the outside.
struct SFader {
  enum EProbe { LEFT, DOWN, UP_OF_RIGHT, DOWN_OF_RIGHT, UP_OF_LEFT, DOWN_OF_LEFT, NONE } m_Probe;
  // Ids count from 1, because 0 stands for no mask at all.
  uint32_t m_Inside, m_Outside;
};

// Both directions of a straight fence share one probe: the side the pen lies on is found from the
// probed tile, not from the orientation.
SFader FaderOf(uint32_t orientation) {
  switch (orientation) {
    case CFence::FENCE_W:
    case CFence::FENCE_E:
      return {SFader::LEFT, 1, 3};
    case CFence::FENCE_S:
    case CFence::FENCE_N:
      return {SFader::DOWN, 4, 2};
    case CFence::FENCE_WS:
      return {SFader::UP_OF_RIGHT, 11, 5};
    case CFence::FENCE_WN:
      return {SFader::DOWN_OF_RIGHT, 12, 6};
    case CFence::FENCE_ES:
      return {SFader::UP_OF_LEFT, 10, 8};
    case CFence::FENCE_EN:
      return {SFader::DOWN_OF_LEFT, 9, 7};
    default:
      return {SFader::NONE, 0, 0};
  }
}

// Cell c of a pen's 2 x 2 ground atlas.
SUVRect PenCell(int cell) {
  SUVRect rect;
  rect.m_MinU = float(cell % 2) * 0.5f;
  rect.m_MinV = float(cell / 2) * 0.5f;
  rect.m_MaxU = rect.m_MinU + 0.5f;
  rect.m_MaxV = rect.m_MinV + 0.5f;
  return rect;
}

int RandomInt(int low, int high) {
  platform::SharedRandom* random = platform::P().random;
  return random ? random->Int(low, high) : low;
}

// What a pen being placed runs into when it shares a tile with another object.
EPlaceRefusal OverlapRefusal(const CGpObject& object) {
  switch (object.GetType()) {
    case CGpObject::GP_ROAD:
      return EPlaceRefusal::ON_ROAD;
    case CGpObject::GP_LOCKED_ZONE:
      return EPlaceRefusal::LOCKED_LAND;
    default:
      return EPlaceRefusal::ON_OBJECT;
  }
}

}  // namespace

CParkBuilder::CParkBuilder(CIsoMap& map, IParkBuilderHooks* hooks) : m_Map(map), m_Hooks(hooks) {}

bool CParkBuilder::IsFenceTile(const CGpEnclosure& pen, const CGridElement* tile) const {
  // A missing neighbour counts as no fence, so ComputeFenceAround can pass its neighbours
  // unchecked.
  if (!tile) return false;
  return pen.IsBeingPlaced() ? pen.IsBound(*tile) : tile->m_Type == CGrid::TILE_FENCE;
}

uint32_t CParkBuilder::ComputeFenceAround(const CGridElement& tile, const CGpEnclosure& pen) const {
  const bool up = IsFenceTile(pen, pen.Up(&tile)), down = IsFenceTile(pen, pen.Down(&tile));
  const bool left = IsFenceTile(pen, pen.Left(&tile)), right = IsFenceTile(pen, pen.Right(&tile));
  // Later tests overwrite earlier ones, so a corner wins over a straight piece. With fences left,
  // right and down the value goes FENCE_S, FENCE_WN, FENCE_EN and stays at the last. A tile with a
  // single fence neighbour keeps FENCE_NONE.
  uint32_t orientation = left && right ? CFence::FENCE_S : CFence::FENCE_NONE;
  if (up && down) orientation = CFence::FENCE_W;
  if (right && down) orientation = CFence::FENCE_WN;
  if (right && up) orientation = CFence::FENCE_WS;
  if (left && down) orientation = CFence::FENCE_EN;
  if (left && up) orientation = CFence::FENCE_ES;
  return orientation;
}

uint32_t CParkBuilder::ComputeFenceFaderTextureId(uint32_t orientation, const CGridElement& tile,
                                                  const CGpEnclosure& pen) const {
  const SFader fader = FaderOf(orientation);
  CGrid& grid = m_Map.GetGrid();
  const CGridElement* probe = nullptr;
  switch (fader.m_Probe) {
    case SFader::LEFT:
      probe = grid.Left(&tile);
      break;
    case SFader::DOWN:
      probe = grid.Down(&tile);
      break;
    case SFader::UP_OF_RIGHT:
      probe = grid.Up(grid.Right(&tile));
      break;
    case SFader::DOWN_OF_RIGHT:
      probe = grid.Down(grid.Right(&tile));
      break;
    case SFader::UP_OF_LEFT:
      probe = grid.Up(grid.Left(&tile));
      break;
    case SFader::DOWN_OF_LEFT:
      probe = grid.Down(grid.Left(&tile));
      break;
    case SFader::NONE:
      return 0;
  }
  // During placing, inside means covered by the pen but not on its bound; later the tile type
  // decides. For FENCE_W, a left tile inside gives mask 1, otherwise 3.
  const bool inside = pen.IsBeingPlaced() ? !pen.IsBound(*probe) && pen.Collide(probe, false)
                                          : probe->m_Type == CGrid::TILE_ENCLOSURE;
  return inside ? fader.m_Inside : fader.m_Outside;
}

std::pair<int, int> CParkBuilder::MinContiguous(const CGpObject::TileList& tiles) {
  // The sets sort the cells and drop duplicates, so the order of the tiles does not matter.
  std::set<std::pair<int, int>> rows, columns;  // (y, x) and (x, y), sorted
  for (const CGridElement* tile : tiles) {
    rows.insert({tile->m_Y, tile->m_X});
    columns.insert({tile->m_X, tile->m_Y});
  }
  const auto longest = [](const std::set<std::pair<int, int>>& cells) {
    int best = 0, run = 0;
    // No grid cell counted from 0 can continue this start value, so the first cell opens a run of
    // 1.
    std::pair<int, int> last{-2, -2};
    for (const auto& cell : cells) {
      // Cells at x 2, 3, 4 and 7 of one row give runs 1, 2, 3, 1 and a best of 3; a new row also
      // restarts at 1.
      run = cell.first == last.first && cell.second == last.second + 1 ? run + 1 : 1;
      best = std::max(best, run);
      last = cell;
    }
    return best;
  };
  return {longest(rows), longest(columns)};
}

void CParkBuilder::RefreshEnclosure(CGpEnclosure& pen, CFence* fence) {
  if (!fence) fence = dynamic_cast<CFence*>(pen.GetMapObject());
  if (fence) {
    // The logic follows the fence's folder; when none is found there, the pen keeps its present
    // one.
    auto* logic = dynamic_cast<CLogicRsc*>(g_RscManager.GetLogicRsc(fence->GetFolderKey(), "CPenLogicRsc"));
    pen.SetResources(logic ? logic : pen.GetLogic(), fence);
  }
  const uint32_t folder = fence ? fence->GetFolderKey() : 0;
  const int32_t layer = int32_t(folder);
  Quorvane::CSpriteTexture* ground = fence ? MapTextures::FromFolder(folder, "texture") : nullptr;
  Quorvane::CSpriteTexture* masks = MapTextures::FromPath(kGrassMasks, false);

  for (const CGridElement* tile : pen.GetTiles()) {
    const uint32_t priority = uint32_t(m_Map.GetPriority(*tile));
    const CGridElement* gridTile = m_Map.GetGrid().GetElementAt(tile->m_X, tile->m_Y);
    if (IsFenceTile(pen, tile)) {
      const uint32_t orientation = ComputeFenceAround(*tile, pen);
      auto* piece = new CMapFence;
      if (fence) piece->SetTexture(MapTextures::FromFolder(folder, fence->GetTexture(orientation)));
      piece->SetOwner(&pen);
      piece->SetTile(gridTile);
      piece->SetMapPosition(m_Map.MapToScreen(*tile));
      piece->SetPriority(priority);
      piece->Update(m_Map);
      m_Map.AddObjectDrawable(piece);
      if (const uint32_t mask = ComputeFenceFaderTextureId(orientation, *tile, pen)) {
        auto* edge = new CMapGround(CMapDrawable::KIND_ENCLOSURE_GROUND, -1);
        edge->ShareTexture(masks);
        // Mask ids run from 1 but the atlas is indexed from 0, so id 12 reads index 11.
        edge->SetRect(CGround::GetAlphaUV(mask - 1));
        edge->SetOwner(&pen);
        edge->SetTile(gridTile);
        edge->SetMapPosition(m_Map.MapToScreen(*tile));
        // One above the key of this tile's own ground, so the mask lies over it although it is
        // added first.
        edge->SetPriority(priority + 1);
        edge->Update(m_Map);
        m_Map.AddGroundDrawable(edge);
      }
    }
    auto* cell = new CMapGround(CMapDrawable::KIND_ENCLOSURE_GROUND, layer);
    cell->ShareTexture(ground);
    // Cell 0 is kept for fence tiles; the others draw one of cells 1 to 3, or get cell 1 without a
    // random source.
    cell->SetRect(PenCell(tile->m_Type == CGrid::TILE_FENCE ? 0 : RandomInt(1, 3)));
    cell->SetOwner(&pen);
    cell->SetTile(gridTile);
    cell->SetMapPosition(m_Map.MapToScreen(*tile));
    cell->SetPriority(priority);
    cell->Update(m_Map);
    m_Map.AddGroundDrawable(cell);
  }
  if (ground) ground->Release();
  if (masks) masks->Release();
}

// The first loop returns at the first hit on something other than a pen, so those refusals win
// over the ones about pens, and sharedTiles then holds a partial count.
SPlaceCheck CParkBuilder::CheckEnclosure(const CGpEnclosure& pen, int& sharedTiles) const {
  sharedTiles = 0;
  std::vector<std::pair<const CGpEnclosure*, CGpObject::TileList>> overlapped;
  for (const CGpObject* object : m_Map.GetObjects()) {
    if (object == &pen) continue;
    if (object->GetType() == CGpObject::GP_ENCLOSURE) {
      const auto& other = static_cast<const CGpEnclosure&>(*object);
      if (pen.CountDirectAdjacent(other) == 0 && pen.CountOverlaps(other) == 0) continue;
      CGpObject::TileList shared;
      pen.GetOverlappingTiles(other, shared);
      sharedTiles += int(shared.size());
      overlapped.emplace_back(&other, std::move(shared));
    } else if (object->Collide(pen, false)) {
      return SPlaceCheck::Refused(OverlapRefusal(*object));
    }
  }
  for (const auto& [other, shared] : overlapped) {
    if (shared.empty()) continue;
    if (other->GetPenType() != pen.GetPenType()) return SPlaceCheck::Refused(EPlaceRefusal::PEN_OTHER_KIND);
    const auto [across, down] = MinContiguous(shared);
    // Each overlapped pen must pass by itself. A shared block of 2 x 2 has runs of 2 and 2 and is
    // refused; a strip of 1 x 3 has a run of 3 and passes.
    if (std::max(across, down) <= 2) return SPlaceCheck::Refused(EPlaceRefusal::PEN_JOIN_NARROW);
  }
  return SPlaceCheck::Done();
}

CGpEnclosure* CParkBuilder::EndEnclosure(CGpEnclosure* pen, CFence* fence) {
  if (!pen) return nullptr;
  DeleteDrawables(pen);
  pen->SetBeingPlaced(false);
  pen->AcquireOccupation();

  const CIsoMap::ObjectList& objects = m_Map.GetObjects();
  std::vector<CGpEnclosure*> pens{pen};
  for (CGpObject* object : objects)
    if (object->GetType() == CGpObject::GP_ENCLOSURE) pens.push_back(static_cast<CGpEnclosure*>(object));

  std::vector<CGpEnclosure*> parts;
  CGpEnclosure* result = pen;
  // Each merge replaces two pens by one and restarts the search, since the joined pen may overlap
  // a third. The vector shrinks by one each time, so the loop ends.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < pens.size() && !merged; ++i) {
      for (size_t j = 0; j < pens.size() && !merged; ++j) {
        if (i == j || pens[i]->CountOverlaps(*pens[j]) == 0) continue;
        CGpEnclosure* joined = pens[i]->Merge(*pens[j]);
        if (!joined) continue;
        joined->SetAcquisition(CGpObject::ACQUIRED_CASH);
        result = joined;
        parts.push_back(pens[i]);
        parts.push_back(pens[j]);
        // Copied before erasing: the first erase shifts the vector, and pens[j] could then name
        // another pen.
        CGpEnclosure* first = pens[i];
        CGpEnclosure* second = pens[j];
        std::erase(pens, first);
        std::erase(pens, second);
        pens.push_back(joined);
        merged = true;
      }
    }
  }

  // This reads the live list, so answers change as parts leave and pens are added. Until then, an
  // unlisted pen is the one just placed or a joined one.
  const auto listed = [&](const CGpObject* object) {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
  };
  std::vector<CMapDrawable*> doomed;
  for (CGpEnclosure* part : parts) {
    if (!listed(part)) continue;
    const std::vector<CMapDrawable*>& drawables = m_Map.GetDrawables(part);
    doomed.insert(doomed.end(), drawables.begin(), drawables.end());
  }
  // The soft edges that neighbours laid on the new tiles go too.
  for (CGpEnclosure* kept : pens) {
    if (listed(kept)) continue;
    for (CMapDrawable* drawable : m_Map.GetGroundDrawables()) {
      if (drawable->GetKind() != CMapDrawable::KIND_ENCLOSURE_GROUND) continue;
      const CGridElement* tile = static_cast<CMapGround*>(drawable)->GetTile();
      if (tile && kept->Collide(tile, false)) doomed.push_back(drawable);
    }
  }
  // A drawable can be gathered through its owner and again through its tile; left in twice, it
  // would be deleted twice.
  std::sort(doomed.begin(), doomed.end());
  doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
  for (CMapDrawable* drawable : doomed) {
    m_Map.RemoveDrawable(drawable);
    delete drawable;
  }
  // The parts give up their tiles before the kept pens take theirs; in the other order the release
  // would free tiles the joined pen had just acquired.
  for (CGpEnclosure* part : parts) {
    part->ReleaseOccupation();
    m_Map.RemoveObject(part);
    delete part;
  }
  for (CGpEnclosure* kept : pens) {
    if (listed(kept)) continue;
    // The tile types must be on the grid before RefreshEnclosure picks fence shapes from them.
    kept->AcquireOccupation();
    RefreshEnclosure(*kept, fence);
    m_Map.AddObject(kept);
  }
  return result;
}

void CParkBuilder::DeleteDrawables(const CGpObject* owner, int32_t kind) {
  // A copy, since RemoveDrawable changes the map's lists while the loop runs.
  const std::vector<CMapDrawable*> drawables = m_Map.GetDrawables(owner);
  for (CMapDrawable* drawable : drawables) {
    if (kind >= 0 && drawable->GetKind() != kind) continue;
    m_Map.RemoveDrawable(drawable);
    delete drawable;
  }
}
