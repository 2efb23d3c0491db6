#pragma once
// The park HUD as the quests see it: the advisors' dialogs, the side menu's buttons and arrows,
// the quest buttons of the side notifications, the day summary's arrow, the shop's scrolling and
// the rewards' display.
#include <functional>
#include <list>
#include <string>

#include "quests/quest_hooks.h"

class CMainUI;
class CQuestManager;

class CHudQuestBridge : public IQuestHud {
 public:
  // The shop page scrolls to an item; filled by the game scene, which knows the shop.
  using ShopScroll = std::function<void(const char* uid)>;

  CHudQuestBridge(CMainUI& hud, CQuestManager* quests) : m_Hud(hud), m_Quests(quests) {}
  ~CHudQuestBridge() override;
  void SetShopScroll(ShopScroll scroll) { m_ShopScroll = std::move(scroll); }

  bool IsActorDialogOpened() const override;
  bool IsAnnouncementVisible() const override;
  bool IsPlacing() const override;
  void HideContextMenu() override;
  int GetCurrentPage() const override;
  bool IsHidden() const override;
  bool OpenActorDialog(int actor, const char* text) override;
  bool OpenAlanDialog(const char* uid, const char* text) override;
  bool ShowRater() override;
  bool HasSideMenu() const override;
  void ShowSideMenuButton(int button, bool shown) override;
  void BlinkSideMenuButton(int button) override;
  void AddQuestNotif(int type, const char* questUid) override;
  void RemoveQuestNotif(int type, const char* questUid) override;
  void BlinkNotifs(bool on) override;
  bool HasDaySummaryNotif() const override;
  void PointAtDaySummaryNotif() override;
  void ScrollShopTo(const char* uid) override;
  void ShowBonus(EBonus type, int32_t amount) override;
  int GetClockTaps() const override;

 private:
  static bool OnQuestNotif(void* bridge, void* uid);

  CMainUI& m_Hud;
  CQuestManager* m_Quests;
  ShopScroll m_ShopScroll;
  // The uids the quest buttons carry; a list, so that each button's pointer stays valid.
  std::list<std::string> m_NotifUids;
  uint32_t m_MissingButtonsLogged = 0;  // side menu buttons a quest pointed at in vain
};
