#pragma once
// The common base of the park's walking things (animals, visitors, employees): the tile it stands
// on, the path still to walk, a behaviour with its timer, the facing direction and the tile types
// its paths may use. Decisions are throttled to about two a second per character, the first one
// put off by the instance id; the character's drawable does the walking (MoveForward).
#include <cstdint>
#include <list>
#include <vector>

#include "map/grid.h"
#include "objects/gp_object.h"
#include "objects/map_object_rsc.h"

class CGpAiObject : public CGpObject {
 public:
  enum Behavior : int32_t {
    BEHAVIOR_WALK = 0,
    BEHAVIOR_SLEEP = 1,
    BEHAVIOR_TAUNT = 2,
    BEHAVIOR_EAT = 3,
    BEHAVIOR_IDLE = 4,
    BEHAVIOR_WORK = 5,  // an employee working, or a visitor watching a pen
  };
  using Orientation = CMapObject::Orientation;
  using Path = std::list<CGridElement*>;
  // Called after every step; the race follows its runners with it.
  using TileChangeCallback = void (*)(void* userData, CGpAiObject& character);

  // Decisions come this often once the first one was taken.
  static constexpr float kDecisionPeriod = 0.5f;
  // The timer a behaviour starts with unless the class draws its own.
  static constexpr float kBehaviorTime = 10.f;

  explicit CGpAiObject(CIsoMap* map);

  // The direction toward the next tile, the last behaviour, and the frame's time summed.
  void Update() override;
  // The base record, then the current tile's x and y ((0, 0) without one).
  void Serialize(Quorvane::CChunkFastParser& parser) const override;
  // The current tile from the stored x and y (null outside the grid), also for inventory records.
  bool Deserialize(Quorvane::CChunkFastParser& parser, bool skipTiles) override;
  // The current tile's (x, y, x, y); (0xFFFFFFFF, 0xFFFFFFFF, 0, 0) without one.
  void GetBounds(uint32_t& minX, uint32_t& minY, uint32_t& maxX, uint32_t& maxY) const override;

  virtual const CGridElement* GetCurrentPlace() const { return m_CurrentPlace; }
  // A walk to the tile along a randomised shortest path of the allowed types; nothing when none.
  virtual void SetDestination(const CGridElement* tile);
  virtual const CGridElement* GetNextPlace() const;
  // The path's first tile becomes the current one, then the tile-change call-back; nothing when
  // the path is empty.
  virtual void MoveForward();
  virtual Behavior GetBehavior() const { return m_Behavior; }
  // The behaviour at the start of this frame's update.
  virtual Behavior GetLastBehavior() const { return m_LastBehavior; }
  // Also forgets the path.
  virtual void SetCurrentPlace(const CGridElement* tile);
  // Also no current tile and no path.
  void Unplace() override;
  // The behaviour, with the timer at 10 s.
  virtual void SetBehavior(Behavior behavior);

  Orientation GetDirection() const { return m_Direction; }
  void SetDirection(Orientation direction) { m_Direction = direction; }
  float GetTimer() const { return m_Timer; }
  void SetTimer(float seconds) { m_Timer = seconds; }
  float GetSpeedFactor() const { return m_SpeedFactor; }
  void SetSpeedFactor(float factor) { m_SpeedFactor = factor; }
  const Path& GetPath() const { return m_Path; }
  void ClearPath() { m_Path.clear(); }
  // True when the tile is still ahead on the path.
  bool IsOnPath(const CGridElement* tile) const;
  const std::vector<CGrid::Type>& GetAllowedTypes() const { return m_AllowedTypes; }
  void SetTileChangeCallback(TileChangeCallback callback, void* userData) {
    m_TileChange = callback;
    m_TileChangeData = userData;
  }
  float GetDecisionThreshold() const { return m_DecisionThreshold; }
  float GetAccumulatedTime() const { return m_AccumulatedTime; }

  // The decision throttle: true, with the time since the last decision, once the threshold is
  // reached; the next threshold absorbs any overshoot. The first decision comes (id mod 8) + 0.1 s
  // after construction or Spawn; later ones every half second.
  bool DoLowPriorityUpdate(float& elapsed);
  // While walking, faces the next tile.
  void UpdateDirection();

 protected:
  // Restarts the throttle as after construction: the first decision (id mod 8) + 0.1 s from now.
  void ResetThrottle();
  // Searches a path to the tile and, when there is one, starts walking it; false otherwise.
  bool StartWalk(const CGridElement* tile);
  // The shared random engine's draws; lo without one.
  static int RandomInt(int lo, int hi);
  static float RandomReal(float lo, float hi);
  // The four-neighbour of the current tile in that direction, or null.
  const CGridElement* Neighbour(Orientation direction) const;
  // Faces a neighbour of the given type drawn uniformly (left, right, up, down); false when none.
  bool FaceRandomNeighbour(CGrid::Type type);
  // The road object under the current tile that contains it; null for none.
  CGpObject* RoadUnder() const;

  float m_DecisionThreshold = 0;
  float m_AccumulatedTime = 0;
  const CGridElement* m_CurrentPlace = nullptr;
  TileChangeCallback m_TileChange = nullptr;
  void* m_TileChangeData = nullptr;
  float m_SpeedFactor = 1.f;
  Path m_Path;
  Orientation m_Direction = CMapObject::ORIENTATION_RIGHT;
  Behavior m_Behavior = BEHAVIOR_SLEEP;
  Behavior m_LastBehavior = BEHAVIOR_SLEEP;
  float m_Timer = kBehaviorTime;
  std::vector<CGrid::Type> m_AllowedTypes;

 private:
  // The current tile's x and y.
  static const Quorvane::TFastRecord<CGpAiObject, bool>& ClassRecord();
};
