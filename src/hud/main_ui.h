#pragma once
// The park HUD: one full-screen interface tree over the park with the info bar, the side menu,
// the map-layers bar, the side notifications, the clock, the bonus display, the object and
// placement menus, the information panel, the advisors' dialog, and at most one full-screen page (shop, day
// summary, inventory, race screen, options) given to it by the game scene. It is the park's IZooHud.
#include <array>
#include <cstdint>
#include <functional>

#include "hud/care_watch.h"
#include "map/zoo_map_hooks.h"
#include "platform/text.h"
#include "ui/ui_object.h"

class CUIActorDialog;
class CUIAlan;
class CUIBonus;
class CUIClock;
class CUIContextMenu;
class CUIContextMenuFlat;
class CUIHudNotice;
class CUIInfoBar;
class CUIMapLayers;
class CUIRater;
class CUIRentability;
class CUISideMenu;
class CUISideNotif;
class CZooMap;
class IHudPage;

// What the HUD asks of the game around it; each call may be left unfilled (null host).
class IHudHost {
 public:
  virtual ~IHudHost() = default;
  // The side menu's quit button: back to the main menu.
  virtual void QuitPark() = 0;
  // The side menu's map button (online only): the social map.
  virtual void OpenSocialMap() = 0;
  // The number of stored items, for the inventory badge.
  virtual int GetInventorySize() const = 0;
  // A message box or text entry covers everything: the HUD's shortcuts wait.
  virtual bool IsDialogOpen() const = 0;
  // The daily gift's window is up: it speaks to the player like an advisor.
  virtual bool IsDailyGiftShown() const { return false; }
  // The tutorial runs: the day summary's and the tokens' notifications get their arrows.
  virtual bool IsTutorial() const { return false; }
  // The rating prompt: whether it was answered for good, whether the configuration offers it, the
  // store's rating page opened (and the prompt answered), or the prompt answered without it.
  virtual bool IsRated() const = 0;
  virtual bool IsRaterEnabled() const = 0;
  virtual void RateGame() = 0;
  virtual void SetRated() = 0;
};

class CAnnouncement;
class CUIAnnouncement;

class CMainUI : public Quorvane::CUIObject, public IZooHud {
 public:
  enum EUIPage : int32_t {
    PAGE_SHOP = 0,
    PAGE_DAY_SUMMARY = 1,
    PAGE_INVENTORY = 2,
    PAGE_RACE = 3,
    PAGE_OPTIONS = 5,
    PAGE_PARK = 7,
  };
  static constexpr int kPageSlots = 6;
  static constexpr uint32_t kHandlerPriority = 9;

  CMainUI();

  // Builds the tree and registers it with the UI handler; nothing when built.
  void Create();
  void Destroy();
  void BuildUI();
  void ReleaseUI();
  bool IsBuilt() const { return m_Built; }

  // The park it steers (the map's menus call back into it) and the game around it.
  void SetZooMap(CZooMap* map);
  void SetHost(IHudHost* host) { m_Host = host; }
  // A full-screen page for a slot (0 shop, 1 day summary, 2 inventory, 3 race, 5 options).
  void SetPage(EUIPage page, IHudPage* hudPage);
  IHudPage* GetPage(EUIPage page) const;
  // Whether the side menu offers the social map.
  void SetOnline(bool online) { m_Online = online; }
  // The announcement panel, made and owned by the online layer (null: none), and where the next
  // announcement to show comes from (the first not yet shown, marked shown; null when none).
  void SetAnnouncements(CUIAnnouncement* panel, std::function<CAnnouncement*()> next);
  void ShowAnnouncement(CAnnouncement* announcement);
  bool IsAnnouncementVisible() const;
  void ShowNextAnnouncement();
  CUIAnnouncement* GetAnnouncementPanel() const { return m_AnnouncementPanel; }

  void OpenPage(EUIPage page, int arg = 0);
  EUIPage GetCurrentPage() const { return m_CurrentPage; }
  void Show(bool shown, bool visiting);
  void EnablePages(bool enabled);
  bool ArePagesEnabled() const { return m_PagesEnabled; }
  void ShowSideMenu(bool visible);
  void ShowMapLayers(bool visible);
  void ShowNotification(bool visible);
  // The day's summary waits behind a side notification; false without the summary page.
  bool OpenDailySummary();
  // The rating prompt over the own park, unless answered for good; false when it cannot come now.
  bool ShowRater();
  // An advisor speaks, Alan shows an item, or the rating prompt covers the park.
  bool IsActorDialogOpened() const;
  // The advisor's dialog over the own park (0 Eva, 1 Alan, 2 Alan happy), the text already
  // localised; false while another one is open or a page covers the park (unless overPage: the
  // open page's own advisor, such as the shop's).
  bool OpenActorDialog(int actor, const char* text, bool overPage = false);
  // Alan holds up the item of that uid (an animal, or the collection's reward) while he speaks.
  bool OpenAlanDialog(const char* uid, const char* text);
  void CloseActorDialog();
  void PlaceActorDialog();
  // Where the park's attention is, in screen pixels: the selected object, else the newest pen,
  // path or building.
  bool GetParkFocus(Quorvane::Vec2f& at) const;
  // The dialog's text font (the game's largest setting).
  void SetAdvisorFont(const platform::TtfConfig& font);

  // The desktop keys of this frame: Escape, S, I, Delete, Enter, R. True when one was used.
  bool HandleKeys();

  void Update() override;
  void Draw() override;

  // IZooHud.
  void OpenEditMode(bool open) override;
  void PlaySFX(const char* name) override;
  void Blink(EBlink what) override;
  void ShowObjectMenu(uint32_t flags, int32_t value) override;
  void HideObjectMenu() override;
  bool IsObjectMenuVisible() const override;
  bool IsObjectMenuBusy() const override;
  bool IsInfoPanelVisible() const override;
  void ShowPlacementMenu(bool flip) override;
  void HidePlacementMenu() override;
  void SetPlacementPrice(int32_t amount, bool inCash) override;
  void SetPlacementRefusal(const char* textKey) override;
  void ShowNotice(const char* textKey) override;
  void PlacePlacementMenu(const SScreenRect& rect) override;
  void PlaceObjectMenu(const SScreenRect& rect) override;
  void OpenShop(int tab) override;
  void ShowBonus(EBonus type, int32_t amount) override;
  void ShowInfoPanel(const SZooInfo& info) override;
  bool AreSoundsOn() const override;

  CUIInfoBar* GetInfoBar() const { return m_InfoBar; }
  CUISideMenu* GetSideMenu() const { return m_SideMenu; }
  CUIMapLayers* GetMapLayers() const { return m_MapLayers; }
  CUISideNotif* GetSideNotif() const { return m_SideNotif; }
  CUIContextMenu* GetObjectMenu() const { return m_ObjectMenu; }
  CUIContextMenuFlat* GetPlacementMenu() const { return m_PlacementMenu; }
  CUIHudNotice* GetNotice() const { return m_Notice; }
  const CCareWatch& GetCareWatch() const { return m_CareWatch; }
  CUIRentability* GetInfoPanel() const { return m_InfoPanel; }
  CUIClock* GetClock() const { return m_Clock; }
  CUIBonus* GetBonus() const { return m_Bonus; }
  CUIRater* GetRater() const { return m_Rater; }
  CUIActorDialog* GetActorDialog() const { return m_ActorDialog; }
  CUIAlan* GetAlan() const { return m_Alan; }
  IHudHost* GetHost() const { return m_Host; }

 protected:
  ~CMainUI() override;

 private:
  void ApplyLayout();
  // Shown while the park state runs a loaded park; visiting hides the player's own controls.
  void FollowPark();
  // The info bar, clock, side menu, map layers and notifications as the current page wants them.
  void ShowPageControls();
  void UpdateFigures();
  // Escape: the innermost thing open closes first; on the bare park the options open.
  void OnBackKey();
  void ClosePageIfAsked();
  // The simulator of the park, locked while a page is open.
  void LockPark(bool lock);
  static bool OnObjectMenuPress(void* hud, uint32_t flag);
  static bool OnPlacementMenuPress(void* hud, uint32_t flag);
  static void OnInfoPanelHidden(void* hud);
  static bool IsParkShown(void* hud);
  static bool OnClickDailySummary(void* hud, void* data);
  static void OnBonusLineShown(void* hud, int type);
  static void OnActorDialogEnd(void* hud, CUIActorDialog* dialog, int reason);

  bool m_Built = false;
  bool m_PagesEnabled = true;
  bool m_Online = false;
  bool m_Visiting = false;
  bool m_ParkRunning = false;
  // The shop opened from a pen's menu keeps the pen selected for the animal bought.
  bool m_KeepSelection = false;
  const CGpObject* m_DeleteArmed = nullptr;  // the object a first Delete asked about
  EUIPage m_CurrentPage = PAGE_PARK;
  bool m_Tutorial = false;  // read by the side notifications
  std::array<IHudPage*, kPageSlots> m_Pages{};
  // The page whose tree is a child now; the HUD holds no reference on it beyond the child link.
  Quorvane::CUIObject* m_PageNode = nullptr;
  CZooMap* m_Map = nullptr;
  IHudHost* m_Host = nullptr;

  CUIInfoBar* m_InfoBar = nullptr;
  CUISideMenu* m_SideMenu = nullptr;
  CUIMapLayers* m_MapLayers = nullptr;
  CUISideNotif* m_SideNotif = nullptr;
  CUIContextMenu* m_ObjectMenu = nullptr;
  CUIContextMenuFlat* m_PlacementMenu = nullptr;
  CUIHudNotice* m_Notice = nullptr;
  CCareWatch m_CareWatch;  // the animals' and plants' needs as side notifications
  CUIRentability* m_InfoPanel = nullptr;
  CUIClock* m_Clock = nullptr;
  CUIBonus* m_Bonus = nullptr;
  CUIRater* m_Rater = nullptr;
  CUIAlan* m_Alan = nullptr;
  CUIActorDialog* m_ActorDialog = nullptr;
  platform::TtfConfig m_AdvisorFont;
  bool m_HasAdvisorFont = false;
  CUIAnnouncement* m_AnnouncementPanel = nullptr;  // not owned
  std::function<CAnnouncement*()> m_NextAnnouncement;
};
