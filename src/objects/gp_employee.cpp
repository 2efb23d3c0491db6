/*
 * Drives an employee through idle, walk and work. An idle one picks a random tile of the road
 * under it, walks there, and on arrival works if a neighbour has its work type. Fire sends it to
 * the spawn tile instead.
 */
#include "objects/gp_employee.h"

#include <cstdlib>
#include <iterator>

#include "map/iso_map.h"

CGpEmployee::CGpEmployee(CIsoMap* map, GpType type, CGrid::Type workType)
    : CGpAiObject(map), m_WorkType(workType) {
  m_Type = type;
  m_AllowedTypes = {CGrid::TILE_ROAD};
  m_Behavior = m_LastBehavior = BEHAVIOR_IDLE;
}

CGpEmployee* CGpEmployee::Create(CIsoMap* map, int32_t gpType) {
  switch (gpType) {
    case GP_GUIDE:
      return new CGpGuide(map);
    case GP_GUARDIAN:
      return new CGpGuardian(map);
    case GP_GARDENER:
      return new CGpGardener(map);
    default:
      return nullptr;
  }
}

void CGpEmployee::Update() {
  CGpAiObject::Update();
  if (!m_CurrentPlace) return;
  float elapsed = 0;
  if (!DoLowPriorityUpdate(elapsed)) return;
  m_Timer -= elapsed;

  if (m_Behavior == BEHAVIOR_WALK && m_Path.empty()) {
    if (FaceRandomNeighbour(m_WorkType)) {
      SetBehavior(BEHAVIOR_WORK);
      m_Timer = kWorkTime;
    } else {
      SetBehavior(BEHAVIOR_IDLE);
    }
  } else if (m_Behavior == BEHAVIOR_WORK && m_Timer <= 0) {
    // The timer has run out, so the next walk can be chosen in this same update.
    SetBehavior(BEHAVIOR_IDLE);
  }

  // The road under it is looked up last: that search is the slow part of a decision.
  if (!m_Path.empty() || m_Behavior != BEHAVIOR_IDLE || m_Timer > 0) return;
  const CGpObject* road = RoadUnder();
  if (!road) return;
  const CGridElement* target = road->GetTileAt(size_t(RandomInt(0, int(road->GetTileCount()) - 1)));
  // No way there: another try in 1 to 3 seconds.
  if (!StartWalk(target)) m_Timer = 1.f + 2.f * float(double(lrand48()) / 2147483648.0);
}

void CGpEmployee::Fire() {
  if (m_Fired) return;
  // Set before the map check, so a second call does nothing even without a map.
  m_Fired = true;
  if (!m_Map) return;
  // Free land is open for this one walk only; the pop below restores the road-only list.
  m_AllowedTypes.push_back(CGrid::TILE_FREE);
  StartWalk(m_Map->GetSpawnTile(false));
  m_AllowedTypes.pop_back();
}
