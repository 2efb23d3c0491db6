// The simulator's figures: how many visitors come, the ticket price they find fair, how satisfied
// they are, how their mood moves the popularity, and what a building or an employee is doing.
#include <algorithm>
#include <cmath>

#include "objects/gp_object.h"
#include "sim/building_logic_rsc.h"
#include "sim/employee_logic_rsc.h"
#include "sim/sim_config_rsc.h"
#include "sim/sim_math.h"
#include "sim/simulator.h"

namespace {

// These figures form a loop: popularity gives the day's visitors and the fair ticket price, these
// and the registries give the visitors' satisfaction, and satisfaction moves the mood, which is
// itself part of popularity. AffectMoodOnPopularity is the one method here that changes the
// simulator; the others only compute from its state. The building and employee figures read the
// registries by the object's folder key and report zeros for a type the park does not hold.
constexpr uint32_t kFlagNoDecorationsMissed = 0x200;
constexpr uint32_t kFlagNoToiletsMissed = 0x400;
constexpr uint32_t kFlagNoSweetMissed = 0x800;
constexpr uint32_t kFlagNoSaltyMissed = 0x1000;
constexpr uint32_t kMapVisitorsAtFullCrowd = 350;
constexpr uint32_t kMinMapVisitors = 3;
constexpr uint32_t kMinDayVisitors = 3;

// A row gives base plus slope times a square root of the popularity. Rows must rise by m_Last, as
// RowFor takes the first that fits.
struct SCurve {
  int32_t m_Last;  // popularity up to which this row holds
  float m_Base;
  float m_Slope;
};

constexpr SCurve kVisitorCurve[] = {
    {6999, 40.f, 4.2f}, {9999, 55.f, 4.0f}, {12999, 155.f, 3.0f}, {15999, 210.f, 2.5f}, {29999, 400.f, 1.0f},
};

constexpr SCurve kTicketCurve[] = {
    {2999, 1.f, 2.5f}, {5999, 1.f, 2.3f}, {9999, 3.f, 2.0f}, {13999, 6.f, 1.7f}, {29999, 12.f, 1.2f},
};

const SCurve& RowFor(const SCurve (&curve)[5], int32_t popularity) {
  // The limit belongs to its row: in the visitor curve 6999 uses the first row and 7000 the
  // second. Values past the table use the last row.
  for (const SCurve& row : curve)
    if (popularity <= row.m_Last) return row;
  return curve[4];
}

// Below min the need is not felt; above 1 it is met.
float Clamped(float satisfaction, float dayVisitors, float need) {
  // With a need of 30, a satisfaction of 0.4 counts as 1 while the day has 20 visitors, and as 0.4
  // once it has 40.
  return (dayVisitors < need || satisfaction > 1.f) ? 1.f : satisfaction;
}

// A satisfaction below min costs popularity by its weight; a full one gives a tenth of the weight
// back (nothing with the usual whole weights).
int64_t MoodTerm(float satisfaction, float min, float weight) {
  // With a minimum of 0.5 and a weight of 10, a satisfaction of 0.25 costs 7, truncated from 7.5.
  // From the minimum up to 0.99 nothing changes.
  if (satisfaction < min) return TruncInt((satisfaction - 1.f) * weight);
  if (satisfaction > 0.99f) return TruncInt(weight) / 10;
  return 0;
}

}  // namespace

uint32_t CSimulator::ComputeNbVisitors() const {
  // A park without animals draws nobody; with even one animal the clamp at the end grants at least
  // 3 visitors.
  if (m_AnimalCount == 0) return 0;
  const int32_t popularity = GetPopularity();
  const float p = float(popularity);
  uint32_t visitors;
  if (popularity < 4000) {
    // GetPopularity is never negative, so the cast cannot wrap and the square roots below are
    // defined. A popularity of 2400 gives 200 visitors.
    visitors = uint32_t(popularity) / 12;
  } else if (popularity <= 29999) {
    // The slope itself grows with popularity: 4900 gives 40 + 70 * (4.2 + 0.49), truncated to 368
    // visitors.
    const SCurve& row = RowFor(kVisitorCurve, popularity);
    visitors = TruncUnsigned(row.m_Base + std::sqrt(p) * (row.m_Slope + p / 10000.f));
  } else {
    visitors = TruncUnsigned(710.f + std::sqrt(p) * p / 14000.f);
  }
  return std::clamp(visitors, kMinDayVisitors, kMaxDayVisitors);
}

uint32_t CSimulator::GetMapMaxVisitors() const {
  // Leaving early for large days also keeps the product below from overflowing. Under 350 visitors
  // the crowd is proportional: 175 give 26, and 10 give 1, raised to 3.
  if (m_DayVisitors >= kMapVisitorsAtFullCrowd) return kMaxMapVisitors;
  return std::max(m_DayVisitors * kMaxMapVisitors / kMapVisitorsAtFullCrowd, kMinMapVisitors);
}

int32_t CSimulator::GetOptimalTicketPrice() const {
  const int32_t popularity = GetPopularity();
  // Far up the scale the price rises by 1 for every 30000 points: 30000 gives 32, 60000 gives 33.
  // Below that the curve decides: 2500 gives 1 + 5 * 2.5, truncated to 13.
  if (popularity >= 30000) return popularity / 30000 + 31;
  const SCurve& row = RowFor(kTicketCurve, popularity);
  return TruncInt(row.m_Base + std::sqrt(float(popularity) / 100.f) * row.m_Slope);
}

SVisitorSatisfaction CSimulator::GetVisitorStatisfaction(bool ignoreQuestFlags) const {
  SVisitorSatisfaction s;
  const float visitors = float(m_DayVisitors);

  // Free entry pleases fully and must be split off, as the price is the divisor below. Squaring
  // makes overpricing hurt quickly: twice the fair price leaves 0.25.
  if (m_TicketPrice == 0) {
    s.m_Ticket = 1.f;
  } else {
    const float ratio = float(GetOptimalTicketPrice()) / float(m_TicketPrice);
    s.m_Ticket = std::min(ratio * ratio, 1.f);
  }

  if (m_AnimalCount != 0 && m_DayVisitors != 0)
    s.m_Animals = std::min(m_AnimalSizeSum * 0.5f * CSimConfigRsc::m_AnimalsVisitorCoeff / visitors, 1.f);

  for (const auto& [key, entry] : m_Buildings) {
    const CBuildingLogicRsc& logic = *entry.m_Logic;
    // Providers without a road connection, capacity or needs contribute nothing.
    if (entry.m_Connected == 0 || logic.GetCapacity() == 0 || logic.GetNeeds() == 0) continue;
    // With no visitors today a provider meets the whole need.
    const float wanted = float(logic.GetNeeds()) * visitors / 100.f;
    // Needs are a percentage of the visitors: 20 with 300 visitors means 60 places wanted, so two
    // connected buildings of capacity 15 add 0.5. Entries of the same building type add up and may
    // pass 1 until Clamped cuts them back.
    const float met = wanted > 0 ? float(double(entry.m_Connected) * logic.GetCapacity()) / wanted : 1.f;
    switch (logic.GetBuildingType()) {
      case BUILDING_SALTY:
        s.m_SaltyFood += met;
        break;
      case BUILDING_SWEET:
        s.m_SweetFood += met;
        break;
      case BUILDING_TOILETS:
        s.m_Toilets += met;
        break;
      default:
        break;
    }
  }

  // Without visitors there is nothing to divide by, so a single decoration is enough for full
  // satisfaction.
  if (m_DayVisitors == 0)
    s.m_Decorations = m_DecorationCount > 0 ? 1.f : 0.f;
  else
    s.m_Decorations = Clamped(float(m_DecorationCount) * CSimConfigRsc::m_DecosVisitorCoeff / visitors,
                              visitors, CSimConfigRsc::m_MoodDecorationNeed);

  // The quest flags override the sums before the last clamping, which leaves a 1 as it is.
  if (!ignoreQuestFlags) {
    const uint32_t flags = GetQuestFlags();
    if (flags & kFlagNoDecorationsMissed) s.m_Decorations = 1.f;
    if (flags & kFlagNoToiletsMissed) s.m_Toilets = 1.f;
    if (flags & kFlagNoSweetMissed) s.m_SweetFood = 1.f;
    if (flags & kFlagNoSaltyMissed) s.m_SaltyFood = 1.f;
  }

  s.m_Toilets = Clamped(s.m_Toilets, visitors, CSimConfigRsc::m_MoodToiletsNeed);
  s.m_SaltyFood = Clamped(s.m_SaltyFood, visitors, CSimConfigRsc::m_MoodSaltyNeed);
  s.m_SweetFood = Clamped(s.m_SweetFood, visitors, CSimConfigRsc::m_MoodSweetNeed);
  return s;
}

void CSimulator::AffectMoodOnPopularity() {
  const SVisitorSatisfaction s = GetVisitorStatisfaction(false);
  int64_t mood = m_MoodPopularity;
  if (m_AnimalCount != 0) {
    // Every mood step adds the gap to the fair price: with 13 fair, charging 10 adds 3 and
    // charging 15 takes 2.
    mood += int64_t(GetOptimalTicketPrice()) - m_TicketPrice;
    // Satisfied animal and decoration needs only repair a mood that is negative at that point of
    // the sum, so the order of the terms matters. The three MoodTerm calls below give their gain
    // back whatever the sign.
    const float animalsWeight = CSimConfigRsc::m_MoodAnimalsPopularity;
    if (s.m_Animals < 0.99f)
      mood += TruncInt((s.m_Animals - 1.f) * animalsWeight);
    else if (mood < 0)
      mood += TruncInt(animalsWeight) / 10;
    const float decorationsWeight = CSimConfigRsc::m_MoodDecorationPopularity;
    if (s.m_Decorations < CSimConfigRsc::m_MoodDecorationMin)
      mood += TruncInt((s.m_Decorations - 1.f) * decorationsWeight);
    else if (s.m_Decorations > 0.99f && mood < 0)
      mood += TruncInt(decorationsWeight) / 10;
    mood += MoodTerm(s.m_Toilets, CSimConfigRsc::m_MoodToiletsMin, CSimConfigRsc::m_MoodToiletsPopularity);
    mood += MoodTerm(s.m_SaltyFood, CSimConfigRsc::m_MoodSaltyMin, CSimConfigRsc::m_MoodSaltyPopularity);
    mood += MoodTerm(s.m_SweetFood, CSimConfigRsc::m_MoodSweetMin, CSimConfigRsc::m_MoodSweetPopularity);
  }
  // The mood can lift popularity only in proportion to the base: a base of 1000 and a limit of 0.5
  // cap it at 500. The cap applies even without animals.
  const int64_t cap = TruncInt(double(m_BasePopularity) * CSimConfigRsc::m_MoodPopularityLimit);
  m_MoodPopularity = ClampInt32(std::min(mood, cap));
}

void CSimulator::GetBuildingState(const CGpObject& building, float& fill, int32_t& income,
                                  int32_t& upkeep) const {
  fill = 0;
  income = upkeep = 0;
  if (!building.GetLogic()) return;
  auto found = m_Buildings.find(building.GetLogic()->GetFolderKey());
  if (found == m_Buildings.end() || found->second.m_Count == 0) return;
  const SBuildingData& entry = found->second;
  const CBuildingLogicRsc& logic = *entry.m_Logic;
  if (entry.m_Connected != 0) {
    const double capacity = double(entry.m_Connected) * logic.GetCapacity();
    // Customers are those of the last settled day. With 30 customers and two connected buildings
    // of capacity 25 the fill is 0.6, and at an income of 4 each building shows 60.
    fill = capacity > 0 ? float(entry.m_Customers / capacity) : 0.f;
    income = ClampInt32(int64_t(entry.m_Customers) * logic.GetIncome() / int64_t(entry.m_Connected));
  }
  upkeep = ClampMoney(logic.GetPriceDaily());
}

void CSimulator::GetEmployeeState(const CGpObject& employee, float& load, int32_t& salary) const {
  load = 0;
  salary = 0;
  if (!employee.GetLogic()) return;
  auto found = m_Employees.find(employee.GetLogic()->GetFolderKey());
  if (found == m_Employees.end() || found->second.m_Count == 0) return;
  const SEmployeeData& entry = found->second;
  salary = ClampMoney(entry.m_Logic->GetPriceDaily());
  const double capacity = double(entry.m_Count) * entry.m_Logic->GetCapacity();
  // Without capacity the load stays 0, but the salary has already been reported.
  if (!(capacity > 0)) return;
  double share;
  switch (entry.m_Logic->GetGpType()) {
    case CGpObject::GP_GUARDIAN:
      share = m_AnimalCount / capacity;
      break;
    case CGpObject::GP_GARDENER:
      share = std::max(m_DecorationCount, 0) / capacity;
      break;
    case CGpObject::GP_GUIDE:
      share = m_DayVisitors / capacity;
      break;
    default:
      // Other types are measured by the work done today: 20 left of a capacity of 100 gives 0.8.
      // The clamp below keeps an overloaded type at 1.
      share = 1.0 - entry.m_WorkloadLeft / capacity;
      break;
  }
  load = float(std::clamp(share, 0.0, 1.0));
}
