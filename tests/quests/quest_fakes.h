/*
 * Three fakes answer the interfaces through which quest code reads and changes the game, and a
 * fourth hands them to a trigger as its owner. A test sets public fields, runs the manager or a
 * trigger, then compares fields and log strings. Queries answer straight from the fields, while
 * commands change them or append a short word with a trailing space, so both order and repeats
 * show. No fake clears its own logs, so text from earlier steps stays in later comparisons.
 */
#pragma once
// Stand-ins for what the quests watch and drive: a park whose figures the test sets, a HUD that
// records what it is asked and can refuse dialogs, and a catalogue with locks and an inventory.
#include <set>
#include <string>
#include <vector>

#include "quests/quest_hooks.h"
#include "quests/trigger.h"

namespace quest_test {

class CFakePark : public IQuestPark {
 public:
  uint32_t GetSimState() const override { return m_SimState; }
  bool IsVisitMode() const override { return m_Visit; }
  bool IsGameStateCurrent() const override { return true; }
  bool IsMapState() const override { return m_MapState; }
  uint32_t GetEditMode() const override { return m_EditMode; }
  std::vector<SQuestPen> GetPens() const override { return m_Pens; }
  std::vector<SQuestAnimal> GetPenAnimals() const override { return m_Animals; }
  std::vector<SQuestDecoration> GetDecorations() const override { return m_Decorations; }
  // Types 8 and 9 alone have a count; the rest read as zero.
  int CountObjects(uint32_t gpType) const override {
    return gpType == 8 ? m_Guardians : gpType == 9 ? m_Gardeners : 0;
  }
  bool HasItem(const char* uid) const override { return m_Items.count(uid) > 0; }
  int32_t GetPopularity() const override { return m_Popularity; }
  int32_t GetCash() const override { return m_Cash; }
  int32_t GetTicketPrice() const override { return m_Ticket; }
  int32_t GetOptimalTicketPrice() const override { return m_OptimalTicket; }
  uint32_t GetDay() const override { return m_Day; }
  float GetTime() const override { return m_Time; }
  float GetDayDuration() const override { return m_Duration; }
  SVisitorSatisfaction GetSatisfaction() const override { return m_Satisfaction; }
  // Statistic 51 alone is readable. Amounts passed to AddStatistic go to the log and never come
  // back through here.
  int64_t GetStatistic(int statistic) const override { return statistic == 51 ? m_Income : 0; }
  bool TokenReady() const override { return m_TokenReady; }
  int32_t GetRaceTokens() const override { return m_Tokens; }
  float GetPenCrowdedWarning() const override { return 0.9f; }
  float GetPenWrongWarning() const override { return 0.5f; }
  void StartVisitorsNow() override { m_Log += "visitors "; }
  // Time only moves forward: with a 150 second day, a share of 0.91 lifts time 0 to about 136.5
  // but leaves 140 as it is.
  void HurryDayTo(float share) override {
    if (m_Time < share * m_Duration) m_Time = share * m_Duration;
  }
  void SetDayDuration(float seconds) override { m_Duration = seconds; }
  // Each call adds a token, even when the ready flag is already set; taking one leaves that flag
  // alone.
  void MakeTokenReady() override {
    m_TokenReady = true;
    ++m_Tokens;
  }
  void TakeRaceToken() override { --m_Tokens; }
  void AddIncome(int32_t amount) override { m_Cash += amount; }
  void AddAP(int32_t amount) override { m_AP += amount; }
  // Paying 5 to statistic 56 appends "stat56:5 ", so a reward paid twice shows up as a second
  // entry.
  void AddStatistic(int statistic, int64_t amount) override {
    m_Log += "stat" + std::to_string(statistic) + ":" + std::to_string(amount) + " ";
  }
  void DeselectObject() override { m_Log += "deselect "; }

  // These defaults let quests run: state 4, the player's own park, the map showing. State 3 or a
  // visit holds a start delay still.
  uint32_t m_SimState = 4;
  bool m_Visit = false, m_MapState = true;
  uint32_t m_EditMode = 0;
  std::vector<SQuestPen> m_Pens;
  std::vector<SQuestAnimal> m_Animals;
  std::vector<SQuestDecoration> m_Decorations;
  int m_Guardians = 0, m_Gardeners = 0;
  std::set<std::string> m_Items;
  int32_t m_Popularity = 0, m_Cash = 1000, m_Ticket = 10, m_OptimalTicket = 10, m_Tokens = 0, m_AP = 0;
  uint32_t m_Day = 1;
  float m_Time = 0, m_Duration = 150;
  SVisitorSatisfaction m_Satisfaction{1, 1, 1, 1, 1, 1};
  int64_t m_Income = 0;
  bool m_TokenReady = false;
  std::string m_Log;
};

class CFakeHud : public IQuestHud {
 public:
  bool IsActorDialogOpened() const override { return m_DialogOpen; }
  bool IsAnnouncementVisible() const override { return m_Announcement; }
  bool IsPlacing() const override { return m_Placing; }
  void HideContextMenu() override { m_Log += "hidemenu "; }
  int GetCurrentPage() const override { return m_Page; }
  bool IsHidden() const override { return m_Hidden; }
  // A refused dialog leaves no trace, so m_Dialogs lists just the accepted ones, as "0:hello". By
  // default the dialog counts as closed again at once; with m_DialogsStayOpen it blocks later ones
  // until the test clears m_DialogOpen.
  bool OpenActorDialog(int actor, const char* text) override {
    if (m_DialogOpen || m_RefuseDialogs) return false;
    m_Dialogs.push_back(std::to_string(actor) + ":" + text);
    m_DialogOpen = m_DialogsStayOpen;
    return true;
  }
  // Obeys the same refusals but never marks a dialog as open, whatever m_DialogsStayOpen says.
  bool OpenAlanDialog(const char* uid, const char* text) override {
    if (m_DialogOpen || m_RefuseDialogs) return false;
    m_Dialogs.push_back(std::string("alan[") + uid + "]:" + text);
    return true;
  }
  bool ShowRater() override {
    m_Log += "rater ";
    return true;
  }
  bool HasSideMenu() const override { return true; }
  void ShowSideMenuButton(int button, bool shown) override {
    m_Log += "bt" + std::to_string(button) + (shown ? "+ " : "- ");
  }
  void BlinkSideMenuButton(int button) override { m_Log += "blink" + std::to_string(button) + " "; }
  // A set keyed by type and uid, such as "1:quest_start": adding twice keeps one entry, and one
  // removal takes it away.
  void AddQuestNotif(int type, const char* uid) override {
    m_Notifs.insert(std::to_string(type) + ":" + uid);
  }
  void RemoveQuestNotif(int type, const char* uid) override {
    m_Notifs.erase(std::to_string(type) + ":" + uid);
  }
  // "noglow " contains "glow ", so a search for the shorter word matches both calls.
  void BlinkNotifs(bool on) override { m_Log += on ? "glow " : "noglow "; }
  bool HasDaySummaryNotif() const override { return m_DaySummary; }
  int GetClockTaps() const override { return m_ClockTaps; }
  void PointAtDaySummaryNotif() override { m_Log += "daysumarrow "; }
  void ScrollShopTo(const char* uid) override { m_Log += std::string("scroll:") + uid + " "; }
  void ShowBonus(EBonus type, int32_t amount) override {
    m_Bonuses += std::to_string(int(type)) + ":" + std::to_string(amount) + " ";
  }

  bool m_DialogOpen = false, m_DialogsStayOpen = false, m_RefuseDialogs = false;
  bool m_Announcement = false, m_Placing = false, m_Hidden = false, m_DaySummary = false;
  int m_Page = 7;
  int m_ClockTaps = 0;
  std::vector<std::string> m_Dialogs;
  std::set<std::string> m_Notifs;
  std::string m_Log, m_Bonuses;
};

// Known and locked are separate sets: a uid in neither does not exist, yet reads as unlocked,
// whereas CQuestCatalog reports an unknown uid as locked.
class CFakeCatalog : public IQuestCatalog {
 public:
  bool ItemExists(const char* uid) const override { return m_Known.count(uid) > 0; }
  bool IsItemLocked(const char* uid) const override { return m_Locked.count(uid) > 0; }
  void MakeAvailable(const char* uid) override { m_Locked.erase(uid); }
  bool StoreItem(const char* uid) override {
    if (!ItemExists(uid)) return false;
    // Duplicates are kept in order, so an item rewarded twice is visible.
    m_Inventory.push_back(uid);
    return true;
  }
  bool IsInventoryEmpty() const override { return m_Inventory.empty(); }
  // Takes the first threshold strictly above the popularity, so m_Hints must be in ascending
  // order. With 100 and 300, popularity 100 gives the second entry; 300 gives null and leaves
  // threshold untouched. The returned pointer lasts only while m_Hints is unchanged.
  const char* GetNextPopularityAnimal(int32_t popularity, int32_t& threshold) const override {
    for (const auto& [at, uid] : m_Hints)
      if (at > popularity) {
        threshold = at;
        return uid.c_str();
      }
    return nullptr;
  }

  std::set<std::string> m_Known, m_Locked;
  std::vector<std::string> m_Inventory;
  std::vector<std::pair<int32_t, std::string>> m_Hints;
};

// The quest manager as a trigger sees it, with the flags and side-menu calls recorded.
class CFakeOwner : public ITriggerOwner {
 public:
  // The hooks point at this object's own members, so a copy would still drive the original's
  // fakes.
  CFakeOwner() {
    m_Hooks.m_Park = &m_Park;
    m_Hooks.m_Hud = &m_Hud;
    m_Hooks.m_Catalog = &m_Catalog;
  }
  const SQuestHooks& GetHooks() const override { return m_Hooks; }
  bool IsLoading() const override { return m_Loading; }
  float GetFrameSeconds() const override { return m_Seconds; }
  void SetQuestFlags(uint32_t flags) override { m_Flags |= flags; }
  void ClearQuestFlags(uint32_t flags) override { m_Flags &= ~flags; }
  // Shown with a blink on button 0 is recorded as "0+* ", hidden button 2 as "2- ".
  void SetSideMenuButton(int button, bool shown, bool blink) override {
    m_SideMenu += std::to_string(button) + (shown ? "+" : "-") + (blink ? "*" : "") + " ";
  }

  CFakePark m_Park;
  CFakeHud m_Hud;
  CFakeCatalog m_Catalog;
  SQuestHooks m_Hooks;
  bool m_Loading = false;
  float m_Seconds = 1.f / 60;
  uint32_t m_Flags = 0;
  std::string m_SideMenu;
};

}  // namespace quest_test
