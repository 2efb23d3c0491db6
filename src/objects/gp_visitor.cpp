/*
 * Runs a visitor as a cycle of idling, walking and watching a pen, driven by Update. The base
 * class updates first; the decisions follow at throttled steps, with m_Timer counting down the
 * watch and the rest. Once m_Leaving is set no more decisions are made until Spawn starts another
 * visit.
 */
#include "objects/gp_visitor.h"

#include <cmath>
#include <iterator>

#include "map/iso_map.h"
#include "objects/character_hooks.h"
#include "objects/gp_road.h"

CGpVisitor::CGpVisitor(CIsoMap* map) : CGpAiObject(map) {
  m_Type = GP_VISITOR;
  m_AllowedTypes = {CGrid::TILE_ROAD};
  m_Behavior = m_LastBehavior = BEHAVIOR_IDLE;
  m_Timer = 0;
}

void CGpVisitor::SetBehavior(Behavior behavior) {
  CGpAiObject::SetBehavior(behavior);
  if (behavior == BEHAVIOR_WORK && m_Hooks && m_CurrentPlace) m_Hooks->SpawnCoins(*m_CurrentPlace);
}

void CGpVisitor::Spawn(const Satisfaction& satisfaction) {
  const float now = CurrentDate();
  const float day = std::floor(now);
  // Date 12.25 is kept as day 12 and fraction 0.25; a negative date counts as day 0.
  m_ArrivalDay = day > 0 ? uint32_t(day) : 0;
  m_ArrivalFraction = now - float(m_ArrivalDay);
  m_Satisfaction = satisfaction;
  m_LastSatisfactionUpdate = now;
  SetBehavior(BEHAVIOR_IDLE);
  // Must be cleared before the Update below, which returns early for a leaving visitor.
  m_Leaving = false;
  m_Timer = 0;
  ResetThrottle();
  Update();
}

bool CGpVisitor::CanLeave() const {
  // Arriving at 12.25, a visitor may leave only after 13.0, not at that exact moment.
  return double(m_ArrivalDay) + m_ArrivalFraction + kVisitLength < double(CurrentDate());
}

void CGpVisitor::SatisfactionUpdate() {
  const float now = CurrentDate();
  if (now - m_LastSatisfactionUpdate <= kSatisfactionPeriod) return;
  m_LastSatisfactionUpdate = now;
  if (m_Hooks) m_Hooks->GetVisitorSatisfaction(m_Satisfaction);
}

void CGpVisitor::Update() {
  CGpAiObject::Update();
  if (!m_CurrentPlace || !m_Map || m_Leaving) return;
  // Tested ahead of the throttle, so reaching the exit is noticed on any update.
  if (CanLeave() && m_CurrentPlace == m_Map->GetSpawnTile(true)) {
    m_Leaving = true;
    return;
  }
  float elapsed = 0;
  if (!DoLowPriorityUpdate(elapsed)) return;
  SatisfactionUpdate();
  m_Timer -= elapsed;

  // An empty path while walking means the stroll has ended.
  if (m_Behavior == BEHAVIOR_WALK && m_Path.empty()) {
    if (FaceRandomNeighbour(CGrid::TILE_FENCE)) {
      SetBehavior(BEHAVIOR_WORK);
      m_Timer = kWatchTime;
    } else {
      SetBehavior(BEHAVIOR_IDLE);
    }
  } else if (m_Behavior == BEHAVIOR_WORK && m_Timer <= 0) {
    SetBehavior(BEHAVIOR_IDLE);
    // This rest holds back the next walk, whereas a visitor that found no fence can choose one in
    // this same step.
    m_Timer = kRestAfterWatch;
  }

  // The road under it is looked up last: that search is the slow part of a decision.
  if (!m_Path.empty() || m_Behavior != BEHAVIOR_IDLE || m_Timer > 0) return;
  const CGpObject* road = RoadUnder();
  // Without a path the visitor stays idle and tries again at its next step.
  if (road) StartWalk(ChooseDestination(*road));
}

const CGridElement* CGpVisitor::ChooseDestination(const CGpObject& road) {
  // On any other road a visitor whose visit is over keeps strolling at random.
  if (CanLeave() && &road == static_cast<const CGpObject*>(m_Map->GetRoad())) {
    const CGridElement* exit = m_Map->GetSpawnTile(true);
    if (exit && road.Collide(exit, false)) return exit;
  }
  // Keeps the upper bound of the draw below from becoming -1.
  if (road.GetTileCount() == 0) return nullptr;
  return road.GetTileAt(size_t(RandomInt(0, int(road.GetTileCount()) - 1)));
}
