#pragma once
// The base of every game state that shows an isometric tile map (the park, a visited park, the
// race): it owns the grid, the placed objects, the path finder and the drawables, converts between
// tiles and screen positions, keeps the camera, scrolls and zooms from touches, the wheel and the
// arrow keys, and runs the frame of its objects and drawables in depth order.
//
// Screen positions are pixels, origin at the top left, y down. A tile projects to the top-left
// corner of its bounding box; the screen transform (projected + camera) x zoom - zoom offset then
// zooms about the screen centre.
#include <cstdint>
#include <list>
#include <vector>

#include "graphics/anim_channel_values.h"
#include "map/draw_order.h"
#include "map/draw_view_index.h"
#include "map/grid.h"
#include "map/map_drawable.h"
#include "objects/gp_object.h"
#include "ui/game_state.h"

class CGpRoad;
class CPathFinder;
class IGpParkHooks;

namespace Quorvane {
class CSave;
}

class CIsoMap : public IGameState {
 public:
  using Vec2f = Quorvane::Vec2f;
  using ObjectList = std::list<CGpObject*>;
  using DrawableList = std::vector<CMapDrawable*>;

  static constexpr float kDefaultMinZoom = 0.5f;
  static constexpr float kDefaultMaxZoom = 1.5f;
  // A drag whose summed squared steps exceed this is consumed: its release is not a tap.
  static constexpr float kDragTapLimit = 20.f;

  CIsoMap();
  CIsoMap(const CIsoMap&) = delete;
  CIsoMap& operator=(const CIsoMap&) = delete;
  ~CIsoMap() override;

  // Game state. End(next) is left to the derived states.
  void Update() override;
  void Draw() override;
  // Clears the done flag and sets the map's clear colour.
  void Start() override;
  bool IsDone() override { return m_Done; }
  using IGameState::End;

  // Zoom 1, no road, not done, default zoom limits, scrolling and zooming on.
  virtual void Initialize();
  // Frees drawables, objects and the path finder and empties the grid; the map can be built again.
  virtual void Shut();
  virtual void Serialize(Quorvane::CSave& /*save*/) {}
  virtual void Deserialize(Quorvane::CSave& /*save*/) {}
  virtual void End() {}
  // Both scale with the screen's resize ratio: the diamond (100 x 50) for hits and drawables, and
  // the step between neighbouring tiles (49 x 24), one pixel less than half the diamond.
  virtual Vec2f GetTileSize() const;
  virtual Vec2f GetLogicTileSize() const;
  virtual CGridElement* GetSpawnTile(bool /*outside*/) { return nullptr; }
  virtual void UpdateScroll();
  virtual void UpdateZoom();
  // Each object's Update, then each ground and each object drawable's, in list order. A drawable
  // wholly off screen may leave itself unplaced (CMapDrawable::IsOutOfView); a static one
  // (CMapDrawable::IsStatic) whose map bounds lie well off screen is not updated at all, only
  // marked out of view, until they come into view. Every other drawable is updated every frame.
  virtual void UpdateObjects();
  virtual void DrawGround();
  // Debug lines of the grid and outlines of the occupied tiles; not part of Draw.
  virtual void DrawGrid();
  virtual void DrawObjects();

  // Projection, before camera and zoom.
  Vec2f MapToScreen(const CGridElement& tile) const;
  Vec2f CoordToScreen(int i, int j) const;
  // Projected position to screen position.
  Vec2f ToScreen(const Vec2f& projected) const;
  // The tile whose diamond holds the screen point, first in row-major order; null for none.
  CGridElement* ScreenToMap(const Vec2f& screen);
  // Puts the tile's bounding-box corner at the screen centre (at zoom 1).
  void SetCameraPosition(const CGridElement& tile);
  // The depth key of a tile: 5 x (x + W + 1) x (y + H + 1); 0 left of or above the reachable range.
  int GetPriority(int x, int y) const;
  int GetPriority(const CGridElement& tile) const { return GetPriority(tile.m_X, tile.m_Y); }
  void ComputeZoomOffset();

  // Objects. An enclosure's animals are searched before the enclosure itself.
  CGpObject* FindObjectByInstanceId(uint64_t id) const;
  // Over the object list only (not the enclosures' animals); 0 when empty.
  uint64_t FindMaxInstanceId() const;
  // The first object of that type (any with GP_ANY) covering the tile; null for a null tile.
  CGpObject* GetGpFromElem(const CGridElement* tile, CGpObject::GpType type) const;
  // Both answer one shared vector, refilled at every call: copy what you keep.
  const std::vector<CMapDrawable*>& GetDrawables(const CGpObject* owner) const;
  const std::vector<CMapDrawable*>& GetDrawables(const CGridElement* tile) const;

  // The map takes ownership of what is added.
  void AddObject(CGpObject* object);
  // Takes the object out of the list without deleting it; false when it is not there.
  bool RemoveObject(CGpObject* object);
  const ObjectList& GetObjects() const { return m_Objects; }
  void AddGroundDrawable(CMapDrawable* drawable);
  void AddObjectDrawable(CMapDrawable* drawable);
  // Takes the drawable out of either list without deleting it; false when it is in neither.
  bool RemoveDrawable(CMapDrawable* drawable);
  // In depth order, the last drawn on top.
  const DrawableList& GetGroundDrawables() const { return m_GroundOrder.GetDrawables(); }
  const DrawableList& GetObjectDrawables() const { return m_ObjectOrder.GetDrawables(); }

  CGrid& GetGrid() { return m_Grid; }
  const CGrid& GetGrid() const { return m_Grid; }
  // Owned: a new one replaces (and deletes) the old.
  void SetPathFinder(CPathFinder* pathFinder);
  CPathFinder* GetPathFinder() const { return m_PathFinder; }
  // The park's current road object, not owned.
  CGpRoad* GetRoad() const { return m_Road; }
  void SetRoad(CGpRoad* road) { m_Road = road; }
  // What the objects ask of the running park (date, simulation, quest flags); not owned.
  IGpParkHooks* GetParkHooks() const { return m_ParkHooks; }
  void SetParkHooks(IGpParkHooks* hooks) { m_ParkHooks = hooks; }

  // Camera.
  float GetZoom() const { return m_Zoom; }
  void SetZoom(float zoom) { m_Zoom = zoom; }
  void SetZoomLimits(float minimum, float maximum) {
    m_MinZoom = minimum;
    m_MaxZoom = maximum;
  }
  float GetMinZoom() const { return m_MinZoom; }
  float GetMaxZoom() const { return m_MaxZoom; }
  const Vec2f& GetCameraPosition() const { return m_CameraPosition; }
  void SetCameraPosition(const Vec2f& position) { m_CameraPosition = position; }
  const Vec2f& GetCameraTarget() const { return m_CameraTarget; }
  const Vec2f& GetZoomOffset() const { return m_ZoomOffset; }
  float GetScrollDistance() const { return m_ScrollDistance; }
  void SetScrollEnabled(bool enabled) { m_ScrollEnabled = enabled; }
  void SetZoomEnabled(bool enabled) { m_ZoomEnabled = enabled; }
  bool IsScrollEnabled() const { return m_ScrollEnabled; }
  bool IsZoomEnabled() const { return m_ZoomEnabled; }
  void SetDone(bool done) { m_Done = done; }

 protected:
  bool m_Done = false;
  bool m_ScrollEnabled = false;
  bool m_ZoomEnabled = false;
  CGrid m_Grid;
  ObjectList m_Objects;
  CPathFinder* m_PathFinder = nullptr;
  CGpRoad* m_Road = nullptr;
  // The road objects of the list: while there is one, the tile lookups of roads ask it alone.
  size_t m_RoadObjects = 0;
  CGpObject* m_OnlyRoad = nullptr;
  float m_Zoom = 1.f;
  Vec2f m_CameraPosition;
  Vec2f m_CameraTarget;
  float m_MinZoom = kDefaultMinZoom;
  float m_MaxZoom = kDefaultMaxZoom;
  Vec2f m_ZoomOffset;
  float m_ScrollDistance = 0;
  IGpParkHooks* m_ParkHooks = nullptr;

 private:
  // Whether every drawable is to be updated this frame: something was set from outside an Update,
  // the screen ratios changed, or there is no zoom to invert.
  bool NeedsFullUpdate();
  // The screen, widened by a margin, in map space.
  CMapDrawable::SMapBounds ViewBounds() const;
  void UpdateDrawables(CDrawOrder::Entries& entries, const CMapDrawable::SMapBounds& view, bool all);
  // The static run of a list through its view index: only the entries near the view.
  void UpdateNear(CDrawOrder& order, CDrawViewIndex& index, const CMapDrawable::SMapBounds& view);
  static void DrawShown(const CDrawOrder& order, CDrawViewIndex& index);
  // The arrow keys' scroll step of this frame.
  Vec2f KeyStep() const;
  // The camera's glide toward the pinch target, each coordinate kept between old value and target.
  void MoveCameraToTarget(float dt);

  // Changed only through AddGroundDrawable, AddObjectDrawable and RemoveDrawable.
  CDrawOrder m_GroundOrder;
  CDrawOrder m_ObjectOrder;
  CDrawViewIndex m_GroundIndex;
  CDrawViewIndex m_ObjectIndex;
  std::vector<uint32_t> m_Near;  // scratch of UpdateNear
  // What the last full update saw.
  uint64_t m_SeenChanges = 0;
  float m_SeenScaleRatio = 0;
  float m_SeenResizeRatio = 0;

  // Set on the first frame of a pinch, cleared when a touch of the pinch is missing.
  static bool s_PinchStarted;
  // The shared result of GetDrawables.
  static std::vector<CMapDrawable*> s_Drawables;
};
