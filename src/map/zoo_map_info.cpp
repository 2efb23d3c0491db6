// What the object menu shows and does beyond moving and selling: the information panel of each
// kind of object, feeding and healing an animal, and the sounds of the animals and employees.
#include <cstdio>

#include "map/zoo_map.h"
#include "objects/gp_animal.h"
#include "objects/gp_employee.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_park_hooks.h"
#include "objects/gp_visitor.h"
#include "platform/audio.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "sim/sim_config_rsc.h"
#include "sim/simulator.h"

namespace {

// Adds a row the panel draws as a gauge, so callers pass a share from 0 to 1; the inverted flag
// only travels along in the row for the HUD to use.
void Gauge(SZooInfo& info, const char* icon, float value, bool inverted = false) {
  info.m_Rows.push_back({icon, value, true, inverted});
}

void Number(SZooInfo& info, const char* icon, float value) {
  info.m_Rows.push_back({icon, value, false, false});
}

}  // namespace

// Collects everything in a local SZooInfo and hands it over once at the end, so the panel never
// receives a half-filled one.
void CZooMap::ShowObjectInfo(CGpObject& object) {
  if (!m_Hud) return;
  SZooInfo info;
  info.m_Title = object.GetLogicName();
  switch (object.GetType()) {
    case CGpObject::GP_ENCLOSURE:
      Gauge(info, "ui/ingame/ico_occupation", static_cast<CGpEnclosure&>(object).GetOccupationRate(), true);
      if (!object.IsConnectedToRoad()) info.m_Icons.push_back("ui/ingame/ico_road");
      break;
    case CGpObject::GP_ANIMAL: {
      auto& animal = static_cast<CGpAnimal&>(object);
      const uint32_t loan = animal.GetLoanState();
      // A lent animal shows only how far its loan has run, with no health or happiness; a borrowed
      // one shows all three gauges.
      if (loan != CGpObject::LOAN_LENT) {
        Gauge(info, "ui/ingame/ico_health", animal.GetHealth());
        Gauge(info, "ui/ingame/ico_animalhappy", animal.GetHappiness());
      }
      if (loan == CGpObject::LOAN_BORROWED || loan == CGpObject::LOAN_LENT) {
        const float now = GetParkHooks() ? GetParkHooks()->GetCurrentDate() : 0.f;
        const float length = CSimConfigRsc::m_LoanLength;
        // The elapsed share of the loan: start 10, length 4 and now 11 give 0.25. A length of zero
        // shows a full gauge instead of dividing by it.
        Gauge(info, "ui/ingame/ico_lendtime", length > 0 ? (now - animal.GetLoanStart()) / length : 1.f);
      }
      if (animal.IsFrightened()) info.m_Icons.push_back("ui/ingame/ico_animalafraid");
      if (animal.GetEnvSatisfactionRate() <= 0) info.m_Icons.push_back("ui/ingame/ico_wrongpens");
      break;
    }
    case CGpObject::GP_BUILDING: {
      float fill = 0;
      int32_t income = 0, upkeep = 0;
      // Fills the three locals by reference; they start at zero.
      GetParkSimulator().GetBuildingState(object, fill, income, upkeep);
      Gauge(info, "ui/ingame/ico_utilisation", fill, true);
      Number(info, "ui/ingame/ico_income", float(income));
      Number(info, "ui/ingame/ico_cost", float(upkeep));
      if (!object.IsConnectedToRoad()) info.m_Icons.push_back("ui/ingame/ico_road");
      break;
    }
    case CGpObject::GP_GUIDE:
    case CGpObject::GP_GUARDIAN:
    case CGpObject::GP_GARDENER: {
      float load = 0;
      int32_t salary = 0;
      GetParkSimulator().GetEmployeeState(object, load, salary);
      Gauge(info, "ui/ingame/ico_task", load, true);
      Number(info, "ui/ingame/ico_cost", float(salary));
      break;
    }
    case CGpObject::GP_VISITOR: {
      const CGpVisitor::Satisfaction& mood = static_cast<CGpVisitor&>(object).GetSatisfaction();
      // Replaces the logic name set above with one text key shared by all visitors.
      info.m_Title = "visitor";
      Gauge(info, "ui/ingame/ico_burger", mood.m_SaltyFood);
      Gauge(info, "ui/ingame/ico_icecream", mood.m_SweetFood);
      Gauge(info, "ui/ingame/ico_animals", mood.m_Animals);
      Gauge(info, "ui/ingame/ico_plants", mood.m_Decorations);
      Gauge(info, "ui/ingame/ico_wc", mood.m_Toilets);
      Gauge(info, "ui/ingame/ico_price", mood.m_Ticket);
      break;
    }
    default:
      // Leaves before ShowInfoPanel, so a type without a case, such as a road, opens no panel.
      return;
  }
  m_Hud->ShowInfoPanel(info);
}

// Feeds or heals for cash. With a daily price of 40 a meal costs 40 and healing 120.
void CZooMap::CareForAnimal(CGpObject& object, bool heal) {
  if (object.GetType() != CGpObject::GP_ANIMAL || !object.GetLogic()) return;
  // Healing costs three days of the animal's keep, a meal one.
  const int32_t price = int32_t(object.GetLogic()->GetPriceDaily()) * (heal ? 3 : 1);
  // Payment comes first: a refusal has taken nothing, so the animal, the statistics and the open
  // menu all stay as they are.
  if (!GetSimulator().AddExpenses(price)) return;
  AddStat(IZooStats::kAnimals, price);
  auto& animal = static_cast<CGpAnimal&>(object);
  if (heal)
    animal.Heal();
  else
    animal.Feed();
  Blink(IZooHud::BLINK_CASH);
  if (m_Hud) m_Hud->HideObjectMenu();
  DeselectObject();
}

// Employees use only their own sounds, while an animal can fall back on the park's list in
// m_Sounds.
void CZooMap::PlayCharacterSound(CGpObject& character) {
  if (!m_Hud || !m_Hud->AreSoundsOn()) return;
  if (auto* employee = dynamic_cast<CGpEmployee*>(&character)) {
    employee->PlayRandomSFX();
    return;
  }
  auto* animal = dynamic_cast<CGpAnimal*>(&character);
  // The order matters: the animal tries its own sound first, and only when that reports false is
  // the park's list used. The empty check keeps the index below valid, as size - 1 would be -1.
  if (!animal || animal->PlayRandomSFX() || m_Sounds.empty()) return;
  // An animal without sounds of its own makes one of the park's.
  platform::SharedRandom* random = platform::P().random;
  // With four sounds the range asked for is 0 to 3; without a random source the first sound is
  // taken.
  const int pick = random ? random->Int(0, int(m_Sounds.size()) - 1) : 0;
  if (platform::IAudio* audio = platform::P().audio)
    audio->PlayEffect(m_Sounds[size_t(pick)], false, 1.f, 0.f, 1.f);
}
