#pragma once
// The park as its simulator sees it: the map's objects, the walking visitors of the characters'
// pool, and the animals' needs and employees' leaving that the characters keep.
#include <cstdint>
#include <list>

#include "sim/sim_hooks.h"

class CIsoMap;
class CParkCharacters;

class CZooSimPark : public ISimPark, public ISimCharacters {
 public:
  CZooSimPark(CIsoMap& map, CParkCharacters& characters) : m_Map(map), m_Characters(characters) {}

  // ISimPark.
  const std::list<CGpObject*>& GetObjects() const override;
  uint32_t CountWalkingVisitors() const override;
  void SpawnVisitor(const SVisitorSatisfaction& satisfaction) override;

  // ISimCharacters.
  bool IsHungry(const CGpObject& animal) const override;
  void Feed(CGpObject& animal) override;
  float GetHealth(const CGpObject& animal) const override;
  float GetHappiness(const CGpObject& animal) const override;
  bool IsLeaving(const CGpObject& employee) const override;
  void Fire(CGpObject& employee) override;

 private:
  CIsoMap& m_Map;
  CParkCharacters& m_Characters;
};
