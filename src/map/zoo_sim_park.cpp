/*
 * Passes the simulator's questions and orders on to the map and the characters. It keeps no state
 * of its own, so each answer is what those two hold at that moment. Both are held by reference and
 * must outlive this object.
 */
#include "map/zoo_sim_park.h"

#include "map/iso_map.h"
#include "objects/park_characters.h"

const std::list<CGpObject*>& CZooSimPark::GetObjects() const {
  return m_Map.GetObjects();
}

uint32_t CZooSimPark::CountWalkingVisitors() const {
  return m_Characters.CountWalkingVisitors();
}

// The braces fill the pool's parameter by position, so the six figures must stay in the order that
// parameter expects.
void CZooSimPark::SpawnVisitor(const SVisitorSatisfaction& s) {
  m_Characters.SpawnVisitor(
      {s.m_SaltyFood, s.m_SweetFood, s.m_Animals, s.m_Decorations, s.m_Toilets, s.m_Ticket});
}

bool CZooSimPark::IsHungry(const CGpObject& animal) const {
  return m_Characters.IsHungry(animal);
}

void CZooSimPark::Feed(CGpObject& animal) {
  m_Characters.Feed(animal);
}

float CZooSimPark::GetHealth(const CGpObject& animal) const {
  return m_Characters.GetHealth(animal);
}

float CZooSimPark::GetHappiness(const CGpObject& animal) const {
  return m_Characters.GetHappiness(animal);
}

bool CZooSimPark::IsLeaving(const CGpObject& employee) const {
  return m_Characters.IsLeaving(employee);
}

void CZooSimPark::Fire(CGpObject& employee) {
  m_Characters.Fire(employee);
}
