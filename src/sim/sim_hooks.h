#pragma once
// What the park simulator asks of the parts around it: the park's walking visitors and its objects,
// the characters' needs, the statistics, the HUD, the item catalogue, the quest flags, the
// achievements and the notification centre. Each part fills its own interface; the simulator works
// without any of them (then nothing is shown, counted or scheduled, and nothing waits for them).
#include <cstdint>
#include <list>

#include "sim/visitor_satisfaction.h"

class CGpObject;
class CLogicRsc;

namespace Quorvane {
class CSave;
}

// The park map the simulator runs: its objects and its pool of walking visitors.
class ISimPark {
 public:
  virtual ~ISimPark() = default;
  // The placed objects (enclosures hold their animals).
  virtual const std::list<CGpObject*>& GetObjects() const = 0;
  // Visitors of the pool walking in the park now (the pool's size less its idle ones).
  virtual uint32_t CountWalkingVisitors() const = 0;
  // One more visitor walks in with that satisfaction.
  virtual void SpawnVisitor(const SVisitorSatisfaction& satisfaction) = 0;
};

// The walking characters: an animal's needs and an employee's leaving.
class ISimCharacters {
 public:
  virtual ~ISimCharacters() = default;
  virtual bool IsHungry(const CGpObject& animal) const = 0;
  virtual void Feed(CGpObject& animal) = 0;
  // Both 0..1.
  virtual float GetHealth(const CGpObject& animal) const = 0;
  virtual float GetHappiness(const CGpObject& animal) const = 0;
  virtual bool IsLeaving(const CGpObject& employee) const = 0;
  virtual void Fire(CGpObject& employee) = 0;
};

// The park statistics' day counters.
class ISimStats {
 public:
  static constexpr int kTicketIncome = 0;
  static constexpr int kBuildingIncome = 1;
  static constexpr int kFeedingCosts = 3;
  static constexpr int kWateringCosts = 4;
  static constexpr int kUpkeepCosts = 5;
  static constexpr int kSalaryCosts = 6;
  static constexpr int kVisitors = 7;
  static constexpr int kDayPopularity = 18;

  virtual ~ISimStats() = default;
  virtual void Add(int statistic, int64_t amount) = 0;
  // The day's counters pass into the histories.
  virtual void DailyReset() = 0;
};

// The park HUD as the simulator uses it.
class ISimHud {
 public:
  enum EBonus { BONUS_GAIN = 0, BONUS_LOSS = 1 };
  static constexpr int kRacePage = 3;

  virtual ~ISimHud() = default;
  // Until the HUD is built, the starting park waits.
  virtual bool IsBuilt() const = 0;
  virtual bool IsAnnouncementVisible() const = 0;
  // The first announcement not yet displayed, marked displayed; nothing when the announcements are
  // not ready or none is left.
  virtual void ShowNextAnnouncement() = 0;
  // An advisor dialog, the rating prompt or the daily reward is open.
  virtual bool IsActorDialogOpened() const = 0;
  // No page covers the park.
  virtual bool IsShowingPark() const = 0;
  virtual void BlinkCash() = 0;
  virtual void ShowBonus(int32_t amount, EBonus type) = 0;
  virtual void OpenAdvisorDialog(int actor, const char* textKey) = 0;
  virtual void OpenDaySummary() = 0;
  virtual void OpenPage(int page) = 0;
};

// The item catalogue's availability of shop items.
class ISimCatalog {
 public:
  virtual ~ISimCatalog() = default;
  virtual void UpdateAvailability() = 0;
  virtual bool IsItemLocked(const CLogicRsc& logic) const = 0;
};

// The quest manager's flags (0x200 decorations, 0x400 toilets, 0x800 sweet food, 0x1000 salty food
// are not missed by the visitors).
class ISimQuests {
 public:
  virtual ~ISimQuests() = default;
  virtual uint32_t GetQuestFlags() const = 0;
};

// The achievements of the player's own park, owned by its simulator.
class ISimAchievements {
 public:
  virtual ~ISimAchievements() = default;
  virtual void NewGame() = 0;
  virtual void Update() = 0;
  virtual void Serialize(Quorvane::CSave& save) = 0;
  virtual void Deserialize(Quorvane::CSave& save) = 0;
};

// The device's local notifications.
class ISimNotifications {
 public:
  virtual ~ISimNotifications() = default;
  // The reminder that a free race token is ready, that many seconds from now.
  virtual void ScheduleGatchaToken(double seconds) = 0;
};

// The parts a simulator is wired to; none owned, any may be null.
struct SSimHooks {
  // Makes the achievements the simulator then owns; null: a park without achievements.
  using MakeAchievementsFunc = ISimAchievements* (*)(void* user);

  ISimPark* m_Park = nullptr;
  ISimCharacters* m_Characters = nullptr;
  ISimStats* m_Stats = nullptr;
  ISimHud* m_Hud = nullptr;
  ISimCatalog* m_Catalog = nullptr;
  ISimQuests* m_Quests = nullptr;
  ISimNotifications* m_Notifications = nullptr;
  MakeAchievementsFunc m_MakeAchievements = nullptr;
  void* m_AchievementsUser = nullptr;
};
