// Objects entering and leaving the park: the registries, the counts, and the popularity that the
// variety of species, buildings and decorations gives.
#include <algorithm>
#include <cstring>

#include "objects/gp_decoration.h"
#include "objects/gp_object.h"
#include "sim/animal_logic_rsc.h"
#include "sim/building_logic_rsc.h"
#include "sim/employee_logic_rsc.h"
#include "sim/sim_config_rsc.h"
#include "sim/sim_math.h"
#include "sim/simulator.h"

namespace {

// AddObject and RemoveObject pass each object by its type to a matching pair of methods, which
// keep one registry entry per folder key with a count and the placed objects. An entry is created
// on first arrival and stays, at count 0, when its last object leaves. Going from 0 to 1 object
// adds a kind and from 1 to 0 removes one; from the second kind on, such a change also moves
// popularity. Changes to animals, decorations or employees reset the workers concerned. While a
// park loads, arriving objects are counted but kinds and bonuses are left alone.
constexpr const char* kEntranceUid = "buildings_entrance";
// This limits the species bonus and the species loss; buildings and decorations have no such
// limit.
constexpr int32_t kMaxSpeciesBonus = 200;

template <class Object>
void Erase(std::vector<Object*>& objects, const CGpObject& object) {
  // An object that is not listed changes nothing. Erasing keeps the order of the rest, so the
  // front stays the earliest added, the one PayEmployees would fire.
  auto found = std::find(objects.begin(), objects.end(), &object);
  if (found != objects.end()) objects.erase(found);
}

void Decrement(int32_t& count) {
  if (count > 0) --count;
}
void Decrement(uint32_t& count) {
  // An unsigned count taken below 0 would wrap to over four billion.
  if (count > 0) --count;
}

// The entry of the object's type, made on its first arrival; null when the object has no logic
// of the registry's kind (then it cannot be keyed or counted).
template <class Logic, class Registry>
typename Registry::mapped_type* FindOrCreate(Registry& registry, const CGpObject& object) {
  // Objects are grouped by their logic's folder key, so all objects sharing a key share one count
  // and one kind.
  auto* logic = dynamic_cast<Logic*>(object.GetLogic());
  if (!logic) return nullptr;
  auto found = registry.find(logic->GetFolderKey());
  if (found == registry.end()) found = registry.emplace(logic->GetFolderKey(), logic).first;
  return &found->second;
}

template <class Registry>
typename Registry::mapped_type* Find(Registry& registry, const CGpObject& object) {
  // Unlike FindOrCreate, a removal never creates an entry: an object without logic or of an
  // unknown key gives null, and the callers then do nothing.
  if (!object.GetLogic()) return nullptr;
  auto found = registry.find(object.GetLogic()->GetFolderKey());
  return found == registry.end() ? nullptr : &found->second;
}

bool IsEntrance(const CGpObject& building) {
  // The entrance is recognised by its logic's name, since its object type is that of any other
  // building.
  return std::strcmp(building.GetLogicName(), kEntranceUid) == 0;
}

}  // namespace

void CSimulator::ApplyVarietyChange(int32_t amount) {
  // The popularity changes even when there is no HUD to show it. A change of 0 is shown as a gain.
  AddPopularity(amount);
  if (ISimHud* hud = GetHud())
    hud->ShowBonus(amount, amount >= 0 ? ISimHud::BONUS_GAIN : ISimHud::BONUS_LOSS);
}

void CSimulator::ResetWorkers(int32_t gpType) {
  for (auto& [key, entry] : m_Employees)
    if (entry.m_Worker && entry.m_Logic->GetGpType() == gpType) entry.m_Worker->Reset();
}

void CSimulator::AddAnimal(CGpObject& animal) {
  SAnimalData* entry = FindOrCreate<CAnimalLogicRsc>(m_Animals, animal);
  if (!entry) return;
  ++m_AnimalCount;
  ++entry->m_Count;
  entry->m_Objects.push_back(&animal);
  m_AnimalSizeSum += entry->m_Logic->GetSize();
  // During loading the species count must not grow, as it would be counted on top of the stored
  // one and pay its bonus again.
  if (entry->m_Count == 1 && m_State != STATE_LOADING) {
    ++m_SpeciesCount;
    if (m_SpeciesCount >= 2) {
      const int64_t bonus = int64_t(m_SpeciesCount) * TruncInt(CSimConfigRsc::m_AnimalsVarietyCoeff);
      // With a coefficient of 10, the third species brings 30, while a 25th would bring 250 and is
      // held to 200.
      ApplyVarietyChange(int32_t(std::clamp<int64_t>(bonus, -kMaxSpeciesBonus, kMaxSpeciesBonus)));
    }
  }
  ResetWorkers(CGpObject::GP_GUARDIAN);
}

void CSimulator::RemoveAnimal(CGpObject& animal) {
  SAnimalData* entry = Find(m_Animals, animal);
  if (!entry) return;
  // A type already at 0 (an animal removed twice) loses its species only once.
  const bool counted = entry->m_Count > 0;
  Decrement(m_AnimalCount);
  Decrement(entry->m_Count);
  Erase(entry->m_Objects, animal);
  // The loss uses the species count before it drops, mirroring the gain: going from three species
  // to two at a coefficient of 10 costs the 30 that the third had brought.
  if (counted && entry->m_Count == 0 && m_SpeciesCount != 0) {
    if (m_SpeciesCount > 1) {
      const int32_t loss = TruncInt(double(m_SpeciesCount) * CSimConfigRsc::m_AnimalsVarietyCoeff);
      ApplyVarietyChange(-std::min(loss, kMaxSpeciesBonus));
    }
    --m_SpeciesCount;
  }
  // Repeated float additions and subtractions can leave a small remainder, so the sum is kept from
  // going negative.
  m_AnimalSizeSum = std::max(0.f, m_AnimalSizeSum - entry->m_Logic->GetSize());
  ResetWorkers(CGpObject::GP_GUARDIAN);
}

void CSimulator::AddBuilding(CGpObject& building) {
  if (IsEntrance(building)) return;
  SBuildingData* entry = FindOrCreate<CBuildingLogicRsc>(m_Buildings, building);
  if (!entry) return;
  ++entry->m_Count;
  entry->m_Objects.push_back(&building);
  // The flag makes the next running frame recount every entry. The increment below only keeps the
  // figure usable until then.
  m_ConnectionsDirty = true;
  if (building.IsConnectedToRoad()) ++entry->m_Connected;
  if (entry->m_Count == 1 && m_State != STATE_LOADING) {
    ++m_BuildingKinds;
    // The first kind brings nothing. With a coefficient of 2.5 the fourth brings 10, for the new
    // number of kinds and not just for the one added.
    if (m_BuildingKinds >= 2)
      ApplyVarietyChange(TruncInt(float(m_BuildingKinds) * CSimConfigRsc::m_BuildingsVarietyCoeff));
  }
}

void CSimulator::RemoveBuilding(CGpObject& building) {
  SBuildingData* entry = Find(m_Buildings, building);
  // A building removed twice stops here, before any count or popularity is touched.
  if (!entry || entry->m_Count == 0) return;
  --entry->m_Count;
  // The building may not have been connected at all, so this figure is provisional and the dirty
  // flag has it counted again.
  Decrement(entry->m_Connected);
  Erase(entry->m_Objects, building);
  m_ConnectionsDirty = true;
  if (entry->m_Count == 0 && m_BuildingKinds != 0) {
    if (m_BuildingKinds > 1)
      ApplyVarietyChange(-TruncInt(double(m_BuildingKinds) * CSimConfigRsc::m_BuildingsVarietyCoeff));
    --m_BuildingKinds;
  }
}

void CSimulator::AddDecoration(CGpDecoration& decoration) {
  // The registry is keyed on the base logic class, so a decoration with any kind of logic is
  // accepted.
  SDecorationData* entry = FindOrCreate<CLogicRsc>(m_Decorations, decoration);
  if (!entry) return;
  ++entry->m_Count;
  entry->m_Objects.push_back(&decoration);
  if (entry->m_Count == 1 && m_State != STATE_LOADING) {
    ++m_DecorationKinds;
    if (m_DecorationKinds >= 2)
      ApplyVarietyChange(TruncInt(float(m_DecorationKinds) * CSimConfigRsc::m_DecosVarietyCoeff));
  }
  // The total is also kept during loading, unlike the number of kinds, and saturates instead of
  // overflowing.
  m_DecorationCount = ClampInt32(int64_t(m_DecorationCount) + 1);
  ResetWorkers(CGpObject::GP_GARDENER);
}

void CSimulator::RemoveDecoration(CGpDecoration& decoration) {
  SDecorationData* entry = Find(m_Decorations, decoration);
  if (!entry) return;
  Decrement(m_DecorationCount);
  if (entry->m_Count != 0) {
    --entry->m_Count;
    Erase(entry->m_Objects, decoration);
    if (entry->m_Count == 0 && m_DecorationKinds != 0) {
      // As with species, the loss is taken from the number of kinds before the decrement, and
      // losing the last kind costs nothing.
      if (m_DecorationKinds > 1)
        ApplyVarietyChange(-TruncInt(double(m_DecorationKinds) * CSimConfigRsc::m_DecosVarietyCoeff));
      --m_DecorationKinds;
    }
  }
  ResetWorkers(CGpObject::GP_GARDENER);
}

void CSimulator::AddEmployee(CGpObject& employee) {
  auto* logic = dynamic_cast<CEmployeeLogicRsc*>(employee.GetLogic());
  if (!logic) return;
  auto found = m_Employees.find(logic->GetFolderKey());
  // The entry needs both the simulator and the logic to be constructed, so it is built in place
  // from two argument tuples, which FindOrCreate cannot do.
  if (found == m_Employees.end())
    found = m_Employees
                .emplace(std::piecewise_construct, std::forward_as_tuple(logic->GetFolderKey()),
                         std::forward_as_tuple(*this, logic))
                .first;
  SEmployeeData& entry = found->second;
  // A new employee brings a full day's capacity at once: 30 left plus a capacity of 50 gives 80,
  // without waiting for the next day's refill.
  entry.m_WorkloadLeft = ClampUnsigned(uint64_t(entry.m_WorkloadLeft) + logic->GetCapacity());
  ++entry.m_Count;
  entry.m_Objects.push_back(&employee);
  if (entry.m_Worker) entry.m_Worker->Reset();
}

void CSimulator::RemoveEmployee(CGpObject& employee) {
  SEmployeeData* entry = Find(m_Employees, employee);
  if (!entry) return;
  Decrement(entry->m_Count);
  const uint32_t capacity = entry->m_Logic->GetCapacity();
  // The leaver takes a full capacity along, whatever was already worked: 80 left with a capacity
  // of 50 becomes 30, and 30 left becomes 0 instead of wrapping.
  entry->m_WorkloadLeft = entry->m_WorkloadLeft > capacity ? entry->m_WorkloadLeft - capacity : 0;
  Erase(entry->m_Objects, employee);
  if (entry->m_Worker) entry->m_Worker->Reset();
}

void CSimulator::AddObject(CGpObject& object) {
  switch (object.GetType()) {
    case CGpObject::GP_ANIMAL:
      AddAnimal(object);
      break;
    case CGpObject::GP_BUILDING:
      AddBuilding(object);
      break;
    case CGpObject::GP_DECORATION:
      // The cast guards the typed call: an object that reports itself as a decoration without
      // being a CGpDecoration is ignored.
      if (auto* decoration = dynamic_cast<CGpDecoration*>(&object)) AddDecoration(*decoration);
      break;
    case CGpObject::GP_GUIDE:
    case CGpObject::GP_GUARDIAN:
    case CGpObject::GP_GARDENER:
      AddEmployee(object);
      break;
    default:
      break;
  }
}

void CSimulator::RemoveObject(CGpObject& object) {
  // The cases must match those of AddObject, or a type counted on arrival would never be taken off
  // again.
  switch (object.GetType()) {
    case CGpObject::GP_ANIMAL:
      RemoveAnimal(object);
      break;
    case CGpObject::GP_BUILDING:
      RemoveBuilding(object);
      break;
    case CGpObject::GP_DECORATION:
      if (auto* decoration = dynamic_cast<CGpDecoration*>(&object)) RemoveDecoration(*decoration);
      break;
    case CGpObject::GP_GUIDE:
    case CGpObject::GP_GUARDIAN:
    case CGpObject::GP_GARDENER:
      RemoveEmployee(object);
      break;
    default:
      break;
  }
}
