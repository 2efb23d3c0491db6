/*
 * Sets up and tears down the isometric map, orders its frame, and answers lookups between tiles,
 * screen points, objects and drawables. CoordToScreen projects grid coordinates and ToScreen then
 * applies camera and zoom; ScreenToMap runs that pair tile by tile until a diamond holds the
 * point. AddObject and RemoveObject keep a road count and a single-road shortcut in step with the
 * object list, which GetGpFromElem relies on. Both GetDrawables overloads refill one static
 * vector, shared between maps.
 */
#include "map/iso_map.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "map/iso_triangle.h"
#include "map/map_drawable.h"
#include "map/path_finder.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_road.h"
#include "platform/platform.h"
#include "ui/screen.h"

bool CIsoMap::s_PinchStarted = false;
std::vector<CMapDrawable*> CIsoMap::s_Drawables;

CIsoMap::CIsoMap() = default;

CIsoMap::~CIsoMap() {
  // Virtual dispatch no longer reaches a derived Shut here, so a derived state must release its
  // own resources in its own destructor.
  CIsoMap::Shut();
}

void CIsoMap::Initialize() {
  m_Zoom = 1.f;
  m_Road = nullptr;
  m_Done = false;
  m_ScrollDistance = 0;
  m_MinZoom = kDefaultMinZoom;
  m_MaxZoom = kDefaultMaxZoom;
  m_ScrollEnabled = true;
  m_ZoomEnabled = true;
  ComputeZoomOffset();
}

void CIsoMap::Shut() {
  // The shared result may still point at drawables deleted below, so it is emptied first.
  s_Drawables.clear();
  for (CDrawOrder* order : {&m_GroundOrder, &m_ObjectOrder}) {
    for (CMapDrawable* drawable : order->GetDrawables()) delete drawable;
    order->Clear();
  }
  // Objects go after the drawables, which hold unowned pointers to them; the road pointers below
  // refer into this list and are nulled with it.
  for (CGpObject* object : m_Objects) delete object;
  m_Objects.clear();
  m_RoadObjects = 0;
  m_OnlyRoad = nullptr;
  m_Road = nullptr;
  m_Grid.Shut();
  delete m_PathFinder;
  m_PathFinder = nullptr;
}

void CIsoMap::Start() {
  m_Done = false;
  if (platform::IApplication* app = platform::P().app)
    app->SetClearColor({115 / 255.f, 120 / 255.f, 12 / 255.f, 0});
}

// Camera and zoom settle before the objects update, so drawables are placed with this frame's
// view. Sorting comes last because an update may change depth keys.
void CIsoMap::Update() {
  UpdateScroll();
  UpdateZoom();
  ComputeZoomOffset();
  UpdateObjects();
  m_GroundOrder.Sort();
  m_ObjectOrder.Sort();
}

CIsoMap::Vec2f CIsoMap::GetTileSize() const {
  const float ratio = CScreen::GetResizeRatio();
  return {100.f * ratio, 50.f * ratio};
}

CIsoMap::Vec2f CIsoMap::GetLogicTileSize() const {
  const float ratio = CScreen::GetResizeRatio();
  return {49.f * ratio, 24.f * ratio};
}

CIsoMap::Vec2f CIsoMap::MapToScreen(const CGridElement& tile) const {
  return CoordToScreen(tile.m_X, tile.m_Y);
}

CIsoMap::Vec2f CIsoMap::CoordToScreen(int i, int j) const {
  const Vec2f step = GetLogicTileSize();
  const float x = static_cast<float>(i), y = static_cast<float>(j);
  // At resize ratio 1, tile (3, 1) lands at ((3 - 1) x 49, (3 + 1) x 24) = (98, 96).
  return {(x - y) * step.x, (x + y) * step.y};
}

CIsoMap::Vec2f CIsoMap::ToScreen(const Vec2f& projected) const {
  return {(projected.x + m_CameraPosition.x) * m_Zoom - m_ZoomOffset.x,
          (projected.y + m_CameraPosition.y) * m_Zoom - m_ZoomOffset.y};
}

// Tests each diamond as an upper and a lower triangle. Diamonds are slightly larger than the tile
// step (100 wide against 98 between side neighbours at ratio 1), so they overlap at the rims and
// the scan order decides.
CGridElement* CIsoMap::ScreenToMap(const Vec2f& screen) {
  const Vec2f size = GetTileSize();
  const float w = size.x * m_Zoom, h = size.y * m_Zoom;
  for (int y = 0; y < m_Grid.GetHeight(); ++y) {
    for (int x = 0; x < m_Grid.GetWidth(); ++x) {
      CGridElement* tile = m_Grid.GetElementAt(x, y);
      const Vec2f p = ToScreen(MapToScreen(*tile));
      const Vec2f left{p.x, p.y + h / 2}, right{p.x + w, p.y + h / 2};
      const MathUtils::Triangle upper{{p.x + w / 2, p.y}, left, right};
      const MathUtils::Triangle lower{{p.x + w / 2, p.y + h}, left, right};
      if (upper.Contains(screen) || lower.Contains(screen)) return tile;
    }
  }
  return nullptr;
}

int CIsoMap::GetPriority(int x, int y) const {
  const int64_t across = int64_t{x} + m_Grid.GetWidth();
  const int64_t down = int64_t{y} + m_Grid.GetHeight();
  if (across < 0 || down < 0) return 0;
  // Keys grow with x and y, so nearer tiles draw later. On a 20 x 20 grid, (0, 0) gives 5 x 21 x
  // 21 = 2205 and (1, 0) gives 2310. Coordinates down to -W and -H still get a positive key.
  const int64_t key = 5 * (across + 1) * (down + 1);
  return static_cast<int>(std::min<int64_t>(key, std::numeric_limits<int>::max()));
}

CGpObject* CIsoMap::FindObjectByInstanceId(uint64_t id) const {
  for (CGpObject* object : m_Objects) {
    if (object->GetType() == CGpObject::GP_ENCLOSURE) {
      for (CGpObject* animal : static_cast<const CGpEnclosure*>(object)->GetAnimals())
        if (animal->GetInstanceId() == id) return animal;
    }
    if (object->GetInstanceId() == id) return object;
  }
  return nullptr;
}

uint64_t CIsoMap::FindMaxInstanceId() const {
  uint64_t most = 0;
  for (const CGpObject* object : m_Objects) most = std::max(most, object->GetInstanceId());
  return most;
}

CGpObject* CIsoMap::GetGpFromElem(const CGridElement* tile, CGpObject::GpType type) const {
  if (!tile) return nullptr;
  // With no road object m_OnlyRoad is null and the answer is null; with two or more the scan below
  // decides.
  if (type == CGpObject::GP_ROAD && m_RoadObjects <= 1)
    return m_OnlyRoad && m_OnlyRoad->Collide(tile, false) ? m_OnlyRoad : nullptr;
  for (CGpObject* object : m_Objects)
    if ((type == CGpObject::GP_ANY || object->GetType() == type) && object->Collide(tile, false))
      return object;
  return nullptr;
}

const std::vector<CMapDrawable*>& CIsoMap::GetDrawables(const CGpObject* owner) const {
  s_Drawables.clear();
  for (const DrawableList* list : {&GetObjectDrawables(), &GetGroundDrawables()})
    for (CMapDrawable* drawable : *list)
      if (drawable->GetOwner() == owner) s_Drawables.push_back(drawable);
  return s_Drawables;
}

const std::vector<CMapDrawable*>& CIsoMap::GetDrawables(const CGridElement* tile) const {
  s_Drawables.clear();
  for (const DrawableList* list : {&GetObjectDrawables(), &GetGroundDrawables()})
    for (CMapDrawable* drawable : *list)
      if (drawable->GetOwner() && drawable->GetOwner()->Collide(tile, false)) s_Drawables.push_back(drawable);
  return s_Drawables;
}

void CIsoMap::AddObject(CGpObject* object) {
  if (!object) return;
  m_Objects.push_back(object);
  // The count rises before the test: the first road is remembered, a second clears the shortcut.
  if (object->GetType() == CGpObject::GP_ROAD) m_OnlyRoad = ++m_RoadObjects == 1 ? object : nullptr;
}

bool CIsoMap::RemoveObject(CGpObject* object) {
  const auto it = std::find(m_Objects.begin(), m_Objects.end(), object);
  if (it == m_Objects.end()) return false;
  m_Objects.erase(it);
  // The count drops only for a road. Going from 2 to 1, the survivor is searched for after the
  // erase, so the removed road cannot be found again.
  if (object->GetType() == CGpObject::GP_ROAD && --m_RoadObjects == 1) {
    const auto road = std::find_if(m_Objects.begin(), m_Objects.end(), [](const CGpObject* other) {
      return other->GetType() == CGpObject::GP_ROAD;
    });
    m_OnlyRoad = road != m_Objects.end() ? *road : nullptr;
  } else if (object->GetType() == CGpObject::GP_ROAD) {
    m_OnlyRoad = nullptr;
  }
  if (m_Road == object) m_Road = nullptr;
  return true;
}

void CIsoMap::AddGroundDrawable(CMapDrawable* drawable) {
  if (drawable) m_GroundOrder.Add(drawable);
}

void CIsoMap::AddObjectDrawable(CMapDrawable* drawable) {
  if (drawable) m_ObjectOrder.Add(drawable);
}

bool CIsoMap::RemoveDrawable(CMapDrawable* drawable) {
  return m_GroundOrder.Remove(drawable) || m_ObjectOrder.Remove(drawable);
}

void CIsoMap::SetPathFinder(CPathFinder* pathFinder) {
  // Setting the current path finder again must not delete it and then store the dangling pointer.
  if (pathFinder == m_PathFinder) return;
  delete m_PathFinder;
  m_PathFinder = pathFinder;
}
