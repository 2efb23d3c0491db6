/*
 * Runs an animal's life in its pen. Every frame Update lets the base class do its part and,
 * without a pen, stops there; at the base's throttled decision steps Decide changes the behaviour
 * and UpdateNeeds moves health and happiness by the share of the day that passed. Feed records the
 * meal date that IsHungry compares with today, and Heal lifts the sickness that low health brings
 * on. SetEnclosure keeps the animal's pointer and the pen's list in step, and the needs read
 * crowding, suitability and predators through that pointer.
 */
#include "objects/gp_animal.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/chunk_fast_parser.h"
#include "map/iso_map.h"
#include "map/path_finder.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_park_hooks.h"
#include "objects/gp_record_rows.h"
#include "platform/platform.h"
#include "resources/file_catalog.h"
#include "resources/rsc_manager.h"
#include "sim/animal_logic_rsc.h"
#include "sim/sim_config_rsc.h"

CGpAnimal::CGpAnimal(CIsoMap* map) : CGpAiObject(map) {
  m_Type = GP_ANIMAL;
  m_AllowedTypes = {CGrid::TILE_ENCLOSURE};
  m_Direction = CMapObject::ORIENTATION_FRONT;
  // A new animal counts as just fed, so it gets hungry a day later at the earliest.
  Today(m_FedDay, m_FedFraction);
  // Sleep to idle are the values 1 to 4, so a walk, which needs a path, is not drawn here.
  CGpAnimal::SetBehavior(Behavior(RandomInt(BEHAVIOR_SLEEP, BEHAVIOR_IDLE)));
}

void CGpAnimal::Today(uint32_t& day, float& fraction) const {
  // A negative date has no unsigned day, hence the floor at 0; 12.75 splits into day 12 and 0.75.
  const float now = std::max(CurrentDate(), 0.f);
  const float whole = std::floor(now);
  day = uint32_t(whole);
  fraction = now - whole;
}

const CAnimalLogicRsc* CGpAnimal::GetAnimalLogic() const {
  return dynamic_cast<const CAnimalLogicRsc*>(m_Logic);
}

void CGpAnimal::SetBehavior(Behavior behavior) {
  if (IsLent()) behavior = BEHAVIOR_SLEEP;
  // The base sets 10 s, which a walk keeps; a longer stroll meets a new choice in Decide.
  CGpAiObject::SetBehavior(behavior);
  switch (behavior) {
    case BEHAVIOR_SLEEP:
      m_Timer = RandomReal(2.0f, 5.0f);
      break;
    case BEHAVIOR_TAUNT:
      m_Timer = RandomReal(2.5f, 6.0f);
      break;
    case BEHAVIOR_EAT:
      m_Timer = RandomReal(3.0f, 4.0f);
      break;
    case BEHAVIOR_IDLE:
      m_Timer = RandomReal(1.5f, 3.0f);
      break;
    default:
      break;
  }
}

void CGpAnimal::Update() {
  CGpAiObject::Update();
  if (!m_Enclosure) return;
  if (m_AiOn && m_Behavior == BEHAVIOR_WALK && m_Path.empty()) {
    SetBehavior(Behavior(RandomInt(BEHAVIOR_SLEEP, BEHAVIOR_IDLE)));
    m_Direction = CMapObject::ORIENTATION_FRONT;
  }
  float elapsed = 0;
  if (!DoLowPriorityUpdate(elapsed)) return;
  if (m_AiOn) Decide(elapsed);
  UpdateNeeds(elapsed);
}

void CGpAnimal::Decide(float elapsed) {
  m_Timer -= elapsed;
  if (m_Timer > 0) return;
  int next = RandomInt(0, 4);
  if (next != 0) {
    // Up to three redraws make a repeat rare: with even draws it takes four equal ones, 1 in 256.
    for (int redraw = 0; redraw < 3 && next == m_LastBehavior; ++redraw) next = RandomInt(1, 4);
    m_Path.clear();
    SetBehavior(Behavior(next));
    m_Direction = CMapObject::ORIENTATION_FRONT;
    return;
  }
  // A stroll; when none starts, the choice is made again at the next step.
  const CGridElement* target = m_Enclosure->GetRandomPlace();
  if (target && target != m_CurrentPlace) StartWalk(target);
}

void CGpAnimal::UpdateNeeds(float elapsed) {
  const IGpParkHooks* hooks = GetHooks();
  if (!hooks || !hooks->IsSimulating() || IsLent()) return;
  // A day of no length (a damaged save) would make every share infinite.
  const float dayLength = hooks->GetDayLength();
  if (!(dayLength > 0)) return;
  const float f = elapsed / dayLength;
  const float warning = CSimConfigRsc::m_PenCrowdedWarning;
  const float occupancy = m_Enclosure->GetOccupationRate();
  // Share of the room above the warning level that is taken: a warning of 0.8 and an occupancy of
  // 0.9 give 0.5, while 1.2 gives 2. A warning of 1 or more means no crowding and avoids a
  // division by zero.
  const float crowding = warning < 1.f && occupancy > warning ? (occupancy - warning) / (1.f - warning) : 0.f;
  const float env = GetEnvSatisfactionRate();

  // Rates are per day. A hungry, healthy animal in a suitable, uncrowded pen loses 0.33 - 0.06 =
  // 0.27 a day and falls from 1 to the sick level 0.2 in about three days; a fed one gains 0.12.
  m_Health += IsHungry() ? -0.33f * f : 0.06f * f;
  // Crowding adds health: that is the game's balance, not a slip of sign.
  m_Health += 0.15f * crowding * f + 0.06f * (2.f * env - 1.f) * f;
  if (m_Sick) m_Health -= 0.33f * f;
  m_Health = std::clamp(m_Health, 0.f, 1.f);
  // Sickness sticks: health climbing above the level again does not clear it here.
  if (m_Health <= kSickHealth) m_Sick = true;

  // Worked out anew at each step, not added to the old value: health 0.8, crowding 0.5 and a
  // suitable pen give (0.8 + 1) / 3 = 0.6, and an unsuitable pen gives 0.
  m_Happiness = (m_Health + 2.f * (1.f - std::clamp(crowding, 0.f, 1.f))) / 3.f * env;
  if (IsFrightened()) m_Happiness -= 0.33f * f;
  if (m_Sick) m_Happiness -= 0.15f * f;
  m_Happiness = std::clamp(m_Happiness, 0.f, 1.f);
}

void CGpAnimal::SetEnclosure(CGpEnclosure* enclosure) {
  if (m_Enclosure) m_Enclosure->RemoveAnimal(this);
  m_Enclosure = enclosure;
  if (!enclosure) return;
  if (!m_CurrentPlace || !enclosure->Collide(m_CurrentPlace, false)) {
    if (const CGridElement* place = enclosure->GetRandomPlace()) SetCurrentPlace(place);
  }
  enclosure->AddAnimal(this);
}

void CGpAnimal::AcquireOccupation() {
  if (!m_CurrentPlace) {
    SetEnclosure(nullptr);
    return;
  }
  if (m_CurrentPlace->m_Type != CGrid::TILE_ENCLOSURE || !m_Map) return;
  for (CGpObject* object : m_Map->GetObjects()) {
    if (object->GetType() == GP_ENCLOSURE && object->Collide(m_CurrentPlace, false)) {
      SetEnclosure(static_cast<CGpEnclosure*>(object));
      return;
    }
  }
}

bool CGpAnimal::IsHungry() const {
  if (IsLent()) return false;
  // Strictly more than a day must pass: fed on day 3 at 0.5, it is hungry after 4.5, not at it.
  return double(m_FedDay) + m_FedFraction + 1.0 < double(CurrentDate());
}

bool CGpAnimal::IsFrightened() const {
  if (IsLent() || !m_Enclosure) return false;
  const CAnimalLogicRsc* own = GetAnimalLogic();
  if (own && own->IsPredator()) return false;
  // The list may hold this animal too; that does not matter, as a predator has returned above.
  for (const CGpObject* mate : m_Enclosure->GetAnimals()) {
    const auto* logic = dynamic_cast<const CAnimalLogicRsc*>(mate->GetLogic());
    if (logic && logic->IsPredator()) return true;
  }
  return false;
}

float CGpAnimal::GetEnvSatisfactionRate() const {
  if (!m_Enclosure) return 1.f;
  const CAnimalLogicRsc* logic = GetAnimalLogic();
  return logic ? float(logic->GetPenSuitability(m_Enclosure->GetPenType())) / 100.f : 0.f;
}

float CGpAnimal::GetOccupationRate() const {
  const CAnimalLogicRsc* logic = GetAnimalLogic();
  return logic ? logic->GetSize() : 0.f;
}

void CGpAnimal::Feed() {
  Today(m_FedDay, m_FedFraction);
  m_FedSignal = true;
  SetBehavior(BEHAVIOR_EAT);
}

void CGpAnimal::Heal() {
  m_Sick = false;
  m_HealedSignal = true;
  // Well above the sick level, so the next small loss does not bring the sickness straight back; a
  // health of 0.9 stays 0.9.
  m_Health = std::max(m_Health, kHealedHealth);
}

bool CGpAnimal::TakeFedSignal() {
  const bool signal = m_FedSignal;
  m_FedSignal = false;
  return signal;
}

bool CGpAnimal::TakeHealedSignal() {
  const bool signal = m_HealedSignal;
  m_HealedSignal = false;
  return signal;
}

bool CGpAnimal::PlayRandomSFX() const {
  if (!m_MapObject || m_MapObject->GetFolderKey() == 0) return false;
  const std::vector<CRscManager::CCatalogEntry*> sounds =
      g_RscManager.GetFromType(m_MapObject->GetFolderKey(), "wav", false);
  if (sounds.empty()) return false;
  const CRscManager::CCatalogEntry* sound = sounds[size_t(RandomInt(0, int(sounds.size()) - 1))];
  if (platform::IAudio* audio = platform::P().audio)
    audio->PlayEffect(g_RscManager.GetRscPath((sound->GetFullPath() + ".wav").c_str()), false, 1.f, 0.f, 1.f);
  return true;
}

// (0.1 + 0.7 h) P, written so that exact shares (h = 0.5: 45 of 100) are not truncated a unit low.
int CGpAnimal::GetArgus() const {
  return GetLivingArgus(m_Health);
}

void CGpAnimal::Move(int32_t& dx, int32_t& dy) {
  SetBehavior(BEHAVIOR_IDLE);
  m_Tiles.clear();
  TilesChanged();
  // The tile is lent to m_Tiles for the base Move and read back moved; SetCurrentPlace then drops
  // the path, which belonged to the old spot.
  if (m_CurrentPlace) m_Tiles.push_back(m_CurrentPlace);
  m_CurrentPlace = nullptr;
  CGpObject::Move(dx, dy);
  const CGridElement* moved = m_Tiles.empty() ? nullptr : m_Tiles.front();
  m_Tiles.clear();
  TilesChanged();
  SetCurrentPlace(moved);
}

void CGpAnimal::EndLoan() {
  CGpObject::EndLoan();
  const float length = CSimConfigRsc::m_LoanLength;
  // A negative or huge length from the data must not wrap the day.
  if (std::isfinite(length) && length > 0) m_FedDay += uint32_t(std::min(length, 1e6f));
}

void CGpAnimal::Copy(const CGpObject& source) {
  CGpObject::Copy(source);
  const auto* animal = dynamic_cast<const CGpAnimal*>(&source);
  if (!animal) return;
  m_Health = animal->m_Health;
  m_Happiness = animal->m_Happiness;
  m_Sick = animal->m_Sick;
  m_FedDay = animal->m_FedDay;
  m_FedFraction = animal->m_FedFraction;
  m_FedSignal = animal->m_FedSignal;
  m_HealedSignal = animal->m_HealedSignal;
}

const TGpClassRecord<CGpAnimal>& CGpAnimal::ClassRecord() {
  static const TGpClassRecord<CGpAnimal> record{
      {"health", StoredLevel<CGpAnimal, &CGpAnimal::m_Health, 1>()},
      {"happiness", StoredLevel<CGpAnimal, &CGpAnimal::m_Happiness, 1>()},
      {"sick", &CGpAnimal::m_Sick},
      {"fedday", &CGpAnimal::m_FedDay},
      // An unreadable share of the day of the last meal is its start.
      {"fedfraction", StoredLevel<CGpAnimal, &CGpAnimal::m_FedFraction, 0>()},
  };
  return record;
}

void CGpAnimal::Serialize(Quorvane::CChunkFastParser& parser) const {
  CGpAiObject::Serialize(parser);
  ClassRecord().Write(*this, parser);
}

bool CGpAnimal::Deserialize(Quorvane::CChunkFastParser& parser, bool skipTiles) {
  return CGpAiObject::Deserialize(parser, skipTiles) && ClassRecord().Read(*this, parser, skipTiles);
}
