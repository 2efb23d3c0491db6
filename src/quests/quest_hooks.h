#pragma once
// What the quests and their triggers ask of the game around them: the park and its simulator
// (filled by CQuestPark over the park map), the HUD with its dialogs, side menu, notifications and
// shop page, and the item catalogue's locks and inventory. Any of them may be null: a trigger that
// needs a missing part waits, and nothing is shown or paid through it.
#include <cstdint>
#include <vector>

#include "sim/visitor_satisfaction.h"

// An animal living in a pen, as the warnings watch it; id stays the same while the animal lives.
struct SQuestAnimal {
  const void* m_Id = nullptr;
  bool m_Hungry = false;
  bool m_Sick = false;
  bool m_Frightened = false;
  float m_EnvSatisfaction = 1.f;
};

struct SQuestDecoration {
  const void* m_Id = nullptr;
  float m_Health = 1.f;
};

struct SQuestPen {
  bool m_HasAnimal = false;
  bool m_ConnectedToRoad = false;
  float m_Occupation = 0.f;
};

// The player's park and its simulator.
class IQuestPark {
 public:
  virtual ~IQuestPark() = default;
  // The simulator's state (3 starting, 4 running).
  virtual uint32_t GetSimState() const = 0;
  // The map shows another player's park.
  virtual bool IsVisitMode() const = 0;
  // A game state is current, and whether it is the park ("map").
  virtual bool IsGameStateCurrent() const = 0;
  virtual bool IsMapState() const = 0;
  // The park map's edit mode: 1 placing, 2 moving.
  virtual uint32_t GetEditMode() const = 0;

  virtual std::vector<SQuestPen> GetPens() const = 0;
  virtual std::vector<SQuestAnimal> GetPenAnimals() const = 0;
  virtual std::vector<SQuestDecoration> GetDecorations() const = 0;
  // Placed objects of a park-object type (8 guardian, 9 gardener...).
  virtual int CountObjects(uint32_t gpType) const = 0;
  // The park holds an object of that item uid (any case): a pen, an animal in a pen, a building,
  // a decoration or an employee.
  virtual bool HasItem(const char* uid) const = 0;

  virtual int32_t GetPopularity() const = 0;
  virtual int32_t GetCash() const = 0;
  virtual int32_t GetTicketPrice() const = 0;
  virtual int32_t GetOptimalTicketPrice() const = 0;
  virtual uint32_t GetDay() const = 0;
  virtual float GetTime() const = 0;
  virtual float GetDayDuration() const = 0;
  virtual SVisitorSatisfaction GetSatisfaction() const = 0;
  // A statistic of the park (51: all-time income); 0 without the statistics.
  virtual int64_t GetStatistic(int statistic) const = 0;
  virtual bool TokenReady() const = 0;
  virtual int32_t GetRaceTokens() const = 0;
  virtual float GetPenCrowdedWarning() const = 0;
  virtual float GetPenWrongWarning() const = 0;

  // Visitors for the rest of the day start coming at once.
  virtual void StartVisitorsNow() = 0;
  // The day runs on to that share of its duration, when it is not there yet.
  virtual void HurryDayTo(float share) = 0;
  virtual void SetDayDuration(float seconds) = 0;
  // A free race token is ready at once.
  virtual void MakeTokenReady() = 0;
  virtual void TakeRaceToken() = 0;
  virtual void AddIncome(int32_t amount) = 0;
  virtual void AddAP(int32_t amount) = 0;
  virtual void AddStatistic(int statistic, int64_t amount) = 0;
  virtual void DeselectObject() = 0;
};

// The park HUD, its advisor dialogs, side menu, side notifications and shop page.
class IQuestHud {
 public:
  enum EBonus { BONUS_CASH = 2, BONUS_AP = 3, BONUS_UNLOCK = 4, BONUS_ITEM = 5 };
  static constexpr int kShopPage = 0;
  static constexpr int kParkPage = 7;

  virtual ~IQuestHud() = default;
  // An advisor dialog, the rating prompt or the daily reward is showing.
  virtual bool IsActorDialogOpened() const = 0;
  virtual bool IsAnnouncementVisible() const = 0;
  // The object context menu is up: the player has not confirmed a placement yet.
  virtual bool IsPlacing() const = 0;
  virtual void HideContextMenu() = 0;
  // The page shown (0 shop, 7 the park); the HUD hidden (the player left for the social map).
  virtual int GetCurrentPage() const = 0;
  virtual bool IsHidden() const = 0;
  // False when a dialog is already open or the HUD does not show the park.
  virtual bool OpenActorDialog(int actor, const char* text) = 0;
  virtual bool OpenAlanDialog(const char* uid, const char* text) = 0;
  // The rating prompt; false when it cannot show now.
  virtual bool ShowRater() = 0;
  virtual bool HasSideMenu() const = 0;
  virtual void ShowSideMenuButton(int button, bool shown) = 0;
  // Blinks the side menu's opening button (6) and that button.
  virtual void BlinkSideMenuButton(int button) = 0;
  // A quest button of the side notifications (type 1 Eva, 2 Alan, 3 animal, 4 plant); tapping it
  // calls CQuestManager::OnNotifTapped with the same uid.
  virtual void AddQuestNotif(int type, const char* questUid) = 0;
  virtual void RemoveQuestNotif(int type, const char* questUid) = 0;
  // The glow of the side notifications.
  virtual void BlinkNotifs(bool on) = 0;
  // A day-summary notification is pending; showing its arrow.
  virtual bool HasDaySummaryNotif() const = 0;
  virtual void PointAtDaySummaryNotif() = 0;
  // The shop scrolls to the item (preparing its carousel first).
  virtual void ScrollShopTo(const char* uid) = 0;
  virtual void ShowBonus(EBonus type, int32_t amount) = 0;
  // Taps on the park's clock since the HUD was made.
  virtual int GetClockTaps() const = 0;
};

// The item catalogue: locks, the inventory and the next animal popularity unlocks.
class IQuestCatalog {
 public:
  virtual ~IQuestCatalog() = default;
  virtual bool ItemExists(const char* uid) const = 0;
  virtual bool IsItemLocked(const char* uid) const = 0;
  virtual void MakeAvailable(const char* uid) = 0;
  virtual bool StoreItem(const char* uid) = 0;
  virtual bool IsInventoryEmpty() const = 0;
  // The next animal unlocked by popularity above that one, and its threshold; null when none.
  virtual const char* GetNextPopularityAnimal(int32_t popularity, int32_t& threshold) const = 0;
};

// The parts the quests are wired to; none owned.
struct SQuestHooks {
  IQuestPark* m_Park = nullptr;
  IQuestHud* m_Hud = nullptr;
  IQuestCatalog* m_Catalog = nullptr;
  // The social features and the rating prompt are switched on (configuration).
  bool m_SocialFeatures = false;
  bool m_RaterEnabled = false;
};

// The park statistics' running totals (51: all-time income).
class IQuestStats {
 public:
  virtual ~IQuestStats() = default;
  virtual int64_t Get(int statistic) const = 0;
};
