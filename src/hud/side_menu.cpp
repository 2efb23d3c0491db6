/*
 * Builds the column of buttons under the toggle and turns a release on one of them into a page
 * opening or a host call. The constructor makes the pieces through CUISlideBar, which does the
 * sliding and calls EnableButtons as the panel opens and closes. Building, hiding, restacking and
 * press lookup share the m_Buttons slots, where a null slot means that no button was built. Update
 * polls the host for the stored-item count before the base moves the panel.
 */
#include "hud/side_menu.h"

#include <numbers>
#include <string>

#include "hud/hud_text.h"
#include "hud/main_ui.h"
#include "ui/ui_adapt.h"
#include "ui/ui_button.h"
#include "ui/ui_label.h"
#include "ui/ui_sprite.h"

using Quorvane::CUIButton;
using Quorvane::CUIDisplayParam;

// Indexed by ESideMenuBt. Slot 1 has no picture, so the constructor builds no button there and its
// pointer stays null.
const char* const CUISideMenu::s_ButtonsTex[kButtonCount] = {
    "ui/bt_shop1", nullptr, "ui/bt_collections", "ui/bt_map", "ui/bt_options", "ui/bt_quit"};

namespace {
constexpr uint32_t kAll = CUIDisplayParam::ALL_FLAGS;
}

CUISideMenu::CUISideMenu(CMainUI& hud, bool online) : CUISlideBar(true), m_Hud(hud) {
  SetName("sidemenu");
  const float top = 0.135f;
  BuildPieces("ui/bt_shop", &Quorvane::UIDP_ADAPT_VT_OBJ, 0.91f, top, 0.09f, 0.9996875f, 0.91f, 0, 0.82f,
              0.15f, std::numbers::pi_v<float> / 4);
  // Read back after BuildPieces, since the adapt function may have changed the toggle's placement.
  // With the values passed above, 0 + 0.9 * 0.15 gives a rest position of 0.135.
  if (const CUIDisplayParam* toggle = GetToggle()->FindDisplayParam())
    m_Rest = toggle->m_PosY + 0.9f * toggle->m_SizeY;
  // The factor 0.99 matches the base's starting m_Slide of -0.99; the first visible Update then
  // finishes the closing to -1.
  if (CUIDisplayParam* panel = GetPanel()->FindDisplayParam())
    panel->m_PosY = m_Rest - 0.99f * panel->m_SizeY;
  float y = 0;
  for (int b = 0; b < kButtonCount; ++b) {
    // A skipped slot adds nothing to y, so no gap is left. Online, the buttons sit at 0, 0.1385,
    // 0.2771, 0.4156 and 0.5542, and the cap at 0.6927.
    if (!s_ButtonsTex[b] || (b == BT_MAP && !online)) continue;
    auto* button = new CUIButton();
    button->SetName(s_ButtonsTex[b] + 3);
    button->SetTexture(CUIButton::STATE_ON, HudPicture(s_ButtonsTex[b]).c_str());
    button->AddDisplayParam(CUIDisplayParam(kAll, 0, y, 1, kButtonHeight, true));
    button->RegisterOnRelease(this, &OnButtonUp);
    // Off until the panel is fully open, when CUISlideBar::Update calls EnableButtons(true).
    button->m_State = CUIButton::STATE_OFF;
    AddArrow(*button, -1, 0, std::numbers::pi_v<float> / 2);
    GetPanel()->AddChild(button);
    // The panel holds the button from here on; m_Buttons keeps a borrowed pointer.
    button->Release();
    m_Buttons[size_t(b)] = button;
    y += kButtonStep;
  }
  m_Cap = new Quorvane::CUISprite();
  m_Cap->SetTexture(HudPicture("ui/bg_shop_bottom").c_str());
  m_Cap->AddDisplayParam(CUIDisplayParam(kAll, 0, y, 1, kButtonHeight, true));
  GetPanel()->AddChild(m_Cap);
  m_Cap->Release();

  // The count of stored items over the inventory button's bottom-right corner.
  if (CUIButton* inventory = m_Buttons[BT_INVENTORY]) {
    m_Badge = new Quorvane::CUISprite();
    m_Badge->SetName("invbg");
    m_Badge->SetTexture(HudPicture("ui/token_ready_bg").c_str());
    CUIDisplayParam badge(kAll, 0, 0, 1, 1, true);
    badge.Scale(0.4f, 0.4f, Quorvane::UI_ANCHOR_RIGHT | Quorvane::UI_ANCHOR_BOTTOM);
    m_Badge->AddDisplayParam(badge);
    m_Badge->SetVisible(false);
    inventory->AddChild(m_Badge);
    m_Badge->Release();
    m_BadgeLabel = new Quorvane::CUILabel();
    m_BadgeLabel->SetName("invitems");
    SetHudLabelFont(*m_BadgeLabel, 3);
    m_BadgeLabel->m_Color = {255, 0, 0, 255};
    m_BadgeLabel->m_ShrinkToFit = true;
    m_BadgeLabel->AddDisplayParam(CUIDisplayParam::FillParent(kAll));
    m_Badge->AddChild(m_BadgeLabel);
    m_BadgeLabel->Release();
  }
}

CUIButton* CUISideMenu::GetButton(int button) const {
  return button >= 0 && button < kButtonCount ? m_Buttons[size_t(button)] : nullptr;
}

void CUISideMenu::Blink(int button) {
  // BT_TOGGLE is 6, one past the last slot, so GetButton would answer null for it.
  if (button == BT_TOGGLE) {
    ShowToggleHint();
    return;
  }
  if (CUIButton* built = GetButton(button)) BlinkArrow(built);
}

void CUISideMenu::SetButtonVisible(int button, bool visible) {
  CUIButton* built = GetButton(button);
  if (!built) return;
  built->SetVisible(visible);
  Restack();
}

bool CUISideMenu::IsButtonVisible(int button) const {
  const CUIButton* built = GetButton(button);
  return built && built->GetVisible();
}

// Closes the gap a hidden button leaves. With the map button hidden, the options button moves up
// from 0.4156 to 0.2771 and the cap follows the last visible button.
void CUISideMenu::Restack() {
  float y = 0;
  for (CUIButton* button : m_Buttons) {
    if (!button || !button->GetVisible()) continue;
    if (CUIDisplayParam* param = button->FindDisplayParam()) param->m_PosY = y;
    y += kButtonStep;
  }
  if (CUIDisplayParam* cap = m_Cap->FindDisplayParam()) cap->m_PosY = y;
  GetPanel()->Invalidate(true);
}

void CUISideMenu::EnableButtons(bool enabled) {
  for (CUIButton* button : m_Buttons)
    if (button) button->m_State = enabled ? CUIButton::STATE_ON : CUIButton::STATE_OFF;
}

void CUISideMenu::SetInventoryCount(int count) {
  if (!m_Badge) return;
  const bool shown = count >= 1;
  if (shown) {
    const std::string text = std::to_string(count);
    // This runs every frame through Update, so the label is set only when the number has changed.
    if (text != m_BadgeLabel->GetText().GetData()) m_BadgeLabel->SetText(text.c_str());
  }
  if (m_Badge->GetVisible() != shown) {
    m_Badge->SetVisible(shown);
    m_Badge->Invalidate(true);
  }
}

void CUISideMenu::Update() {
  if (IHudHost* host = m_Hud.GetHost()) SetInventoryCount(host->GetInventorySize());
  CUISlideBar::Update();
}

bool CUISideMenu::OnButtonUp(void* userData, Quorvane::CUIObject* node, int32_t, int32_t) {
  auto* menu = static_cast<CUISideMenu*>(userData);
  int pressed = -1;
  for (int b = 0; b < kButtonCount; ++b)
    if (menu->m_Buttons[size_t(b)] == node) pressed = b;
  // A button still sliding in (off) takes no press.
  if (pressed < 0 || static_cast<CUIButton*>(node)->m_State == CUIButton::STATE_OFF) return true;
  menu->ForgetArrow(node);
  CMainUI& hud = menu->m_Hud;
  switch (pressed) {
    case BT_SHOP:
      hud.OpenPage(CMainUI::PAGE_SHOP);
      break;
    case BT_INVENTORY:
      hud.OpenPage(CMainUI::PAGE_INVENTORY);
      break;
    case BT_MAP:
      if (IHudHost* host = hud.GetHost()) host->OpenSocialMap();
      break;
    case BT_OPTIONS:
      hud.OpenPage(CMainUI::PAGE_OPTIONS);
      break;
    case BT_QUIT:
      // The menu stays open while the park is left.
      if (IHudHost* host = hud.GetHost()) host->QuitPark();
      return true;
    default:
      return true;
  }
  menu->Show(false);
  return true;
}
