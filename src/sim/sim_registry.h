#pragma once
// The simulator's registries: per object type (keyed by the catalogue id of its logic resource),
// how many of it the park holds and which placed objects they are. An entry is made when the first
// object of its type arrives and stays, with count 0, after the last one leaves. Every entry has
// its logic resource: a type whose logic is missing never gets one.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CAnimalLogicRsc;
class CBuildingLogicRsc;
class CEmployeeLogicRsc;
class CGpDecoration;
class CGpObject;
class CLogicRsc;
class CSimulator;

struct SAnimalData {
  explicit SAnimalData(CAnimalLogicRsc* logic) : m_Logic(logic) {}
  CAnimalLogicRsc* m_Logic;
  int32_t m_Count = 0;
  std::vector<CGpObject*> m_Objects;
};

struct SDecorationData {
  explicit SDecorationData(CLogicRsc* logic) : m_Logic(logic) {}
  CLogicRsc* m_Logic;
  int32_t m_Count = 0;
  std::vector<CGpDecoration*> m_Objects;
};

struct SBuildingData {
  explicit SBuildingData(CBuildingLogicRsc* logic) : m_Logic(logic) {}
  CBuildingLogicRsc* m_Logic;
  int32_t m_Count = 0;
  // Served per day by all the buildings of the type.
  uint32_t m_Customers = 0;
  // Buildings of the type reachable by road.
  uint32_t m_Connected = 0;
  std::vector<CGpObject*> m_Objects;
};

// The work one kind of employee does over the park, run every frame.
class ISimEmployee {
 public:
  virtual ~ISimEmployee() = default;
  virtual void Update(float seconds) = 0;
  // Starts its walk over the park again.
  virtual void Reset() = 0;
};

struct SEmployeeData {
  // Makes the worker the logic's kind of employee has: guardians feed, gardeners water, the
  // seasonal guide leaves when its season ends; the others have none.
  SEmployeeData(CSimulator& simulator, CEmployeeLogicRsc* logic);
  SEmployeeData(const SEmployeeData&) = delete;
  SEmployeeData& operator=(const SEmployeeData&) = delete;
  ~SEmployeeData();

  CEmployeeLogicRsc* m_Logic;
  int32_t m_Count = 0;
  // Care actions the employees of the type may still make today.
  uint32_t m_WorkloadLeft = 0;
  std::unique_ptr<ISimEmployee> m_Worker;
  std::vector<CGpObject*> m_Objects;
};

using AnimalRegistry = std::map<uint32_t, SAnimalData>;
using DecorationRegistry = std::map<uint32_t, SDecorationData>;
using BuildingRegistry = std::map<uint32_t, SBuildingData>;
using EmployeeRegistry = std::map<uint32_t, SEmployeeData>;
