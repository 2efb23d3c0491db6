// The park's expansion: the thirty locked zones of a new park, the price of the next one, which
// of them the player can reach, and buying one.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "base/system.h"
#include "map/drawables/map_sprite_drawable.h"
#include "map/map_drawable.h"
#include "map/path_finder.h"
#include "map/zoo_map.h"
#include "objects/gp_locked_zone.h"
#include "objects/gp_park_hooks.h"
#include "sim/simulator.h"

namespace {

// The zones of a new 42 x 42 park, by their top-left tile, in the order they are made. They leave
// the area x 0..20, y 14..27 open around the entrance.
constexpr std::array<std::pair<uint32_t, uint32_t>, 30> kZoneCorners{{
    {0, 0},   {7, 0},   {14, 0},  {21, 0},  {28, 0},  {35, 0},  {0, 7},   {7, 7},   {14, 7},  {21, 7},
    {28, 7},  {35, 7},  {21, 14}, {28, 14}, {35, 14}, {21, 21}, {28, 21}, {35, 21}, {0, 28},  {7, 28},
    {14, 28}, {21, 28}, {28, 28}, {35, 28}, {0, 35},  {7, 35},  {14, 35}, {21, 35}, {28, 35}, {35, 35},
}};

// What a walk from the entrance may cross to reach a zone's corner: every tile type below 7.
const std::vector<CGrid::Type> kReachableTypes = {
    CGrid::Type(0),   CGrid::TILE_FREE,       CGrid::TILE_FENCE,    CGrid::TILE_ENCLOSURE,
    CGrid::TILE_ROAD, CGrid::TILE_DECORATION, CGrid::TILE_BUILDING,
};

}  // namespace

int32_t CZooMap::ZonePrice(int32_t zonesBought) {
  // A save may claim any count: only the zones that exist can have been bought.
  const int32_t n = std::clamp<int32_t>(zonesBought, 0, kLockedZoneCount);
  float price = kFirstZonePrice, raw = kFirstZonePrice;
  for (int32_t i = 0; i < n; ++i) {
    raw = price + 0.2f * raw;
    price = std::floor(raw / 100.f) * 100.f;
  }
  return int32_t(std::lround(price));
}

int32_t CZooMap::GetUnlockZonePrice() const {
  return ZonePrice(m_ParkSimulator->GetLandExtensions());
}

void CZooMap::BuildLockedZones() {
  for (const auto& [x, y] : kZoneCorners) {
    auto* zone = new CGpLockedZone(this);
    zone->Lock(x, kLockedZoneSide, y, kLockedZoneSide);
    // Never paid for as an item: stored as the park's reader takes it, so that a park read back
    // saves to the same bytes.
    zone->SetAcquisition(CGpObject::ACQUIRED_CASH);
    RefreshLockedZone(*zone);
    AddObject(zone);
  }
}

void CZooMap::RefreshLockedZone(CGpLockedZone& zone) {
  if (!zone.IsLocked() || zone.GetTileCount() == 0) return;
  uint32_t minX, minY, maxX, maxY;
  zone.GetBounds(minX, minY, maxX, maxY);
  for (CMapDrawable* drawable : GetGroundDrawables()) {
    if (drawable->GetKind() != CMapDrawable::KIND_GROUND || drawable->GetOwner()) continue;
    const CGridElement* tile = static_cast<const CMapSpriteDrawable*>(drawable)->GetTile();
    // The rectangle first: the tile list is only walked for the few tiles inside it.
    if (!tile || tile->m_X < minX || tile->m_X > maxX || tile->m_Y < minY || tile->m_Y > maxY) continue;
    if (zone.Collide(tile, false)) drawable->SetOwner(&zone);
  }
}

bool CZooMap::CanUnlockZone(const CGpLockedZone* zone) {
  if (!zone || !zone->IsLocked() || zone->GetTileCount() == 0) return false;
  if (const IGpParkHooks* hooks = GetParkHooks(); hooks && (hooks->GetQuestFlags() & kZonesClosedFlag))
    return false;
  CGridElement* spawn = GetSpawnTile(false);
  if (!spawn || !m_PathFinder) return false;
  uint32_t minX, minY, maxX, maxY;
  zone->GetBounds(minX, minY, maxX, maxY);
  for (const auto& [x, y] : {std::pair{minX, minY}, {minX, maxY}, {maxX, minY}, {maxX, maxY}}) {
    const CGridElement* corner = m_Grid.GetElementAt(int(x), int(y));
    if (corner && m_PathFinder->FindPath(spawn, corner, nullptr, kReachableTypes, false)) return true;
  }
  return false;
}

CGpLockedZone* CZooMap::HitLockedZone(const Vec2f& position) {
  if (m_ParkMode != PARK_OWN) return nullptr;
  for (CMapDrawable* drawable : GetGroundDrawables()) {
    CGpObject* owner = drawable->GetOwner();
    if (!owner || owner->GetType() != CGpObject::GP_LOCKED_ZONE || !drawable->Contains(position)) continue;
    auto* zone = static_cast<CGpLockedZone*>(owner);
    if (CanUnlockZone(zone)) return zone;
    // Nothing to buy yet: the player is told what opens it instead of a tap that does nothing.
    if (m_Hud && zone->IsLocked()) m_Hud->ShowNotice(LockedZoneRefusal());
    return nullptr;
  }
  return nullptr;
}

const char* CZooMap::LockedZoneRefusal() const {
  const IGpParkHooks* hooks = GetParkHooks();
  return hooks && (hooks->GetQuestFlags() & kZonesClosedFlag) ? "zone_closed" : "zone_needs_path";
}

void CZooMap::SelectLockedZone(CGpLockedZone& zone) {
  SelectObject(&zone, nullptr);
  m_MenuFlags = MENU_BUY | MENU_VALUE;
  m_MenuValue = GetUnlockZonePrice();
  if (m_Hud) m_Hud->ShowObjectMenu(m_MenuFlags, m_MenuValue);
}

bool CZooMap::BuySelectedZone() {
  if (!m_SelectedObject || m_SelectedObject->GetType() != CGpObject::GP_LOCKED_ZONE) return false;
  auto& zone = static_cast<CGpLockedZone&>(*m_SelectedObject);
  if (!zone.IsLocked()) return false;
  const int32_t price = GetUnlockZonePrice();
  if (int64_t(GetSimulator().GetCash()) < price || !GetSimulator().AddExpenses(price)) return false;
  AddStat(IZooStats::kConstruction, price);
  zone.Unlock();
  Blink(IZooHud::BLINK_CASH);
  if (m_Hud) m_Hud->HideObjectMenu();
  for (CMapDrawable* drawable : std::vector<CMapDrawable*>(GetDrawables(&zone))) drawable->SetOwner(nullptr);
  DeselectObject();
  m_ParkSimulator->AddLandExtension();
  return true;
}
