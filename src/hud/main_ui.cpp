#include "hud/main_ui.h"

#include <algorithm>

#include "base/system.h"
#include "base/touch_manager.h"
#include "hud/bonus.h"
#include "hud/clock.h"
#include "hud/context_menu.h"
#include "hud/hud_notice.h"
#include "hud/hud_page.h"
#include "hud/hud_sound.h"
#include "hud/hud_text.h"
#include "hud/info_bar.h"
#include "hud/info_panel.h"
#include "hud/map_layers.h"
#include "hud/rater.h"
#include "hud/side_menu.h"
#include "hud/side_notif.h"
#include "map/map_drawable.h"
#include "map/zoo_map.h"
#include "platform/input.h"
#include "quests/actor_dialog.h"
#include "quests/alan_picture.h"
#include "shell/game_state_controller.h"
#include "sim/logic_rsc.h"
#include "sim/simulator.h"
#include "ui/price_tag.h"
#include "ui/screen.h"
#include "ui/ui_handler.h"
#include "ui/ui_layout.h"

using Quorvane::CUIDisplayParam;

namespace {

constexpr uint32_t kAll = CUIDisplayParam::ALL_FLAGS;
// The advisor's box on the 800 x 480 reference screen: low enough that the park shows around it.
constexpr float kReferenceWidth = 800, kReferenceHeight = 480;
constexpr float kDialogLeft = 50, kDialogWidth = 700, kDialogHeight = 140, kDialogTop = 82;
// The info bar's counters end this far down (a fraction of the screen's height): the park's menus
// stay under them.
constexpr float kInfoBarBottom = 76.f / 480.f;
constexpr float kObjectMenuSize = 256.f;  // the ring, in reference pixels

// Slots 0 to 5 except 4 hold a page, so PAGE_PARK (7) gives false. SetPage and GetPage also rely
// on this test to keep their index inside m_Pages.
bool IsFullPage(int page) {
  return page >= 0 && page < CMainUI::kPageSlots && page != 4;
}

// Hands a new node over to the tree: once AddChild has linked it, the creator's reference is
// released and the child link alone keeps it alive. The returned pointer is therefore good only
// until the child is removed.
template <class T>
T* AddHudChild(Quorvane::CUIObject& hud, T* child) {
  hud.AddChild(child);
  child->Release();
  return child;
}

}  // namespace

CMainUI::CMainUI() {
  SetName("mainui");
  // Position and size are fractions of the screen, so 0, 0, 1, 1 covers all of it.
  AddDisplayParam(CUIDisplayParam(kAll, 0, 0, 1, 1, false));
}

CMainUI::~CMainUI() = default;

void CMainUI::Create() {
  if (m_Built) return;
  BuildUI();
  Quorvane::CUIHandler::Get()->RegisterUI(this, kHandlerPriority);
}

// Peek may give null when there is no handler, and then there is nothing to unregister from.
void CMainUI::Destroy() {
  if (!m_Built) return;
  ReleaseUI();
  if (Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Peek()) handler->RemoveUI(this);
}

void CMainUI::BuildUI() {
  m_ObjectMenu = AddHudChild(*this, new CUIContextMenu(nullptr, kObjectMenuSize, kObjectMenuSize));
  m_ObjectMenu->SetName("objectmenu");
  m_InfoPanel = AddHudChild(*this, new CUIRentability());
  m_InfoPanel->SetName("infopanel");
  m_InfoPanel->BuildUI();
  m_InfoPanel->SetHideCallback(&OnInfoPanelHidden, this);
  m_InfoBar = AddHudChild(*this, new CUIInfoBar());
  m_InfoBar->SetName("infobar");
  m_SideMenu = AddHudChild(*this, new CUISideMenu(*this, m_Online));
  m_MapLayers = AddHudChild(*this, new CUIMapLayers());
  m_SideNotif = AddHudChild(*this, new CUISideNotif(&m_Tutorial));
  m_SideNotif->SetVisible(false);
  m_PlacementMenu = AddHudChild(*this, new CUIContextMenuFlat());
  m_Notice = AddHudChild(*this, new CUIHudNotice());
  m_Clock = AddHudChild(*this, new CUIClock());
  // The advisors speak over the park: Alan's picture, then the dialog in front of it; the rating
  // prompt over them, and the bonus display's lines over everything.
  m_Alan = AddHudChild(*this, new CUIAlan());
  m_Alan->BuildUI();
  m_ActorDialog = AddHudChild(*this, new CUIActorDialog());
  m_ActorDialog->SetEndCallback(this, &OnActorDialogEnd);
  if (m_HasAdvisorFont) m_ActorDialog->SetFont(m_AdvisorFont);
  m_Rater = AddHudChild(*this, new CUIRater(*this));
  m_ObjectMenu->Setup(0xFFFFFFFFu);
  m_PlacementMenu->Setup(CUIContextMenu::CANCEL | CUIContextMenu::VALID | CUIContextMenu::FLIP);
  m_Bonus = AddHudChild(*this, new CUIBonus());
  m_Bonus->SetCallbacks(&IsParkShown, &OnBonusLineShown, this);
  ApplyLayout();
  if (m_Map) SetZooMap(m_Map);
  m_Built = true;
}

void CMainUI::ApplyLayout() {
  // On 4:3 screens the clock and the advisor's panel are lower.
  const float k = CScreen::s_ScreenAR == 1 ? 0.75f : 1.f;
  Quorvane::CUILayout layout(800, 480);
  layout.Add("sidemenu", kAll, 728, 0, 72, 480, false);
  layout.Add("maplayers", kAll, 0, 408, 800, 72, false);
  layout.Add("sidenotif", kAll, 0, 0, 72, 480, false);
  layout.Add("shop", kAll, 0, 0, 800, 480, false);
  layout.Add("infobar", kAll, 141, 0, 580, 128, false);
  layout.Add("hudnotice", kAll, 180, 100, 440, 44, false);
  layout.Add("clock", kAll, 83, 0, 72, float(int(76 * k)), false);
  layout.Add("daysum", kAll, 0, 44, 800, 436, false);  // under the counters, whole on the screen
  layout.Add("actordlg", kAll, kDialogLeft, kReferenceHeight - kDialogHeight, kDialogWidth, kDialogHeight,
             false);
  layout.Add("inventory", kAll, 0, 0, 800, 480, false);
  layout.Add("raceui", kAll, 0, 0, 800, 480, false);
  layout.Apply(this);
  // The clock face and the counters' bar keep their drawn shape on every screen.
  for (const auto& [name, aspect] : {std::pair{"clock", 72.f / 76.f}, std::pair{"infobar", 580.f / 128.f}})
    if (Quorvane::CUIObject* node = FindChild(name))
      if (CUIDisplayParam* param = node->FindDisplayParam()) param->KeepAspect(aspect);
  Invalidate(true);
}

void CMainUI::ReleaseUI() {
  if (m_PageNode) RemoveChild(m_PageNode);
  m_PageNode = nullptr;
  if (m_InfoPanel) m_InfoPanel->ReleaseUI();
  if (m_ActorDialog) m_ActorDialog->SetEndCallback(nullptr, nullptr);
  if (m_Alan) m_Alan->ReleaseUI();
  RemoveAllChildren();
  m_InfoBar = nullptr;
  m_SideMenu = nullptr;
  m_MapLayers = nullptr;
  m_SideNotif = nullptr;
  m_ObjectMenu = nullptr;
  m_PlacementMenu = nullptr;
  m_Notice = nullptr;
  m_InfoPanel = nullptr;
  m_Clock = nullptr;
  m_Bonus = nullptr;
  m_Rater = nullptr;
  m_Alan = nullptr;
  m_ActorDialog = nullptr;
  m_Pages = {};
  m_Built = false;
}

void CMainUI::SetZooMap(CZooMap* map) {
  m_Map = map;
  if (!m_ObjectMenu) return;
  m_ObjectMenu->SetPressCallback(&CZooMap::ContextMenuCallback, map);
  m_PlacementMenu->SetPressCallback(&CZooMap::ContextMenuCallbackFlat, map);
}

// Park and slot 4 are silently ignored. The HUD does not own the page, so it must outlive its time
// in the slot; null empties the slot, and OpenPage then refuses that page.
void CMainUI::SetPage(EUIPage page, IHudPage* hudPage) {
  if (IsFullPage(page)) m_Pages[size_t(page)] = hudPage;
}

IHudPage* CMainUI::GetPage(EUIPage page) const {
  return IsFullPage(page) ? m_Pages[size_t(page)] : nullptr;
}

// OpenPage pairs the calls: going straight from the shop to the inventory unlocks first and locks
// again after, so locks do not pile up.
void CMainUI::LockPark(bool lock) {
  if (!m_Map) return;
  if (lock)
    m_Map->GetSimulator().Lock();
  else
    m_Map->GetSimulator().Unlock();
  // The wheel and drags belong to the page while one is open, not to the camera behind it.
  m_Map->SetScrollEnabled(!lock);
  m_Map->SetZoomEnabled(!lock);
}

void CMainUI::OpenPage(EUIPage page, int arg) {
  if (page == m_CurrentPage || (!IsFullPage(page) && page != PAGE_PARK)) return;
  // A page nobody gave the HUD would stop the park behind an empty screen.
  if (IsFullPage(page) && !GetPage(page)) return;
  if (IsFullPage(m_CurrentPage)) {
    if (IHudPage* open = GetPage(m_CurrentPage)) open->OnPageClose();
    if (m_PageNode) RemoveChild(m_PageNode);
    m_PageNode = nullptr;
    LockPark(false);
  }
  m_CurrentPage = page;
  if (IsFullPage(page)) {
    if (IHudPage* shown = GetPage(page)) {
      // Under the info bar, over the park's menus.
      m_PageNode = &shown->GetPageUI();
      m_PageNode->AddRef();
      InsertChild(m_PageNode, 2);
      m_PageNode->Release();
      ApplyLayout();
      // The page shows itself as it opens (the shop prepares its carousel then, once).
      shown->OnPageOpen(arg);
      if (!m_PageNode->GetVisible()) m_PageNode->SetVisible(true);
    }
    if (m_Map) {
      if (m_KeepSelection) {
        m_Map->CancelEdit();
        HideObjectMenu();
      } else {
        m_Map->OnOpenShop();
      }
    }
    LockPark(true);
  }
  m_KeepSelection = false;
  ShowPageControls();
  if (Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Peek()) handler->UIHasChanged();
}

void CMainUI::ShowPageControls() {
  const int page = m_CurrentPage;
  // The race page shows its own counts and title where the counters' bar would stand.
  if (m_InfoBar) m_InfoBar->SetVisible(page != PAGE_RACE);
  if (m_Clock) m_Clock->SetVisible(page != PAGE_SHOP && page != PAGE_RACE && !m_Visiting);
  const bool park = page == PAGE_PARK && !m_Visiting;
  if (m_SideNotif) m_SideNotif->SetVisible(park);
  if (m_SideMenu) m_SideMenu->SetVisible(park);
  if (m_MapLayers) m_MapLayers->SetVisible(park);
}

void CMainUI::Show(bool shown, bool visiting) {
  if (!m_Built) return;
  SetVisible(shown);
  m_Visiting = visiting;
  const bool own = shown && !visiting;
  for (Quorvane::CUIObject* node :
       std::initializer_list<Quorvane::CUIObject*>{m_SideMenu, m_MapLayers, m_SideNotif, m_InfoBar, m_Clock})
    node->SetVisible(own);
  // Shown again over an open page (back from the race), the park's controls stay off it.
  if (own) ShowPageControls();
  if (!shown) {
    OpenPage(PAGE_PARK);
    m_ObjectMenu->Hide();
    m_PlacementMenu->Hide();
    m_MapLayers->Reset();
  }
  Invalidate(true);
}

// The flag is kept even before the tree is built; it also blocks the page keys and the daily
// summary's click. When pages go off, the side bars are closed as well as hidden, while the info
// bar stays in view and only stops taking touches.
void CMainUI::EnablePages(bool enabled) {
  m_PagesEnabled = enabled;
  if (!m_Built) return;
  if (!enabled) {
    m_SideMenu->Show(false);
    m_MapLayers->Show(false);
    m_SideNotif->Show(false);
  }
  m_SideMenu->SetVisible(enabled);
  m_MapLayers->SetVisible(enabled);
  m_SideNotif->SetVisible(enabled);
  m_InfoBar->EnableTouch(enabled);
}

void CMainUI::ShowSideMenu(bool visible) {
  if (m_SideMenu) m_SideMenu->SetVisible(visible);
}

void CMainUI::ShowMapLayers(bool visible) {
  if (m_MapLayers) m_MapLayers->SetVisible(visible);
}

void CMainUI::ShowNotification(bool visible) {
  if (m_SideNotif) m_SideNotif->SetVisible(visible);
}

// A park counts as running only when one is loaded and the map itself is the controller's current
// state; with no controller it is not running.
void CMainUI::FollowPark() {
  if (!m_Map) return;
  const CGameStateController* controller = CGameStateController::Peek();
  const bool running =
      m_Map->GetMode() != CZooMap::MODE_NO_PARK && controller && controller->GetCurrentState() == m_Map;
  const bool visiting = running && m_Map->GetParkMode() != CZooMap::PARK_OWN;
  // Only a park starting or ending (or another park) changes what shows.
  if (running == m_ParkRunning && visiting == m_Visiting) return;
  m_ParkRunning = running;
  Show(running, visiting);
}

void CMainUI::UpdateFigures() {
  if (!m_Map || m_Map->GetMode() == CZooMap::MODE_NO_PARK) return;
  IZooSimulator& simulator = m_Map->GetSimulator();
  CSimulator& park = m_Map->GetParkSimulator();
  m_InfoBar->SetFigures(simulator.GetCash(), simulator.GetStrongCurrency(), park.GetPopularity());
  if (park.GetDayDuration() > 0) m_Clock->SetDayFraction(park.GetTime() / park.GetDayDuration());
  m_Clock->SetDayDuration(park.GetDayDuration());
}

// Runs ahead of CUIObject::Update, so a page that asked to close has left the tree by then.
void CMainUI::ClosePageIfAsked() {
  IHudPage* open = GetPage(m_CurrentPage);
  if (!open || !open->WantsClose()) return;
  PlaySFX("sfx_cancel");
  OpenPage(PAGE_PARK);
}

void CMainUI::Update() {
  if (!m_Built) return;
  m_Tutorial = m_Host && m_Host->IsTutorial();
  FollowPark();
  if (!m_Visible) {
    CMapDrawable::SetHiddenLayers(0);
    return;
  }
  const int32_t w = Quorvane::g_System.GetScreenWidth(), h = Quorvane::g_System.GetScreenHeight();
  if (w != m_Width || h != m_Height) Resize(w, h);
  UpdateFigures();
  // Only the own park's needs are the player's to meet.
  if (m_Map && !m_Visiting && m_Map->GetMode() != CZooMap::MODE_NO_PARK && m_SideNotif)
    m_CareWatch.Update(m_Map->GetObjects(), Quorvane::g_System.GetFrameStep(), *m_SideNotif, m_Notice);
  // The switched-off layers fade only while their switches are on screen.
  CMapDrawable::SetHiddenLayers(m_MapLayers->IsVisible() ? ~m_MapLayers->GetLayerMask() & 0xFu : 0u);
  HandleKeys();
  ClosePageIfAsked();
  CUIObject::Update();
}

void CMainUI::Draw() {
  if (m_Built) CUIObject::Draw();
}

// The desktop's keys.

bool CMainUI::HandleKeys() {
  const Quorvane::CTouchManager& touches = Quorvane::g_System.GetTouchManager();
  auto pressed = [&touches](int code) { return touches.IsKeyPressedThisFrame(code); };
  if (!m_Map || (m_Host && m_Host->IsDialogOpen())) return false;
  if (pressed(platform::key::Back)) {
    OnBackKey();
    return true;
  }
  // While the advisor speaks, the other keys wait: back alone closes the dialog.
  if (m_ActorDialog->GetVisible()) return false;
  // The menu key switches between the park and the options.
  if (pressed(platform::key::Menu) && !m_Visiting && m_PagesEnabled) {
    OpenPage(m_CurrentPage == PAGE_OPTIONS ? PAGE_PARK : PAGE_OPTIONS);
    return true;
  }
  const bool placing =
      m_PlacementMenu->GetVisible() && m_PlacementMenu->GetState() != CUIContextMenu::STATE_CLOSING;
  if (placing && pressed(platform::key::Enter)) {
    m_Map->HandleContextMenuClickFlat(CUIContextMenu::VALID);
    return true;
  }
  if (placing && pressed(platform::key::LetterR) &&
      (m_PlacementMenu->GetEnabledFlags() & CUIContextMenu::FLIP)) {
    m_Map->HandleContextMenuClickFlat(CUIContextMenu::FLIP);
    return true;
  }
  // Selling from the keyboard asks the same as the menu: only what the open menu offers to sell.
  if (pressed(platform::key::Delete) && m_ObjectMenu->GetState() == CUIContextMenu::STATE_OPEN) {
    const uint32_t flags = m_ObjectMenu->GetEnabledFlags();
    const uint32_t sale = flags & CUIContextMenu::SELL    ? uint32_t(CUIContextMenu::SELL)
                          : flags & CUIContextMenu::STORE ? uint32_t(CUIContextMenu::STORE)
                                                          : 0u;
    if (!sale) return false;
    // Selling what the park's popularity counts on is asked first: Delete again sells it.
    const CGpObject* selected = m_Map->GetSelectedObject();
    const CLogicRsc* logic = selected ? selected->GetLogic() : nullptr;
    const uint32_t popularity = logic ? logic->GetPopularity() : 0;
    if (popularity > 0 && (m_DeleteArmed != selected || !m_Notice || !m_Notice->IsShown())) {
      m_DeleteArmed = selected;
      if (m_Notice) m_Notice->Show(HudTextWithValue("sell_confirm", int(popularity)).GetData());
      return true;
    }
    m_DeleteArmed = nullptr;
    if (m_Notice) m_Notice->Show(nullptr);
    m_Map->HandleContextMenuClick(sale);
    return true;
  }
  if (m_Visiting || !m_PagesEnabled) return false;
  const struct {
    int m_Key;
    EUIPage m_Page;
  } kPageKeys[] = {{platform::key::LetterS, PAGE_SHOP},
                   {platform::key::LetterI, PAGE_INVENTORY},
                   {platform::key::Tab, PAGE_RACE}};
  for (const auto& shortcut : kPageKeys) {
    if (!pressed(shortcut.m_Key)) continue;
    if (m_CurrentPage == shortcut.m_Page) {
      PlaySFX("sfx_cancel");
      OpenPage(PAGE_PARK);
    } else if (m_CurrentPage == PAGE_PARK || IsFullPage(m_CurrentPage)) {
      OpenPage(shortcut.m_Page);
    }
    return true;
  }
  return false;
}

// One press closes one thing. The map and the tree's nodes are used untested further down, which
// relies on HandleKeys having checked the map and Update having checked that the tree is built.
void CMainUI::OnBackKey() {
  if (m_ActorDialog && m_ActorDialog->GetVisible()) {
    CloseActorDialog();
    return;
  }
  if (IHudPage* open = GetPage(m_CurrentPage)) {
    // A page that returns true has used the press itself and stays open.
    if (open->OnBack()) return;
    PlaySFX("sfx_cancel");
    OpenPage(PAGE_PARK);
    return;
  }
  // Reached when the slot was emptied while its page was current; OpenPage still removes the node
  // and unlocks the park.
  if (IsFullPage(m_CurrentPage)) {
    OpenPage(PAGE_PARK);
  } else if (m_InfoPanel->IsOpen()) {
    m_InfoPanel->Hide();
  } else if (m_PlacementMenu->GetVisible() && m_PlacementMenu->GetState() != CUIContextMenu::STATE_CLOSING) {
    // Sent to the map like a press on the menu, so the map learns of the cancel; hiding the bar
    // here would not tell it.
    m_Map->HandleContextMenuClickFlat(CUIContextMenu::CANCEL);
  } else if (m_ObjectMenu->GetVisible() && m_ObjectMenu->GetState() != CUIContextMenu::STATE_CLOSING) {
    m_Map->HandleContextMenuClick(CUIContextMenu::CANCEL);
  } else if (m_SideMenu->IsShown()) {
    m_SideMenu->Show(false);
  } else if (m_MapLayers->IsShown()) {
    m_MapLayers->Show(false);
  } else if (!m_Visiting && m_Host) {
    // Nothing left open: back leaves the park for the title screen.
    m_Host->QuitPark();
  }
}

// What the park asks of its HUD.

void CMainUI::OpenEditMode(bool) {
  // The argument is not used: either way an open page is closed, so that the park is in front.
  OpenPage(PAGE_PARK);
}

void CMainUI::PlaySFX(const char* name) {
  HudPlaySFX(name);
}

void CMainUI::Blink(EBlink what) {
  if (!m_InfoBar) return;
  switch (what) {
    case BLINK_CASH:
      m_InfoBar->BlinkCash(false);
      break;
    case BLINK_STRONG:
      m_InfoBar->BlinkAP(false);
      break;
    case BLINK_POPULARITY:
      m_InfoBar->BlinkPop();
      break;
  }
}

// Flags and price are set before the state is looked at, so they hold on each path. An open or
// opening menu is refreshed in place without replaying its opening; a closing one is cut short
// with HideNow and then opened afresh.
void CMainUI::ShowObjectMenu(uint32_t flags, int32_t value) {
  if (!m_ObjectMenu) return;
  m_ObjectMenu->Setup(flags);
  m_ObjectMenu->GetPriceTag()->SetValue(value);
  const int state = m_ObjectMenu->GetState();
  if (state == CUIContextMenu::STATE_OPEN || state == CUIContextMenu::STATE_OPENING) {
    // A new value on the open menu (the ticket price): the price tag alone changes.
    m_ObjectMenu->GetPriceTag()->SetVisible((flags & CUIContextMenu::PRICE_TAG) != 0);
    m_ObjectMenu->Invalidate(true);
    return;
  }
  if (state == CUIContextMenu::STATE_CLOSING) m_ObjectMenu->HideNow();
  m_ObjectMenu->Show();
}

void CMainUI::HideObjectMenu() {
  if (m_ObjectMenu) m_ObjectMenu->Hide();
}

bool CMainUI::IsObjectMenuVisible() const {
  return m_ObjectMenu && m_ObjectMenu->GetVisible();
}

// Busy means mid-animation: a menu that is fully open or closed gives false.
bool CMainUI::IsObjectMenuBusy() const {
  if (!m_ObjectMenu) return false;
  const int state = m_ObjectMenu->GetState();
  return state == CUIContextMenu::STATE_OPENING || state == CUIContextMenu::STATE_CLOSING;
}

// Tests visibility alone. OnBackKey asks IsOpen instead, which leaves out a panel that is already
// closing.
bool CMainUI::IsInfoPanelVisible() const {
  return m_InfoPanel && m_InfoPanel->GetVisible();
}

void CMainUI::ShowPlacementMenu(bool flip) {
  if (!m_PlacementMenu) return;
  // A new placement replaces the last one at once, even while its bar is still closing.
  m_PlacementMenu->HideNow();
  m_PlacementMenu->Setup(CUIContextMenu::CANCEL | CUIContextMenu::VALID | (flip ? CUIContextMenu::FLIP : 0u));
  m_PlacementMenu->Show();
}

void CMainUI::HidePlacementMenu() {
  if (m_PlacementMenu) m_PlacementMenu->Hide();
}

void CMainUI::SetPlacementPrice(int32_t amount, bool inCash) {
  if (m_PlacementMenu) m_PlacementMenu->SetPrice(amount, inCash);
}

void CMainUI::SetPlacementRefusal(const char* textKey) {
  if (m_PlacementMenu) m_PlacementMenu->SetRefusal(textKey ? HudText(textKey) : nullptr);
}

void CMainUI::ShowNotice(const char* textKey) {
  if (m_Notice) m_Notice->Show(textKey ? HudText(textKey) : nullptr);
}

void CMainUI::PlacePlacementMenu(const SScreenRect& rect) {
  if (!m_PlacementMenu) return;
  CUIDisplayParam* param = m_PlacementMenu->FindDisplayParam();
  const float W = float(Quorvane::g_System.GetScreenWidth()), H = float(Quorvane::g_System.GetScreenHeight());
  if (!param || W <= 0 || H <= 0) return;
  const float menuH = param->m_SizeY * H;
  float top = rect.m_Y - menuH;
  // Above the object, or under it when above would cover the info bar's counters.
  if (top < kInfoBarBottom * H) top = rect.m_Y + rect.m_Height;
  // An object as tall as the screen leaves room on neither side: the bar then covers its foot
  // rather than fall off the bottom, where nobody could tap its buttons or read the refusal's
  // strip under them.
  top = std::min(top, H - menuH * (1 + CUIContextMenuFlat::kRefusalStripHeight));
  // Centred over it, but never cut off by the screen's sides.
  param->m_PosX =
      std::clamp((rect.m_X + rect.m_Width / 2) / W - param->m_SizeX / 2, 0.f, 1.f - param->m_SizeX);
  param->m_PosY = top / H;
  m_PlacementMenu->Invalidate(true);
}

void CMainUI::PlaceObjectMenu(const SScreenRect& rect) {
  if (!m_ObjectMenu) return;
  CUIDisplayParam* param = m_ObjectMenu->FindDisplayParam();
  const float W = float(Quorvane::g_System.GetScreenWidth()), H = float(Quorvane::g_System.GetScreenHeight());
  if (!param || W <= 0 || H <= 0) return;
  // The ring round the object's middle, its buttons (which stand half outside the ring) whole on
  // the screen and under the info bar's counters.
  const float x = (rect.m_X + rect.m_Width / 2) / W - param->m_SizeX / 2;
  const float y = (rect.m_Y + rect.m_Height / 2) / H - param->m_SizeY / 2;
  const float edgeX = param->m_SizeX * CUIContextMenu::kButtonSize / 2 / kObjectMenuSize;
  const float edgeY = param->m_SizeY * CUIContextMenu::kButtonSize / 2 / kObjectMenuSize;
  const float minX = edgeX, maxX = std::max(minX, 1.f - param->m_SizeX - edgeX);
  const float minY = kInfoBarBottom + edgeY, maxY = std::max(minY, 1.f - param->m_SizeY - edgeY);
  const float posX = std::clamp(x, minX, maxX), posY = std::clamp(y, minY, maxY);
  if (posX == param->m_PosX && posY == param->m_PosY) return;
  param->m_PosX = posX;
  param->m_PosY = posY;
  m_ObjectMenu->Invalidate(true);
}

void CMainUI::OpenShop(int tab) {
  m_KeepSelection = true;
  OpenPage(PAGE_SHOP, tab);
}

void CMainUI::ShowBonus(EBonus type, int32_t amount) {
  static_assert(int(BONUS_VARIETY) == CUIBonus::BONUS_VARIETY &&
                    int(BONUS_CASH) == CUIBonus::BONUS_QUEST_CASH &&
                    int(BONUS_ITEM_STORED) == CUIBonus::BONUS_ITEM_STORED &&
                    int(BONUS_ACHIEVEMENT) == CUIBonus::BONUS_ACHIEVEMENT,
                "the park's bonus kinds are the bonus display's lines");
  if (m_Bonus) m_Bonus->ShowBonus(int(type), amount);
}

void CMainUI::ShowInfoPanel(const SZooInfo& info) {
  if (!m_InfoPanel) return;
  // Rows and icons are appended, so without clearing first they would add to those of the object
  // shown before. Show comes last, when the content is complete.
  m_InfoPanel->ClearContent();
  m_InfoPanel->SetTitle(HudText(info.m_Title.c_str()));
  for (const SZooInfo::SRow& row : info.m_Rows)
    m_InfoPanel->AddRentability(row.m_Icon.c_str(), row.m_Value,
                                row.m_Gauge ? CUIRentability::VALUE_GAUGE : CUIRentability::VALUE_NUMBER,
                                row.m_Inverted);
  for (const std::string& icon : info.m_Icons) m_InfoPanel->AddIcon(icon.c_str());
  m_InfoPanel->Show();
}

bool CMainUI::AreSoundsOn() const {
  return HudSoundsOn();
}

// However the panel comes to hide, the map's selection goes with it. The map is read at the time
// of the call, so a map set later is the one told.
void CMainUI::OnInfoPanelHidden(void* hud) {
  if (CZooMap* map = static_cast<CMainUI*>(hud)->m_Map) map->DeselectObject();
}

bool CMainUI::IsActorDialogOpened() const {
  if (!m_Built || m_CurrentPage != PAGE_PARK) return false;
  return m_ActorDialog->GetVisible() || m_Alan->GetVisible() || m_Rater->GetVisible() ||
         (m_Host && m_Host->IsDailyGiftShown());
}

bool CMainUI::OpenActorDialog(int actor, const char* text, bool overPage) {
  if (!m_Built || !text || !*text || !GetVisible() || m_Visiting ||
      (!overPage && m_CurrentPage != PAGE_PARK) || IsActorDialogOpened())
    return false;
  // While the advisor speaks the park's menus wait; they come back when the dialog ends. Over a
  // page they are away already.
  if (m_CurrentPage == PAGE_PARK) EnablePages(false);
  PlaceActorDialog();
  m_ActorDialog->Show(actor, text);
  if (Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Peek()) handler->UIHasChanged();
  return true;
}

bool CMainUI::OpenAlanDialog(const char* uid, const char* text) {
  // The dialog must come first. With the picture already visible, IsActorDialogOpened would be
  // true and the words would be refused. An empty uid gives the words without a picture.
  if (!OpenActorDialog(CUIActorDialog::ACTOR_ALAN, text)) return false;
  if (uid && *uid) m_Alan->Show(uid);
  return true;
}

bool CMainUI::GetParkFocus(Quorvane::Vec2f& at) const {
  if (!m_Map || m_Map->GetMode() == CZooMap::MODE_NO_PARK) return false;
  // Else the newest pen, path or building: what the player just built, or the entrance of a new park
  // (the scenery and the locked zones are older than anything the player makes).
  const CGpObject* focus = m_Map->GetSelectedObject();
  const auto& objects = m_Map->GetObjects();
  for (auto it = objects.rbegin(); !focus && it != objects.rend(); ++it) {
    const uint32_t type = (*it)->GetType();
    if (type == CGpObject::GP_ENCLOSURE || type == CGpObject::GP_ROAD || type == CGpObject::GP_BUILDING)
      focus = *it;
  }
  if (!focus) return false;
  uint32_t x0, y0, x1, y1;
  focus->GetBounds(x0, y0, x1, y1);
  const CGridElement* tile =
      x0 <= x1 ? m_Map->GetGrid().GetElementAt(int(x0 + x1) / 2, int(y0 + y1) / 2) : nullptr;
  if (!tile) return false;
  const CIsoMap::Vec2f p = m_Map->ToScreen(m_Map->MapToScreen(*tile));
  at = {p.x, p.y};
  return true;
}

void CMainUI::PlaceActorDialog() {
  // A compact box on the half of the screen away from what the park shows: under the info bar
  // when the focus lies in the lower half, at the bottom otherwise.
  Quorvane::Vec2f focus;
  const bool top = GetParkFocus(focus) && GetHeight() > 0 && focus.y > float(GetHeight()) / 2;
  const float y = top ? kDialogTop : kReferenceHeight - kDialogHeight;
  m_ActorDialog->ResetDisplayParam();
  m_ActorDialog->AddDisplayParam(
      Quorvane::CUIDisplayParam(kAll, kDialogLeft / kReferenceWidth, y / kReferenceHeight,
                                kDialogWidth / kReferenceWidth, kDialogHeight / kReferenceHeight, false));
  m_ActorDialog->Invalidate(true);
}

void CMainUI::CloseActorDialog() {
  if (m_ActorDialog) m_ActorDialog->Hide();
}

void CMainUI::SetAdvisorFont(const platform::TtfConfig& font) {
  m_AdvisorFont = font;
  m_HasAdvisorFont = true;
  if (m_ActorDialog) m_ActorDialog->SetFont(font);
}

void CMainUI::OnActorDialogEnd(void* hud, CUIActorDialog*, int) {
  // Alan's picture goes with the words he says about it.
  auto* self = static_cast<CMainUI*>(hud);
  if (CUIAlan* alan = self->m_Alan) alan->Hide();
  // A page's own advisor leaves the page as it was: its menus stay away until the page closes.
  if (self->m_CurrentPage == PAGE_PARK)
    self->EnablePages(true);
  else
    self->m_PagesEnabled = true;
}

// True tells the caller it need not ask again, even if no prompt appeared; false means try later.
// Once the prompt shows, the pages stay off until EnablePages(true) is called.
bool CMainUI::ShowRater() {
  if (!m_Built || !m_Map || m_Map->GetParkMode() != CZooMap::PARK_OWN || m_CurrentPage != PAGE_PARK ||
      IsActorDialogOpened())
    return false;
  if (!m_Host || m_Host->IsRated()) return true;
  if (m_Host->IsRaterEnabled()) {
    EnablePages(false);
    m_Rater->SetVisible(true);
  }
  // Also when the prompt is switched off, so that the quest that asked is done with it.
  return true;
}

bool CMainUI::OpenDailySummary() {
  if (!m_Built || !GetPage(PAGE_DAY_SUMMARY)) return false;
  return m_SideNotif->AddNotif(NOTIF_DAY_SUMMARY, &OnClickDailySummary, this, nullptr);
}

bool CMainUI::OnClickDailySummary(void* hud, void*) {
  auto* self = static_cast<CMainUI*>(hud);
  // While the pages are off the notification stays for later.
  if (self->m_PagesEnabled) self->OpenPage(PAGE_DAY_SUMMARY);
  return self->m_PagesEnabled;
}

// Needs both the park page in front and the controller in its map state, so it is false when there
// is no controller.
bool CMainUI::IsParkShown(void* hud) {
  const auto* self = static_cast<CMainUI*>(hud);
  const CGameStateController* controller = CGameStateController::Peek();
  return self->m_CurrentPage == PAGE_PARK && controller && controller->IsCurrentState("map");
}

// Only the two quest bonuses blink the bar; other types pass through without effect.
void CMainUI::OnBonusLineShown(void* hud, int type) {
  CUIInfoBar* bar = static_cast<CMainUI*>(hud)->m_InfoBar;
  if (!bar) return;
  if (type == CUIBonus::BONUS_QUEST_CASH) bar->BlinkCash(true);
  if (type == CUIBonus::BONUS_QUEST_AP) bar->BlinkAP(true);
}
