/*
 * Answers the quests' questions about the park and carries out the few changes they ask for.
 * Nothing is cached here: the lists of pens, animals and decorations are built anew from the map's
 * objects at every call, and the figures come straight from the park's simulator. The trigger
 * kinds poll these answers to decide when a quest starts and ends. The player and the statistics
 * may be missing, in which case rewards are dropped and figures read as 0.
 */
#include "quests/quest_park.h"

#include <strings.h>

#include "map/zoo_map.h"
#include "objects/gp_animal.h"
#include "objects/gp_decoration.h"
#include "objects/gp_enclosure.h"
#include "shell/game_state_controller.h"
#include "shell/player.h"
#include "sim/logic_rsc.h"
#include "sim/sim_config_rsc.h"
#include "sim/simulator.h"

namespace {

// Compares without regard to case. An object without logic data or without a uid matches nothing.
bool HasUID(const CGpObject& object, const char* uid) {
  const CLogicRsc* logic = object.GetLogic();
  const char* own = logic ? logic->GetUID() : nullptr;
  return own && strcasecmp(own, uid) == 0;
}

// Visits the animals that live in enclosures, reaching them through their pen. The type check
// comes first because it is what makes the static_cast to CGpEnclosure valid; whatever in a pen
// isn't a CGpAnimal is passed over.
template <class F>
void ForEachPenAnimal(const CZooMap& map, F f) {
  for (const CGpObject* object : map.GetObjects()) {
    if (object->GetType() != CGpObject::GP_ENCLOSURE) continue;
    for (const CGpObject* animal : static_cast<const CGpEnclosure*>(object)->GetAnimals())
      if (const CGpAnimal* a = dynamic_cast<const CGpAnimal*>(animal)) f(*a);
  }
}

}  // namespace

uint32_t CQuestPark::GetSimState() const {
  return m_Map.GetParkSimulator().GetState();
}

bool CQuestPark::IsVisitMode() const {
  return m_Map.GetParkMode() != CZooMap::PARK_OWN;
}

// The controller is only peeked at, so the question can be asked when there is none; the answer is
// then no.
bool CQuestPark::IsGameStateCurrent() const {
  const CGameStateController* controller = CGameStateController::Peek();
  return controller && controller->GetCurrentState() != nullptr;
}

bool CQuestPark::IsMapState() const {
  const CGameStateController* controller = CGameStateController::Peek();
  return controller && controller->IsCurrentState("map");
}

uint32_t CQuestPark::GetEditMode() const {
  return m_Map.GetMode();
}

// One entry for each enclosure, in the order of the map's objects. The values are copies, so a
// caller that waits for a change must ask again.
std::vector<SQuestPen> CQuestPark::GetPens() const {
  std::vector<SQuestPen> pens;
  for (const CGpObject* object : m_Map.GetObjects()) {
    if (object->GetType() != CGpObject::GP_ENCLOSURE) continue;
    const CGpEnclosure& pen = *static_cast<const CGpEnclosure*>(object);
    pens.push_back({!pen.GetAnimals().empty(), pen.IsConnectedToRoad(), pen.GetOccupationRate()});
  }
  return pens;
}

std::vector<SQuestAnimal> CQuestPark::GetPenAnimals() const {
  std::vector<SQuestAnimal> animals;
  ForEachPenAnimal(m_Map, [&](const CGpAnimal& a) {
    // The animal's address serves as its id, which lets a trigger recognise the same animal in a
    // later list. It is meant for comparing, as the animal may be gone by then.
    animals.push_back({&a, a.IsHungry(), a.IsSick(), a.IsFrightened(), a.GetEnvSatisfactionRate()});
  });
  return animals;
}

std::vector<SQuestDecoration> CQuestPark::GetDecorations() const {
  std::vector<SQuestDecoration> decorations;
  for (const CGpObject* object : m_Map.GetObjects())
    if (object->GetType() == CGpObject::GP_DECORATION)
      decorations.push_back({object, static_cast<const CGpDecoration*>(object)->GetHealth()});
  return decorations;
}

int CQuestPark::CountObjects(uint32_t gpType) const {
  int count = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const CGpObject* object : m_Map.GetObjects()) count += object->GetType() == gpType;
  return count;
}

// True when the park holds at least one object with that uid. Animals are looked up inside their
// pens, the rest among the map's own objects; a null uid is never found.
bool CQuestPark::HasItem(const char* uid) const {
  if (!uid) return false;
  bool found = false;
  ForEachPenAnimal(m_Map, [&](const CGpAnimal& a) { found |= HasUID(a, uid); });
  for (const CGpObject* object : m_Map.GetObjects()) {
    // Only these types count as items. An object of another type is ignored even if its uid
    // matches.
    switch (object->GetType()) {
      case CGpObject::GP_ENCLOSURE:
      case CGpObject::GP_BUILDING:
      case CGpObject::GP_DECORATION:
      case CGpObject::GP_GUIDE:
      case CGpObject::GP_GUARDIAN:
      case CGpObject::GP_GARDENER:
        found |= HasUID(*object, uid);
        break;
      default:
        break;
    }
  }
  return found;
}

int32_t CQuestPark::GetPopularity() const {
  return m_Map.GetParkSimulator().GetPopularity();
}
int32_t CQuestPark::GetCash() const {
  return m_Map.GetParkSimulator().GetCash();
}
int32_t CQuestPark::GetTicketPrice() const {
  return m_Map.GetParkSimulator().GetTicketPrice();
}
int32_t CQuestPark::GetOptimalTicketPrice() const {
  return m_Map.GetParkSimulator().GetOptimalTicketPrice();
}
uint32_t CQuestPark::GetDay() const {
  return m_Map.GetParkSimulator().GetDay();
}
float CQuestPark::GetTime() const {
  return m_Map.GetParkSimulator().GetTime();
}
float CQuestPark::GetDayDuration() const {
  return m_Map.GetParkSimulator().GetDayDuration();
}
SVisitorSatisfaction CQuestPark::GetSatisfaction() const {
  return m_Map.GetParkSimulator().GetVisitorStatisfaction(true);
}
// Reads 0 without statistics, so a goal above 0 isn't reached then.
int64_t CQuestPark::GetStatistic(int statistic) const {
  return m_Stats ? m_Stats->Get(statistic) : 0;
}
bool CQuestPark::TokenReady() const {
  return m_Map.GetParkSimulator().TokenReady();
}
int32_t CQuestPark::GetRaceTokens() const {
  return m_Map.GetParkSimulator().GetRaceTokens();
}
float CQuestPark::GetPenCrowdedWarning() const {
  return CSimConfigRsc::m_PenCrowdedWarning;
}
float CQuestPark::GetPenWrongWarning() const {
  return CSimConfigRsc::m_PenWrongWarning;
}

// Gives the current day the visitors for the part of it that is left. With a day of 100 s, 25 s
// gone and 40 visitors computed, 0.75 of the day remains and 30 visitors are set.
void CQuestPark::StartVisitorsNow() {
  CSimulator& sim = m_Map.GetParkSimulator();
  const float duration = sim.GetDayDuration();
  // A duration of 0 would divide by zero; the share is then 0 and the day's visitors stay as they
  // are.
  const float left = duration > 0 ? 1.f - sim.GetTime() / duration : 0.f;
  const int visitors = int(float(sim.ComputeNbVisitors()) * left);
  // Past the end of the day the share is negative, and so is the count; the test keeps it from
  // being cast to a huge unsigned number.
  if (visitors > 0) sim.SetDayVisitors(uint32_t(visitors));
}

// Moves the clock forward only. For a share of 0.91 and a day of 100 s, a time of 40 becomes 91,
// while a time of 95 stays, so repeated calls do no harm.
void CQuestPark::HurryDayTo(float share) {
  CSimulator& sim = m_Map.GetParkSimulator();
  const float target = share * sim.GetDayDuration();
  if (sim.GetTime() < target) sim.SetTime(target);
}

void CQuestPark::SetDayDuration(float seconds) {
  m_Map.GetParkSimulator().SetDayDuration(seconds);
}
void CQuestPark::MakeTokenReady() {
  m_Map.GetParkSimulator().SetTokenTime(1);
}
void CQuestPark::TakeRaceToken() {
  m_Map.GetParkSimulator().AddGotchaToken(-1);
}
void CQuestPark::AddIncome(int32_t amount) {
  m_Map.GetParkSimulator().AddIncome(amount, true);
}
// Without a player the points are dropped.
void CQuestPark::AddAP(int32_t amount) {
  if (m_Player) m_Player->AddAP(amount);
}
// Goes through the simulator's hooks, and the amount is dropped when they hold no statistics.
void CQuestPark::AddStatistic(int statistic, int64_t amount) {
  if (ISimStats* stats = m_Map.GetParkSimulator().GetHooks().m_Stats) stats->Add(statistic, amount);
}
void CQuestPark::DeselectObject() {
  m_Map.DeselectObject();
}
