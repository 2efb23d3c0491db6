#pragma once
// The park's economy and crowd: the day clock, the visitors that come and pay, what buildings earn
// and what upkeep and salaries cost, the popularity in four parts, the visitors' satisfaction, the
// employees' work and the free race token. The park map tells it of every object that enters or
// leaves the park.
//
// States: 0 idle, 1 loading, 2 ready, 3 starting, 4 running, 5 stopped, 6 paused.
//
// Money never wraps: cash and the day's sums saturate at 2^31 - 1 and never go below 0, and
// negative amounts are refused. A visited park's simulator never touches the player's profile,
// the statistics or the HUD.
#include <cstdint>
#include <memory>
#include <span>
#include <variant>

#include "map/zoo_map_hooks.h"
#include "objects/gp_park_hooks.h"
#include "sim/sim_hooks.h"
#include "sim/sim_registry.h"
#include "sim/visitor_satisfaction.h"

class CGpDecoration;
class CPlayer;
class CSimConfigRsc;

namespace Quorvane {
class CSave;
class CTaggedDescription;
}  // namespace Quorvane

class CSimulator : public IZooSimulator, public IGpParkHooks {
 public:
  enum EState : uint32_t {
    STATE_IDLE = 0,
    STATE_LOADING = 1,
    STATE_READY = 2,
    STATE_STARTING = 3,
    STATE_RUNNING = 4,
    STATE_STOPPED = 5,
    STATE_PAUSED = 6,
  };

  static constexpr uint32_t kSaveVersion = 3;
  static constexpr int32_t kDefaultTicketPrice = 3;
  static constexpr float kDefaultDayDuration = 150.f;
  // A stored day length outside this range is damaged.
  static constexpr float kMinDayDuration = 20.f;
  static constexpr float kMaxDayDuration = 10000.f;
  // Seconds of wall-clock time between two free race tokens.
  static constexpr double kTokenPeriod = 39600.0;
  static constexpr uint32_t kMaxMapVisitors = 52;
  // Far above any popularity's crowd; keeps a damaged save from letting in billions.
  static constexpr uint32_t kMaxDayVisitors = 1000000;
  // No park holds more objects than the largest grid has tiles.
  static constexpr uint32_t kMaxObjects = 255u * 255u;
  static constexpr int32_t kMaxLandExtensions = 255;

  // One named figure of the "SIM" chunk and the field it holds; writing and reading walk the same
  // table, in this order.
  struct SRecordField {
    const char* m_Key;
    std::variant<int32_t CSimulator::*, uint32_t CSimulator::*, float CSimulator::*> m_Field;
  };
  static std::span<const SRecordField> GetSaveRecord();
  // The "SIM" chunk for the save tools: the figures by key and kind, and the nested registries.
  static const Quorvane::CTaggedDescription& SaveDescription();

  // The simulation constants, loaded once by LoadConfig.
  static CSimConfigRsc* Config;
  // The resource "simulator" of the folder "config", on the first call only.
  static void LoadConfig();
  static void ReleaseConfig();

  // The profile the park's money goes to (may be null: nothing to pay with).
  explicit CSimulator(CPlayer* player);
  CSimulator(const CSimulator&) = delete;
  CSimulator& operator=(const CSimulator&) = delete;
  ~CSimulator() override;

  void SetHooks(const SSimHooks& hooks) { m_Hooks = hooks; }
  const SSimHooks& GetHooks() const { return m_Hooks; }

  // Lifecycle.
  // Reset, the achievements made when missing and started anew, ready; the player's own park.
  void NewGame();
  // Every registry entry and figure back to a new park's; idle. The achievements stay.
  void Reset();
  void Start();
  void Stop();
  // Nested: the park runs again once every Lock has had its Unlock.
  void Lock() override;
  void Unlock() override;
  // Once per frame, by the frame's game time.
  void Update();
  // A frame of that many seconds.
  void Update(float seconds);

  // Objects entering and leaving the park. The entrance is never counted.
  void AddAnimal(CGpObject& animal);
  void RemoveAnimal(CGpObject& animal);
  void AddBuilding(CGpObject& building);
  void RemoveBuilding(CGpObject& building);
  void AddDecoration(CGpDecoration& decoration);
  void RemoveDecoration(CGpDecoration& decoration);
  void AddEmployee(CGpObject& employee);
  void RemoveEmployee(CGpObject& employee);
  // By the object's type; enclosures and roads are not counted.
  void AddObject(CGpObject& object) override;
  void RemoveObject(CGpObject& object) override;

  // Money. Direct: the cash at once; otherwise the day's sums, settled at the day's end. A direct
  // expense larger than the cash is refused (false); negative amounts are refused.
  void AddIncome(int32_t amount, bool direct);
  bool AddExpenses(int32_t amount, bool direct);
  void AddIncome(int32_t amount) override { AddIncome(amount, true); }
  bool AddExpenses(int32_t amount) override { return AddExpenses(amount, true); }
  int32_t GetCash() const override;
  int32_t GetStrongCurrency() const override;
  bool SpendStrongCurrency(int32_t amount) override;

  // Popularity: base + animal + decoration + mood, never reported below 0.
  void AddPopularity(int32_t delta) override;
  int32_t GetPopularity() const;
  void IncTicketPrice(int32_t delta) override;

  // Figures.
  int32_t GetOptimalTicketPrice() const;
  uint32_t ComputeNbVisitors() const;
  uint32_t GetMapMaxVisitors() const;
  SVisitorSatisfaction GetVisitorStatisfaction(bool ignoreQuestFlags) const;
  // The building type's share of its capacity used, income per building and upkeep; all 0 when
  // the park holds none of the type.
  void GetBuildingState(const CGpObject& building, float& fill, int32_t& income, int32_t& upkeep) const;
  // How busy the employees of the type are (0..1) and the salary of one.
  void GetEmployeeState(const CGpObject& employee, float& load, int32_t& salary) const;

  // Race tokens.
  void AddGotchaToken(int32_t delta);
  bool TokenReady() const;
  // Seconds until the next free token; 0 when none was ever given.
  float GetNextTokenTime() const;
  void ReleaseToken();
  // The token reminder was tapped: the token, then the race page.
  static void OnTokenNotifClick(void* simulator, void* data);

  // Saving: the "SIM" chunk, then the achievements' own.
  void Serialize(Quorvane::CSave* save);
  // False, nothing changed, without a "SIM" chunk. A visited park (visit) keeps its registries as
  // saved and loads no achievements.
  bool Deserialize(Quorvane::CSave* save, bool visit);
  // The registries again from the park's objects, keeping the stored kinds and species.
  void Synchronize();

  // What placed objects ask of the running park.
  float GetCurrentDate() const override;
  bool IsSimulating() const override { return m_State == STATE_STARTING || m_State == STATE_RUNNING; }
  float GetDayLength() const override { return m_DayDuration; }
  uint32_t GetQuestFlags() const override;

  // The care an employee gives: counted in the day's expenses and in a statistic.
  void AddCareCost(uint32_t cost, int statistic);

  uint32_t GetState() const { return m_State; }
  int32_t GetLockCount() const { return m_LockCount; }
  bool IsVisitMode() const { return m_VisitMode; }
  uint32_t GetDay() const { return m_Day; }
  float GetTime() const { return m_Time; }
  // The time of the day, held within it; the day's visitors and wages follow at the next update.
  void SetTime(float seconds);
  int32_t GetDayIncome() const { return m_DayIncome; }
  int32_t GetDayExpenses() const { return m_DayExpenses; }
  int32_t GetBasePopularity() const { return m_BasePopularity; }
  int32_t GetAnimalPopularity() const { return m_AnimalPopularity; }
  int32_t GetDecorationPopularity() const { return m_DecorationPopularity; }
  int32_t GetMoodPopularity() const { return m_MoodPopularity; }
  int32_t GetTicketPrice() const override { return m_TicketPrice; }
  float GetDayDuration() const { return m_DayDuration; }
  // Within the accepted range; other values are ignored.
  void SetDayDuration(float seconds);
  uint32_t GetDayVisitors() const { return m_DayVisitors; }
  void SetDayVisitors(uint32_t visitors);
  uint32_t GetVisitorsIn() const { return m_VisitorsIn; }
  uint32_t GetAnimalCount() const { return m_AnimalCount; }
  float GetAnimalSizeSum() const { return m_AnimalSizeSum; }
  uint32_t GetSpeciesCount() const { return m_SpeciesCount; }
  int32_t GetLandExtensions() const { return m_LandExtensions; }
  void AddLandExtension();
  uint32_t GetBuildingKinds() const { return m_BuildingKinds; }
  int32_t GetDecorationCount() const { return m_DecorationCount; }
  uint32_t GetDecorationKinds() const { return m_DecorationKinds; }
  int32_t GetRaceTokens() const { return m_RaceTokens; }
  uint32_t GetTokenTime() const { return m_TokenTime; }
  void SetTokenTime(uint32_t time) { m_TokenTime = time; }
  const AnimalRegistry& GetAnimals() const { return m_Animals; }
  const BuildingRegistry& GetBuildings() const { return m_Buildings; }
  const DecorationRegistry& GetDecorations() const { return m_Decorations; }
  const EmployeeRegistry& GetEmployees() const { return m_Employees; }
  ISimAchievements* GetAchievements() const { return m_Achievements.get(); }

 private:
  // The workers walk the registries they care for.
  friend class CSimGuardian;
  friend class CSimGardener;

  // Statistics and the HUD, never for a visited park.
  void AddStat(int statistic, int64_t amount);
  ISimHud* GetHud() const;

  // The day: visitors let in over it, its end.
  void VisitorsUpdate();
  void AffectMoodOnPopularity();
  void NewDay();
  void PayEmployees();
  void ChargeNeglectedAnimals();
  void SettleBuildings();
  void ChargeDriedPlants();
  void SettleCash();
  void UpdateDayDuration();
  // Starting: waits for the HUD and its announcements.
  void UpdateStarting();
  // The buildings reachable by road, counted again only when they may have changed: a building
  // joined or left, the park started again after an edit, or the road changed.
  void RecountConnections();

  // A variety bonus or loss, applied and shown.
  void ApplyVarietyChange(int32_t amount);
  void ResetWorkers(int32_t gpType);
  // Customers the buildings of the entry serve today, by the day's demand and a random spread.
  uint32_t DrawDemand(const SBuildingData& entry) const;
  bool TouchesProfile() const { return m_Player && !m_VisitMode; }
  void CreateAchievements();
  // Damaged or edited figures brought back into their ranges.
  void SanitizeLoaded();

  CPlayer* m_Player;
  SSimHooks m_Hooks;
  bool m_VisitMode = false;

  uint32_t m_State = STATE_IDLE;
  int32_t m_LockCount = 0;
  uint32_t m_Day = 0;
  float m_Time = 0;
  int32_t m_DayIncome = 0;
  int32_t m_DayExpenses = 0;
  int32_t m_BasePopularity = 0;
  int32_t m_AnimalPopularity = 0;
  int32_t m_DecorationPopularity = 0;
  int32_t m_MoodPopularity = 0;
  int32_t m_TicketPrice = kDefaultTicketPrice;
  float m_DayDuration = kDefaultDayDuration;
  uint32_t m_DayVisitors = 0;
  uint32_t m_VisitorsIn = 0;
  uint32_t m_AnimalCount = 0;
  float m_AnimalSizeSum = 0;
  uint32_t m_SpeciesCount = 0;
  int32_t m_LandExtensions = 0;
  AnimalRegistry m_Animals;
  BuildingRegistry m_Buildings;
  uint32_t m_BuildingKinds = 0;
  int32_t m_DecorationCount = 0;
  uint32_t m_DecorationKinds = 0;
  DecorationRegistry m_Decorations;
  EmployeeRegistry m_Employees;
  int32_t m_RaceTokens = 0;
  uint32_t m_TokenTime = 0;
  std::unique_ptr<ISimAchievements> m_Achievements;

  bool m_ConnectionsDirty = true;
  const CGpObject* m_CountedRoad = nullptr;
  size_t m_CountedRoadTiles = 0;
};
