#pragma once
// The rules of one kind of building (and of the road): what it earns per customer, how many it
// serves a day and which share of the visitors wants it.
#include <cstdint>

#include "sim/logic_rsc.h"

enum EBuildingType : int32_t {
  BUILDING_ROAD = 0,
  BUILDING_SHOP = 1,
  BUILDING_SALTY = 2,  // salty food stall
  BUILDING_SWEET = 3,  // sweet food stall
  BUILDING_TOILETS = 4,
  BUILDING_HOSPITAL = 5,
  BUILDING_ENTRANCE = 6,
  BUILDING_AD = 7,
  // No "type" given: no rule of the simulation counts it.
  BUILDING_UNTYPED = 9,
};

class CBuildingLogicRsc : public CLogicRsc {
 public:
  // "income", "capacity", "needs", "bonus" and "type" (exact keywords; another word leaves the
  // type as it was), then the common attributes.
  bool ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) override;

  int32_t GetIncome() const { return m_Income; }
  uint32_t GetCapacity() const { return m_Capacity; }
  // Percentage of the day's visitors who want this kind of building.
  uint32_t GetNeeds() const { return m_Needs; }
  uint32_t GetBonus() const { return m_Bonus; }
  EBuildingType GetBuildingType() const { return m_BuildingType; }

 protected:
  ~CBuildingLogicRsc() override = default;

 private:
  int32_t m_Income = 0;
  uint32_t m_Capacity = 0;
  uint32_t m_Needs = 0;
  uint32_t m_Bonus = 0;
  EBuildingType m_BuildingType = BUILDING_UNTYPED;
};
