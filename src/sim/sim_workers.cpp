/*
 * Gives an employee type its worker and runs the care rounds. A round looks at one object per
 * frame; when one needs care and the cash covers it, the cost is booked, one unit of the type's
 * shared workload is used and a pause begins. An object that needs nothing starts no pause, so the
 * search goes on in the next frame. The seasonal worker has no timer.
 */
#include "sim/sim_workers.h"

#include <cstring>

#include "objects/gp_decoration.h"
#include "sim/animal_logic_rsc.h"
#include "sim/employee_logic_rsc.h"
#include "sim/simulator.h"

namespace {

constexpr float kWorkingShareOfDay = 0.6f;
constexpr float kShortestPause = 0.16f;
constexpr float kDryWater = 0.1f;
constexpr const char* kSeasonalGuideUid = "employees_santa";

}  // namespace

// A null logic falls to the default case and gets no worker; ResetTimer relies on this, as it
// reads the logic unchecked.
SEmployeeData::SEmployeeData(CSimulator& simulator, CEmployeeLogicRsc* logic) : m_Logic(logic) {
  switch (logic ? logic->GetGpType() : CEmployeeLogicRsc::kNoGpType) {
    case CGpObject::GP_GUARDIAN:
      m_Worker = std::make_unique<CSimGuardian>(simulator, *this);
      break;
    case CGpObject::GP_GARDENER:
      m_Worker = std::make_unique<CSimGardener>(simulator, *this);
      break;
    case CGpObject::GP_GUIDE:
      if (std::strcmp(logic->GetUID(), kSeasonalGuideUid) == 0)
        m_Worker = std::make_unique<CSimSanta>(simulator, *this);
      break;
    default:
      break;
  }
}

SEmployeeData::~SEmployeeData() = default;

template <class Registry>
TSimCareWorker<Registry>::TSimCareWorker(CSimulator& simulator, SEmployeeData& data, Registry& registry)
    : m_Simulator(simulator), m_Data(data), m_Cursor(registry) {
  // The count is still 0 when the worker is made, so the first care needs no wait.
  ResetTimer();
}

template <class Registry>
void TSimCareWorker<Registry>::ResetTimer() {
  const double capacity = double(m_Data.m_Count) * m_Data.m_Logic->GetCapacity();
  // A 300 second day with 2 employees of capacity 15 gives 300 * 0.6 / 30 = 6 seconds.
  const double pause = capacity > 0 ? m_Simulator.GetDayDuration() * kWorkingShareOfDay / capacity : 0.0;
  m_Timer = pause < kShortestPause ? 0.f : float(pause);
}

template <class Registry>
bool TSimCareWorker<Registry>::Tick(float seconds) {
  if (!m_Simulator.IsSimulating() || m_Data.m_Count <= 0 || m_Data.m_WorkloadLeft == 0) return false;
  m_Timer -= seconds;
  return m_Timer <= 0;
}

// The template bodies live in this file, so a worker over another registry needs its own line
// here.
template class TSimCareWorker<AnimalRegistry>;
template class TSimCareWorker<DecorationRegistry>;

CSimGuardian::CSimGuardian(CSimulator& simulator, SEmployeeData& data)
    : TSimCareWorker(simulator, data, simulator.m_Animals) {}

void CSimGuardian::Update(float seconds) {
  if (!Tick(seconds)) return;
  const auto step = m_Cursor.Next();
  ISimCharacters* characters = m_Simulator.GetHooks().m_Characters;
  if (!step.m_Object || !characters || !characters->IsHungry(*step.m_Object)) return;
  const uint32_t cost = step.m_Entry->m_Logic->GetPriceDaily();
  // Compared in 64 bits, as a 32-bit unsigned comparison would read negative cash as a huge sum.
  // Without enough cash the pause still starts and the animal waits for another round.
  if (int64_t(m_Simulator.GetCash()) >= int64_t(cost)) {
    characters->Feed(*step.m_Object);
    --m_Data.m_WorkloadLeft;
    m_Simulator.AddCareCost(cost, ISimStats::kFeedingCosts);
  }
  ResetTimer();
}

CSimGardener::CSimGardener(CSimulator& simulator, SEmployeeData& data)
    : TSimCareWorker(simulator, data, simulator.m_Decorations) {}

void CSimGardener::Update(float seconds) {
  if (!Tick(seconds)) return;
  const auto step = m_Cursor.Next();
  CGpDecoration* plant = step.m_Object;
  // A NaN water level fails the comparison and counts as not dry.
  if (!plant || !(plant->GetWater() < kDryWater)) return;
  const uint32_t cost = step.m_Entry->m_Logic->GetPriceDaily();
  if (int64_t(m_Simulator.GetCash()) >= int64_t(cost)) {
    plant->Water();
    --m_Data.m_WorkloadLeft;
    m_Simulator.AddCareCost(cost, ISimStats::kWateringCosts);
  }
  ResetTimer();
}

void CSimSanta::Update(float /*seconds*/) {
  if (!m_Simulator.IsSimulating() || m_Data.m_Count <= 0 || m_Data.m_WorkloadLeft == 0) return;
  const ISimCatalog* catalog = m_Simulator.GetHooks().m_Catalog;
  ISimCharacters* characters = m_Simulator.GetHooks().m_Characters;
  if (!catalog || !characters || !catalog->IsItemLocked(*m_Data.m_Logic) || m_Data.m_Objects.empty()) return;
  // The index is kept between frames, and the list may have shrunk since.
  if (m_Index >= m_Data.m_Objects.size()) m_Index = 0;
  CGpObject& employee = *m_Data.m_Objects[m_Index];
  if (!characters->IsLeaving(employee)) characters->Fire(employee);
  if (++m_Index >= m_Data.m_Objects.size()) m_Index = 0;
}
