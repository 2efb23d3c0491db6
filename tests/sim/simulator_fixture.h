/*
 * Builds a small park in memory for each test and records what the simulator does to its
 * surroundings. Resource texts go into a fake package, are loaded through the resource manager,
 * and a CSimulator is joined to the fakes by SSimHooks. Helpers put objects on the map or in the
 * pen and, unless told otherwise, also count them in the simulator. Tests then pass time with
 * Update and read the fakes' open fields, which double as inputs such as hunger, health or quest
 * flags. A new game has to come before the objects, so StartRunning belongs at the start of a
 * test.
 */
#pragma once
// A park simulator on the fake engine with a small data set (three species, food stalls, toilets,
// the entrance, two plants, four employees and one without capacity), a 20 x 20 map whose road runs
// along row 0, and recording stand-ins for the parts the simulator calls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "map/iso_map.h"
#include "map/map_frames.h"
#include "objects/gp_building.h"
#include "objects/gp_decoration.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_road.h"
#include "objects/map_object_resources.h"
#include "resources/rsc_manager.h"
#include "shell/player.h"
#include "sim/logic_resources.h"
#include "sim/logic_rsc.h"
#include "sim/sim_config_rsc.h"
#include "sim/simulator.h"
#include "support/fake_platform.h"
#include "ui/screen.h"
#include "ui/ui_handler.h"

namespace sim_test {

// Group and entry name form the folder of the file, so "animals" and "lion" lead to
// animals/lion/logic.anl. A new item needs an entry here and a matching Write in SetUp.
constexpr const char* kCatalog = R"({
  "animals": {
    "lion": { "files": [ {"file": "logic", "type": "anl"} ] },
    "zebra": { "files": [ {"file": "logic", "type": "anl"} ] },
    "panda": { "files": [ {"file": "logic", "type": "anl"} ] } },
  "buildings": {
    "hamburger": { "files": [ {"file": "logic", "type": "bld"} ] },
    "icecream": { "files": [ {"file": "logic", "type": "bld"} ] },
    "toilets": { "files": [ {"file": "logic", "type": "bld"} ] },
    "entrance": { "files": [ {"file": "logic", "type": "bld"} ] } },
  "decorations": {
    "palm": { "files": [ {"file": "logic", "type": "dec"} ] },
    "flower": { "files": [ {"file": "logic", "type": "dec"} ] } },
  "employees": {
    "guardian": { "files": [ {"file": "logic", "type": "emp"} ] },
    "gardener": { "files": [ {"file": "logic", "type": "emp"} ] },
    "guide": { "files": [ {"file": "logic", "type": "emp"} ] },
    "santa": { "files": [ {"file": "logic", "type": "emp"} ] },
    "intern": { "files": [ {"file": "logic", "type": "emp"} ] } },
  "roads": {
    "road": { "files": [ {"file": "logic", "type": "bld"} ] } },
  "config": { "files": [ {"file": "simulator", "type": "itx"} ] }
})";

// An animal or an employee: the characters' own classes live elsewhere.
class CTestCharacter : public CGpObject {
 public:
  // The caller names the type because this one class stands in for animals and employees alike.
  CTestCharacter(CIsoMap* map, GpType type, const char* uid) : CGpObject(map) {
    m_Type = type;
    LoadResources(uid);
  }
};

// Declaring one End hides the base class's other overloads, so the using line brings them back
// beside the silenced one.
class CTestMap : public CIsoMap {
 public:
  using CIsoMap::End;
  void End(const char*) override {}
};

// Lists the real map's objects but only counts visitors. The count grows with each spawn and does
// not fall by itself; a test may set it to make the map look full.
struct SFakePark : ISimPark {
  explicit SFakePark(CIsoMap& map) : m_Map(map) {}
  const std::list<CGpObject*>& GetObjects() const override { return m_Map.GetObjects(); }
  uint32_t CountWalkingVisitors() const override { return m_Walking; }
  void SpawnVisitor(const SVisitorSatisfaction& satisfaction) override {
    ++m_Walking;
    m_Spawned.push_back(satisfaction);
  }
  CIsoMap& m_Map;
  uint32_t m_Walking = 0;
  std::vector<SVisitorSatisfaction> m_Spawned;
};

// Characters are told apart by address, and one without an entry is fed, healthy, happy and
// staying. A test enters only what differs from that.
struct SFakeCharacters : ISimCharacters {
  // Only the presence of the key counts: an entry set to false would still mean hungry.
  bool IsHungry(const CGpObject& animal) const override { return m_Hungry.count(&animal) != 0; }
  // Removing the entry keeps the animal from being fed again until a test makes it hungry once
  // more; m_Fed keeps the order of the meals.
  void Feed(CGpObject& animal) override {
    m_Hungry.erase(&animal);
    m_Fed.push_back(&animal);
  }
  float GetHealth(const CGpObject& animal) const override {
    auto found = m_Health.find(&animal);
    return found == m_Health.end() ? 1.f : found->second;
  }
  float GetHappiness(const CGpObject& animal) const override {
    auto found = m_Happiness.find(&animal);
    return found == m_Happiness.end() ? 1.f : found->second;
  }
  bool IsLeaving(const CGpObject& employee) const override { return m_Leaving.count(&employee) != 0; }
  // Only marks the employee as leaving; the object itself stays on the map.
  void Fire(CGpObject& employee) override { m_Leaving[&employee] = true; }

  std::map<const CGpObject*, bool> m_Hungry, m_Leaving;
  std::map<const CGpObject*, float> m_Health, m_Happiness;
  std::vector<const CGpObject*> m_Fed;
};

// m_Day holds the running sums of the present day. DailyReset files them as a new element of
// m_Days, so the size of that list is the number of days closed.
struct SFakeStats : ISimStats {
  void Add(int statistic, int64_t amount) override { m_Day[statistic] += amount; }
  void DailyReset() override {
    m_Days.push_back(m_Day);
    m_Day.clear();
  }
  std::map<int, int64_t> m_Day;
  std::vector<std::map<int, int64_t>> m_Days;
};

struct SFakeHud : ISimHud {
  bool IsBuilt() const override { return m_Built; }
  bool IsAnnouncementVisible() const override { return m_AnnouncementVisible; }
  // The announcement stays visible until a test clears the flag, as nothing here closes it.
  void ShowNextAnnouncement() override {
    if (m_Announcements == 0) return;
    --m_Announcements;
    m_AnnouncementVisible = true;
  }
  bool IsActorDialogOpened() const override { return m_DialogOpen; }
  bool IsShowingPark() const override { return m_ShowingPark; }
  void BlinkCash() override { ++m_CashBlinks; }
  void ShowBonus(int32_t amount, EBonus type) override { m_Bonuses.push_back({amount, type}); }
  // Joins both arguments into one string, so a check can compare a whole call, as in
  // "0:info_employee_left".
  void OpenAdvisorDialog(int actor, const char* textKey) override {
    m_Advisor.push_back(std::to_string(actor) + ":" + textKey);
  }
  void OpenDaySummary() override { ++m_DaySummaries; }
  void OpenPage(int page) override { m_Pages.push_back(page); }

  // By default the HUD is built, shows the park and has nothing open over it.
  bool m_Built = true, m_AnnouncementVisible = false, m_DialogOpen = false, m_ShowingPark = true;
  int m_Announcements = 0, m_CashBlinks = 0, m_DaySummaries = 0;
  std::vector<std::pair<int32_t, EBonus>> m_Bonuses;
  std::vector<std::string> m_Advisor;
  std::vector<int> m_Pages;
};

struct SFakeCatalog : ISimCatalog {
  void UpdateAvailability() override { ++m_Updates; }
  bool IsItemLocked(const CLogicRsc& /*logic*/) const override { return m_Locked; }
  int m_Updates = 0;
  // One switch for all items; it cannot lock a single one.
  bool m_Locked = false;
};

struct SFakeQuests : ISimQuests {
  uint32_t GetQuestFlags() const override { return m_Flags; }
  uint32_t m_Flags = 0;
};

struct SFakeAchievements : ISimAchievements {
  void NewGame() override { ++m_NewGames; }
  void Update() override { ++m_Updates; }
  void Serialize(Quorvane::CSave& /*save*/) override { ++m_Saves; }
  void Deserialize(Quorvane::CSave& /*save*/) override { ++m_Loads; }
  int m_NewGames = 0, m_Updates = 0, m_Saves = 0, m_Loads = 0;
};

struct SFakeNotifications : ISimNotifications {
  void ScheduleGatchaToken(double seconds) override { m_Scheduled.push_back(seconds); }
  std::vector<double> m_Scheduled;
};

class SimulatorFixture : public ::testing::Test {
 protected:
  static constexpr int kSide = 20;

  // The order matters: classes are registered and every package file is written before the manager
  // loads them, the configuration is read after that, and the map's objects come once their
  // resources exist.
  void SetUp() override {
    map_test::StartMapScreen(m_Fake);
    // A fatal assertion inside a helper leaves only that helper, so SetUp has to check for it and
    // stop by itself.
    if (HasFatalFailure()) return;
    RegisterMapObjectResources();
    RegisterLogicResources();
    Write(
        "animals/lion", "anl",
        "CAnimalLogicRsc { uid animals_lion priceweak 500 pricedaily 5 popularity 100 size 2 pen savanna }");
    Write(
        "animals/zebra", "anl",
        "CAnimalLogicRsc { uid animals_zebra priceweak 300 pricedaily 3 popularity 50 size 1 pen savanna }");
    // Has no pricedaily, so tests that add up the cash can use the panda without a meal in the
    // sum.
    Write("animals/panda", "anl", "CAnimalLogicRsc { uid animals_panda priceweak 800 popularity 80 size 3 }");
    // The expected figures rest on these values: 40 % of the visitors want salty food, one stall
    // serves 50, and each customer pays 4.
    Write("buildings/hamburger", "bld",
          "CBuildingLogicRsc { uid buildings_hamburger priceweak 200 pricedaily 10 income 4 capacity 50 "
          "needs 40 type salty }");
    Write("buildings/icecream", "bld",
          "CBuildingLogicRsc { uid buildings_icecream priceweak 200 pricedaily 8 income 3 capacity 40 "
          "needs 30 type sweet }");
    Write("buildings/toilets", "bld",
          "CBuildingLogicRsc { uid buildings_toilets priceweak 100 pricedaily 6 capacity 100 needs 50 "
          "type toilets }");
    Write("buildings/entrance", "bld", "CBuildingLogicRsc { uid buildings_entrance type entrance }");
    Write("decorations/palm", "dec",
          "CLogicRsc { uid decorations_palm priceweak 10 pricedaily 1 popularity 20 alive 1 }");
    Write("decorations/flower", "dec", "CLogicRsc { uid decorations_flower priceweak 5 popularity 10 }");
    Write("employees/guardian", "emp",
          "CEmployeeLogicRsc { uid employees_guardian pricedaily 20 gptype guardian capacity 10 }");
    Write("employees/gardener", "emp",
          "CEmployeeLogicRsc { uid employees_gardener pricedaily 15 gptype gardener capacity 20 }");
    Write("employees/guide", "emp",
          "CEmployeeLogicRsc { uid employees_guide pricedaily 25 gptype guide capacity 100 }");
    // Without pricedaily there is no salary, so an empty cash cannot be the reason this one
    // leaves.
    Write("employees/santa", "emp", "CEmployeeLogicRsc { uid employees_santa gptype guide capacity 100 }");
    Write("employees/intern", "emp", "CEmployeeLogicRsc { uid employees_intern pricedaily 25 gptype guide }");
    Write("roads/road", "bld", "CBuildingLogicRsc { uid roads_road priceweak 2 type road }");
    // Gives only a name and no figures, so values the tests expect, such as a first day of 150
    // seconds, do not come from this text.
    m_Fake.WritePackageFile("notc/480/config/simulator.itx", "CSimConfigRsc { name simulator }");
    m_Fake.WritePackageFile("catalog.dat", kCatalog);
    g_RscManager.Initialize(480, "notc");
    g_RscManager.Preload(nullptr, true);
    CSimulator::LoadConfig();

    m_Map.Initialize();
    m_Map.GetGrid().Initialize(kSide, kSide);
    // The road covers all 20 tiles of row 0, so a building at y = 1 touches it and one at y = 8
    // does not.
    auto* road = new CGpRoad(&m_Map);
    road->LoadResources("roads_road");
    for (int x = 0; x < kSide; ++x) road->AddGridElement(m_Map.GetGrid().GetElementAt(x, 0));
    m_Map.AddObject(road);
    m_Map.SetRoad(road);
    // The pen takes the 25 tiles from (10, 10) to (14, 14), clear of the road and of the spots the
    // tests build on.
    m_Pen = new CGpEnclosure(&m_Map);
    for (int x = 10; x < 15; ++x)
      for (int y = 10; y < 15; ++y) m_Pen->AddGridElement(m_Map.GetGrid().GetElementAt(x, y));
    m_Map.AddObject(m_Pen);

    m_Player.SetCash(10000);
    m_Player.SetAP(50);
    SSimHooks hooks;
    hooks.m_Park = &m_Park;
    hooks.m_Characters = &m_Characters;
    hooks.m_Stats = &m_Stats;
    hooks.m_Hud = &m_Hud;
    hooks.m_Catalog = &m_Catalog;
    hooks.m_Quests = &m_Quests;
    hooks.m_Notifications = &m_Notifications;
    // The user pointer carries the address of m_Achievements, so the fixture learns which object
    // was made. The cast has to match the type of that member exactly, since void* hides a
    // mismatch. The fixture does not delete the object.
    hooks.m_MakeAchievements = [](void* user) -> ISimAchievements* {
      auto* made = new SFakeAchievements;
      *static_cast<SFakeAchievements**>(user) = made;
      return made;
    };
    hooks.m_AchievementsUser = &m_Achievements;
    m_Sim.SetHooks(hooks);
    // The same seed for each test makes numbers drawn from the drand48 family repeat from run to
    // run.
    srand48(7);
  }

  // GoogleTest also calls this after a fatal failure in SetUp, so it may meet a fixture that is
  // only partly set up. The simulator lets go first, then the map with its objects, and only then
  // the resources they were loaded from.
  void TearDown() override {
    m_Sim.Reset();
    m_Map.Shut();
    CSimulator::ReleaseConfig();
    g_RscManager.Shut();
    CSimConfigRsc::ResetDefaults();
    Quorvane::CUIHandler::Destroy();
    Quorvane::g_System.Shut();
    CScreen::Reset();
  }

  // The prefix has to agree with the 480 and "notc" given to the manager in SetUp. "roads/road"
  // with "bld" becomes notc/480/roads/road/logic.bld.
  void Write(const std::string& folder, const char* type, const std::string& logic) {
    m_Fake.WritePackageFile("notc/480/" + folder + "/logic." + type, logic);
  }

  // Gives the key under which the simulator's building and employee tables are looked up. ASSERT
  // macros do not compile in a function that returns a value, so an unknown uid fails the test
  // through EXPECT and yields 0.
  static uint32_t KeyOf(const char* uid) {
    const Quorvane::CITXResource* logic = g_RscManager.GetLogicRsc(uid);
    EXPECT_NE(logic, nullptr) << uid;
    return logic ? logic->GetFolderKey() : 0;
  }

  // A running simulator of a new park.
  void StartRunning() {
    m_Sim.NewGame();
    m_Sim.Start();
    // A frame of no length lets the simulator reach its running state while the day is still at
    // its very start.
    m_Sim.Update(0.f);
    ASSERT_EQ(m_Sim.GetState(), CSimulator::STATE_RUNNING);
  }

  // An animal in the fixture's pen, counted by the simulator.
  CGpObject& AddAnimal(const char* uid) {
    auto* animal = new CTestCharacter(&m_Map, CGpObject::GP_ANIMAL, uid);
    // Animals enter the map through their pen, not through AddObject as the other kinds do.
    m_Pen->AddAnimal(animal);
    m_Sim.AddObject(*animal);
    return *animal;
  }

  // A building at (x, y) of the map, next to the road when y is 1; counted by the simulator.
  CGpObject& AddBuilding(const char* uid, int x, int y, bool count = true) {
    auto* building = new CGpBuilding(&m_Map);
    building->LoadResources(uid);
    building->AddGridElement(m_Map.GetGrid().GetElementAt(x, y));
    m_Map.AddObject(building);
    // Without this call the building stands on the map but is missing from the simulator's counts,
    // which some tests need.
    if (count) m_Sim.AddObject(*building);
    return *building;
  }

  CGpDecoration& AddDecoration(const char* uid, int x, int y, bool count = true) {
    auto* decoration = new CGpDecoration(&m_Map);
    decoration->LoadResources(uid);
    decoration->AddGridElement(m_Map.GetGrid().GetElementAt(x, y));
    m_Map.AddObject(decoration);
    if (count) m_Sim.AddObject(*decoration);
    return *decoration;
  }

  CGpObject& AddEmployee(const char* uid, CGpObject::GpType type, bool count = true) {
    auto* employee = new CTestCharacter(&m_Map, type, uid);
    m_Map.AddObject(employee);
    if (count) m_Sim.AddObject(*employee);
    return *employee;
  }

  // Frames of dt seconds until the day changes (at most a day and a frame).
  void RunToDayEnd(float dt = 0.25f) {
    const uint32_t day = m_Sim.GetDay();
    // The bound ends the loop if a day never closes. In steps of 0.25 a day of 150 seconds takes
    // about 600 frames, far below it.
    for (int i = 0; m_Sim.GetDay() == day && i < 100000; ++i) m_Sim.Update(dt);
    ASSERT_EQ(m_Sim.GetDay(), day + 1) << "the day never ended";
  }

  testing_support::FakePlatform m_Fake;
  CTestMap m_Map;
  CGpEnclosure* m_Pen = nullptr;
  CPlayer m_Player;
  // Holds a reference to m_Map, which therefore has to be declared before it.
  SFakePark m_Park{m_Map};
  SFakeCharacters m_Characters;
  SFakeStats m_Stats;
  SFakeHud m_Hud;
  SFakeCatalog m_Catalog;
  SFakeQuests m_Quests;
  SFakeNotifications m_Notifications;
  SFakeAchievements* m_Achievements = nullptr;
  // Declared last and so destroyed first, while the player and the fakes it points to still exist.
  CSimulator m_Sim{&m_Player};
};

}  // namespace sim_test
