#pragma once
// Anything the isometric map draws: the object it shows, where it stands, its depth key, and a
// per-frame update, draw, off-screen test and hit test. The concrete drawables (grounds, fences,
// buildings, characters...) derive from it.
#include <cstdint>
#include <optional>
#include <typeinfo>

#include "graphics/anim_channel_values.h"

class CGpObject;
class CIsoMap;

class CMapDrawable {
 public:
  using Vec2f = Quorvane::Vec2f;

  // What a drawable shows; the park finds its drawables by these.
  enum EKind : int32_t {
    KIND_GROUND = 0,            // the grass of a tile
    KIND_ENCLOSURE_GROUND = 1,  // an enclosure's ground and its soft edges
    KIND_FENCE = 2,
    KIND_DECORATION = 3,
    KIND_BUILDING = 4,
    KIND_CHARACTER = 5,  // visitors and employees
    KIND_ANIMAL = 6,
    KIND_ROAD = 7,
    KIND_COINS = 8,
    KIND_OTHER = 11,  // scenery and ground effects
  };

  // The map-layer bits of the HUD: a hidden layer is dimmed and ignores taps.
  enum EMapLayer : uint32_t {
    LAYER_BUILDINGS = 1,
    LAYER_DECORATIONS = 2,
    LAYER_ENCLOSURES = 4,  // fences and animals
    LAYER_VISITORS = 8,
  };

  // Grid coordinates of a piece of scenery, which stands outside the grid and so has no tile.
  struct SMapCoord {
    int32_t m_X = 0;
    int32_t m_Y = 0;
  };

  // A rectangle in map space: projected position at zoom 1, before the camera.
  struct SMapBounds {
    float m_Left = 0;
    float m_Top = 0;
    float m_Right = 0;
    float m_Bottom = 0;
  };

  CMapDrawable() = default;
  explicit CMapDrawable(int32_t kind) : m_Kind(kind) {}
  CMapDrawable(const CMapDrawable&) = delete;
  CMapDrawable& operator=(const CMapDrawable&) = delete;
  virtual ~CMapDrawable() = default;

  virtual void Update(CIsoMap& /*map*/) {}
  virtual void Draw() {}
  // True while the drawable is off screen: the map then skips its Draw.
  virtual bool IsCulling() const { return false; }
  // Set by the last Update when the drawable lay wholly off screen and was left unplaced: its
  // screen state is stale, and it is neither drawn nor hit until an Update places it again.
  bool IsOutOfView() const { return m_OutOfView; }
  // Whether the map may skip the Update while the drawable lies well off screen: only when its
  // class's Update does nothing but place its picture and show its owner's current state, never
  // moving or animating it. A class vouches only for itself, by naming itself in StaticClass: a
  // class derived from it (a character that walks in its Update) is updated every frame until it
  // vouches for itself.
  bool IsStatic() const {
    const std::type_info* vouched = StaticClass();
    return vouched && *vouched == typeid(*this);
  }
  // Where the picture of a static drawable lies in map space, as of its last Update; the map
  // skips the Update while that lies well off screen. False when it must be updated this frame
  // (an effect, an owner being placed, a picture not placed yet).
  virtual bool GetMapBounds(SMapBounds& /*bounds*/) const { return false; }
  // Out of view without an Update: the map marks so what it stops updating.
  void LeaveView() { m_OutOfView = true; }
  // Whether a screen point hits the drawable (taps).
  virtual bool Contains(const Vec2f& /*point*/) const { return false; }
  // The drawn rectangle on screen.
  virtual Vec2f GetDrawablePosition() const { return {}; }
  virtual Vec2f GetDrawableSize() const { return {}; }

  // The projected position (CIsoMap::MapToScreen) of the tile it stands on, before camera and zoom.
  const Vec2f& GetMapPosition() const { return m_MapPosition; }
  void SetMapPosition(const Vec2f& position) {
    m_MapPosition = position;
    Changed();
  }
  // The object shown, not owned; null for scenery and effects.
  CGpObject* GetOwner() const { return m_Owner; }
  void SetOwner(CGpObject* owner) {
    m_Owner = owner;
    Changed();
  }
  // Lists are drawn in ascending order of this key (CIsoMap::GetPriority plus a little).
  uint32_t GetPriority() const { return m_Priority; }
  // A changed key of a static drawable is counted, so that the map sorts its static drawables
  // again only after such a change; the keys of the moving ones are read every frame.
  void SetPriority(uint32_t priority) {
    if (priority != m_Priority && IsStatic()) ++s_StaticPriorityChanges;
    m_Priority = priority;
  }
  // How many keys of static drawables have changed so far.
  static uint64_t GetStaticPriorityChanges() { return s_StaticPriorityChanges; }
  // Characters: the share of the step to the next tile already walked, 0..1.
  float GetWalkProgress() const { return m_WalkProgress; }
  void SetWalkProgress(float progress) { m_WalkProgress = progress; }
  int32_t GetKind() const { return m_Kind; }
  void SetKind(int32_t kind) { m_Kind = kind; }
  const std::optional<SMapCoord>& GetCoord() const { return m_Coord; }
  void SetCoord(int32_t x, int32_t y) {
    m_Coord = SMapCoord{x, y};
    Changed();
  }
  // How many times a drawable's place, picture, owner or effect was set from outside its Update:
  // the map then updates every drawable once, whatever its last map bounds.
  static uint64_t GetChanges() { return s_Changes; }

  // The depth order: lower keys first; equal keys keep the order of adding (see CDrawOrder).
  static bool CompareStruct(const CMapDrawable* a, const CMapDrawable* b) {
    return a->m_Priority < b->m_Priority;
  }

  // Set by the HUD's map-layers panel while it shows (EMapLayer bits), 0 otherwise.
  static void SetHiddenLayers(uint32_t layers) { s_HiddenLayers = layers; }
  static uint32_t GetHiddenLayers() { return s_HiddenLayers; }
  static bool IsLayerHidden(uint32_t layer) { return (s_HiddenLayers & layer) != 0; }

 protected:
  static void Changed() { ++s_Changes; }
  // The class whose Update only places the picture (see IsStatic); none by default.
  virtual const std::type_info* StaticClass() const { return nullptr; }

  Vec2f m_MapPosition;
  CGpObject* m_Owner = nullptr;
  uint32_t m_Priority = 0;
  float m_WalkProgress = 0;
  int32_t m_Kind = KIND_OTHER;
  std::optional<SMapCoord> m_Coord;
  bool m_OutOfView = false;

  static inline uint32_t s_HiddenLayers = 0;
  static inline uint64_t s_StaticPriorityChanges = 0;
  static inline uint64_t s_Changes = 0;
};
