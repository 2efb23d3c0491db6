// The simulated day: the frame's clock, the visitors let in over the day, and the day's end with
// its income, costs and popularity.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "map/iso_map.h"
#include "objects/gp_decoration.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_road.h"
#include "shell/player.h"
#include "sim/animal_logic_rsc.h"
#include "sim/building_logic_rsc.h"
#include "sim/employee_logic_rsc.h"
#include "sim/sim_config_rsc.h"
#include "sim/sim_math.h"
#include "sim/simulator.h"

namespace {

// Each running frame advances the clock, runs the employees' workers, refreshes the road
// connections and lets in the visitors due by now, whose tickets are paid into the cash at once.
// When the clock reaches the day's length, NewDay lets in the rest and adds salaries, building
// income and upkeep to the day's sums, which SettleCash then moves into the player's cash.
// Neglected animals and dried plants cost popularity instead. The resulting popularity sets the
// next day's length and number of visitors, so those two steps come after every charge, and the
// sums are cleared only once settled.
struct SDayLength {
  int32_t m_Popularity;  // popularities above this...
  float m_Seconds;       // ...have days this long
};

// The rows must rise by popularity, because UpdateDayDuration stops at the first row above the
// park's. The comparison is strict: 1800 still gives 120 seconds, 1801 gives 140.
constexpr SDayLength kDayLengths[] = {{0, 120.f}, {1800, 140.f}, {2600, 160.f}, {3200, 180.f}};

constexpr double kSickHealth = 0.9;
constexpr double kUnhappy = 0.9;
constexpr double kDryPlantHealth = 0.6;
constexpr int32_t kLowPopularity = 500;
constexpr int kAdvisorActor = 0;

// Uniform in [0, 1), from the C library's 48-bit generator.
float Uniform() {
  return float(double(lrand48()) / 2147483648.0);
}

}  // namespace

void CSimulator::Update(float seconds) {
  // Only starting and running parks get past this line, so a paused or stopped park neither ages
  // nor earns.
  if (m_State != STATE_STARTING && m_State != STATE_RUNNING) return;
  if (m_Hooks.m_Catalog) m_Hooks.m_Catalog->UpdateAvailability();
  if (m_State == STATE_STARTING) {
    UpdateStarting();
    return;
  }
  // A negative or non-finite frame time leaves the clock alone; a NaN added here would make every
  // later comparison with the day's length fail.
  if (std::isfinite(seconds) && seconds > 0) m_Time += seconds;
  for (auto& [key, entry] : m_Employees)
    if (entry.m_Worker) entry.m_Worker->Update(seconds);
  // The connections must be current before visitors arrive, since their satisfaction and the day's
  // building income both read m_Connected.
  RecountConnections();
  VisitorsUpdate();
  if (m_Time >= m_DayDuration) {
    // The time beyond the day's end is dropped and one frame ends at most one day: a frame of 400
    // seconds in a 150 second day still counts as one day.
    m_Time = 0;
    ++m_Day;
    NewDay();
  }
  if (m_Achievements) m_Achievements->Update();
}

void CSimulator::RecountConnections() {
  // The road is reached through the map of the first placed building. Without buildings it stays
  // null with 0 tiles, and there is nothing to count.
  const CGpObject* road = nullptr;
  for (const auto& [key, entry] : m_Buildings) {
    if (entry.m_Objects.empty()) continue;
    const CIsoMap* map = entry.m_Objects.front()->GetMap();
    road = map ? map->GetRoad() : nullptr;
    break;
  }
  const size_t roadTiles = road ? road->GetTileCount() : 0;
  // Asking each building about its road is left for frames where the dirty flag, the road object
  // or its tile count has changed.
  if (!m_ConnectionsDirty && road == m_CountedRoad && roadTiles == m_CountedRoadTiles) return;
  for (auto& [key, entry] : m_Buildings)
    entry.m_Connected = uint32_t(std::count_if(entry.m_Objects.begin(), entry.m_Objects.end(),
                                               [](const CGpObject* b) { return b->IsConnectedToRoad(); }));
  m_ConnectionsDirty = false;
  m_CountedRoad = road;
  m_CountedRoadTiles = roadTiles;
}

void CSimulator::UpdateStarting() {
  ISimHud* hud = m_Hooks.m_Hud;
  // A visited park has no HUD of its own to wait for; nor has a game without one.
  if (m_VisitMode || !hud) {
    m_State = STATE_RUNNING;
    return;
  }
  if (!hud->IsBuilt()) return;
  if (!hud->IsAnnouncementVisible()) hud->ShowNextAnnouncement();
  // Visibility is asked again because the call above may just have opened an announcement. The
  // park starts running only in a frame with no announcement, no actor dialog and the park on
  // screen.
  if (hud->IsAnnouncementVisible() || hud->IsActorDialogOpened()) return;
  if (hud->IsShowingPark()) m_State = STATE_RUNNING;
}

void CSimulator::VisitorsUpdate() {
  const uint32_t expected = m_DayVisitors;
  const uint32_t in = m_VisitorsIn;
  if (in >= expected) return;
  // A long frame or a day cut short lets in at most the day's visitors.
  const uint32_t target = m_DayDuration > 0
                              ? std::min(TruncUnsigned(double(expected) * m_Time / m_DayDuration), expected)
                              : expected;
  // The target follows the clock: of 300 visitors in a 150 second day, 120 are due at 60 seconds.
  // Nothing below runs in a frame where nobody new is due.
  if (target <= in) return;

  const uint32_t arrived = target - in;
  // The product is made in 64 bits and clamped only for the cash, so the statistic receives the
  // full amount.
  const int64_t tickets = int64_t(arrived) * m_TicketPrice;
  AddIncome(ClampMoney(tickets), true);
  AddStat(ISimStats::kTicketIncome, tickets);
  AddStat(ISimStats::kVisitors, arrived);

  const float percent = std::clamp(CSimConfigRsc::m_MoodUpdatePercent, 0.f, 1.f);
  // Mood steps are the difference of two truncated totals, so fractions carry over between frames.
  // At 0.25, going from 100 to 120 visitors gives steps 25 to 29, five mood updates.
  const uint32_t firstStep = TruncUnsigned(double(in) * percent);
  const uint32_t endStep = TruncUnsigned(double(target) * percent);
  for (uint32_t step = firstStep; step < endStep; ++step) AffectMoodOnPopularity();
  m_VisitorsIn = target;

  ISimPark* park = m_Hooks.m_Park;
  if (!park) return;
  const uint32_t walking = park->CountWalkingVisitors();
  const uint32_t crowd = GetMapMaxVisitors();
  // The crowd is at least 3, so the division below is defined. With a crowd of 52 and a 150 second
  // day, the 27th walker appears after 75 seconds; one call spawns at most one.
  if (walking >= crowd) return;
  // The visible crowd grows evenly over the day.
  if (m_Time > float(walking) * m_DayDuration / float(crowd))
    park->SpawnVisitor(GetVisitorStatisfaction(false));
}

void CSimulator::NewDay() {
  // These two parts are rebuilt each day from the present state of animals and plants, while the
  // base and mood parts carry over.
  m_AnimalPopularity = 0;
  m_DecorationPopularity = 0;

  // Visitors still missing at the day's end pay their tickets here but cause no mood updates.
  if (m_VisitorsIn < m_DayVisitors) {
    const uint32_t late = m_DayVisitors - m_VisitorsIn;
    const int64_t tickets = int64_t(late) * m_TicketPrice;
    AddIncome(ClampMoney(tickets), true);
    AddStat(ISimStats::kTicketIncome, tickets);
    AddStat(ISimStats::kVisitors, late);
    m_VisitorsIn = m_DayVisitors;
  }

  PayEmployees();
  ChargeNeglectedAnimals();
  SettleBuildings();
  ChargeDriedPlants();
  SettleCash();

  // An unpopular park recovers faster: a mood of -90 becomes -60 and an animal part of -50 becomes
  // -40. Integer division rounds toward zero, so -1 becomes 0.
  if (GetPopularity() < kLowPopularity) {
    if (m_MoodPopularity < 0) m_MoodPopularity = m_MoodPopularity * 2 / 3;
    if (m_DecorationPopularity < 0) m_DecorationPopularity = m_DecorationPopularity * 2 / 3;
    if (m_AnimalPopularity < 0) m_AnimalPopularity = m_AnimalPopularity * 4 / 5;
  }
  AddStat(ISimStats::kDayPopularity, GetPopularity());
  UpdateDayDuration();
  m_DayVisitors = ComputeNbVisitors();
  m_DayIncome = m_DayExpenses = 0;
  m_VisitorsIn = 0;

  if (ISimHud* hud = GetHud()) hud->OpenDaySummary();
  if (m_Hooks.m_Stats && !m_VisitMode) m_Hooks.m_Stats->DailyReset();
}

void CSimulator::PayEmployees() {
  bool fired = false;
  for (auto& [key, entry] : m_Employees) {
    if (entry.m_Count <= 0) continue;
    const int64_t salaries = int64_t(entry.m_Count) * entry.m_Logic->GetPriceDaily();
    if (salaries != 0) {
      // Who cannot be paid leaves, one a day.
      ISimCharacters* characters = m_Hooks.m_Characters;
      // Each type's salaries are compared with the cash before the day is settled, without the
      // other types' costs. With 100 in cash, three employees at 40 lose their first member, yet
      // the full 120 is still charged. IsLeaving keeps one who is already going from being fired
      // again.
      if (salaries > GetCash() && characters && !entry.m_Objects.empty() &&
          !characters->IsLeaving(*entry.m_Objects.front())) {
        characters->Fire(*entry.m_Objects.front());
        fired = true;
      }
      AddExpenses(ClampMoney(salaries), false);
      AddStat(ISimStats::kSalaryCosts, salaries);
    }
    // The new day's workload is refilled for the whole type: two employees of capacity 50 start
    // with 100.
    entry.m_WorkloadLeft = ClampUnsigned(uint64_t(entry.m_Logic->GetCapacity()) * uint32_t(entry.m_Count));
  }
  if (fired)
    if (ISimHud* hud = GetHud()) hud->OpenAdvisorDialog(kAdvisorActor, "info_employee_left");
}

void CSimulator::ChargeNeglectedAnimals() {
  ISimCharacters* characters = m_Hooks.m_Characters;
  if (!m_Hooks.m_Park || !characters) return;
  int64_t penalty = 0;
  for (const CGpObject* object : m_Hooks.m_Park->GetObjects()) {
    const auto* pen =
        object->GetType() == CGpObject::GP_ENCLOSURE ? dynamic_cast<const CGpEnclosure*>(object) : nullptr;
    if (!pen) continue;
    for (const CGpObject* animal : pen->GetAnimals()) {
      const auto* logic = dynamic_cast<const CAnimalLogicRsc*>(animal->GetLogic());
      if (!logic) continue;
      const double weight = logic->GetPopularity();
      const float health = characters->GetHealth(*animal);
      const float happiness = characters->GetHappiness(*animal);
      // Sickness weighs half as much again as unhappiness. With a weight of 100, health 0.5 costs
      // 60 and happiness 0.5 another 40.
      if (health < kSickHealth) penalty += TruncInt((kSickHealth - health) * weight * 1.5);
      if (happiness < kUnhappy) penalty += TruncInt((kUnhappy - happiness) * weight);
    }
  }
  m_AnimalPopularity = ClampInt32(int64_t(m_AnimalPopularity) - penalty);
}

uint32_t CSimulator::DrawDemand(const SBuildingData& entry) const {
  const float margin = CSimConfigRsc::m_BuildingsNeedsMargin;
  // The spread is centred on 1: a margin of 0.2 gives 0.9 to 1.1. Needs are a percentage of the
  // visitors, so needs of 20 with 300 visitors draw about 54 to 66 customers.
  const float spread = 1.f - margin * 0.5f + Uniform() * margin;
  return TruncUnsigned(float(entry.m_Logic->GetNeeds()) * float(m_DayVisitors) * spread * 0.01f);
}

void CSimulator::SettleBuildings() {
  for (auto& [key, entry] : m_Buildings) {
    if (entry.m_Count <= 0) continue;
    const CBuildingLogicRsc& logic = *entry.m_Logic;
    if (logic.GetIncome() > 0 && logic.GetCapacity() != 0) {
      // Only buildings reached by road serve customers: two of capacity 50 serve at most 100, even
      // when demand is 120. The upkeep below is charged for every building of the type.
      const uint32_t servable = ClampUnsigned(uint64_t(logic.GetCapacity()) * entry.m_Connected);
      entry.m_Customers = std::min(DrawDemand(entry), servable);
      const int64_t income = int64_t(entry.m_Customers) * logic.GetIncome();
      AddIncome(ClampMoney(income), false);
      AddStat(ISimStats::kBuildingIncome, income);
    }
    if (logic.GetPriceDaily() != 0) {
      const int64_t upkeep = int64_t(entry.m_Count) * logic.GetPriceDaily();
      AddExpenses(ClampMoney(upkeep), false);
      AddStat(ISimStats::kUpkeepCosts, upkeep);
    }
  }
}

void CSimulator::ChargeDriedPlants() {
  // Each plant's loss is truncated before it is added: health 0.25 with popularity 30 gives 10.5
  // and costs 10.
  int64_t penalty = 0;
  for (const auto& [key, entry] : m_Decorations)
    for (const CGpDecoration* decoration : entry.m_Objects)
      if (decoration->GetHealth() < kDryPlantHealth)
        penalty +=
            TruncInt((kDryPlantHealth - decoration->GetHealth()) * double(entry.m_Logic->GetPopularity()));
  m_DecorationPopularity = ClampInt32(int64_t(m_DecorationPopularity) - penalty);
}

void CSimulator::SettleCash() {
  if (!TouchesProfile()) return;
  // Income is paid in before the costs are taken, so it helps to cover them: 100 in cash, 50
  // earned and 200 spent ends at 0, the missing 50 being forgiven.
  if (m_DayIncome != 0) {
    if (ISimHud* hud = GetHud()) hud->BlinkCash();
    m_Player->AddCash(m_DayIncome);
  }
  // Costs never take the cash below 0.
  if (m_DayExpenses < m_Player->GetCash())
    m_Player->AddCash(-int64_t(m_DayExpenses));
  else
    m_Player->SetCash(0);
}

void CSimulator::UpdateDayDuration() {
  const int32_t popularity = GetPopularity();
  for (const SDayLength& row : kDayLengths) {
    // The last row strictly below the popularity wins. At popularity 0 no row applies and the day
    // keeps its present length.
    if (row.m_Popularity > popularity) break;
    if (row.m_Popularity < popularity) m_DayDuration = row.m_Seconds;
  }
}
