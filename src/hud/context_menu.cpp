/*
 * Runs a menu of buttons that grow when it opens and shrink when it closes. The constructor makes
 * every button of the table once; Show and Hide start their animations, and UpdateBeforeChildren
 * steps and places them. Once no animation is playing, OnAnimDone turns opening into open, or
 * closing into hidden. A released button reaches the owner as its flag through the callback. The
 * flat bar reuses all this and replaces the placing, adding a price and a refusal text.
 */
#include "hud/context_menu.h"

#include <cmath>
#include <numbers>
#include <string>

#include "graphics/animation_ui.h"
#include "hud/hud_sound.h"
#include "hud/hud_text.h"
#include "ui/price_tag.h"
#include "ui/screen.h"
#include "ui/ui_button.h"
#include "ui/ui_label.h"

using Quorvane::CUIButton;
using Quorvane::CUIDisplayParam;
using Quorvane::Vec2f;

namespace {

// One button of the menu. m_Picture is a base path: the constructor appends _on and _p to it for
// the two button states.
struct SButtonDef {
  uint32_t m_Flag;
  const char* m_Picture;
  const char* m_Caption;  // the localised text key of the name under the button
};

// Creation order is the ring's order: the first enabled button sits at the top.
constexpr SButtonDef kButtons[] = {
    {CUIContextMenu::CANCEL, "ui/ingame/bt_cancel", "menu_cancel"},
    {CUIContextMenu::VALID, "ui/ingame/bt_valid", "menu_valid"},
    {CUIContextMenu::FLIP, "ui/ingame/bt_flip", "menu_flip"},
    {CUIContextMenu::INFO, "ui/ingame/bt_info", "menu_info"},
    {CUIContextMenu::SELL, "ui/ingame/bt_sell", "menu_sell"},
    {CUIContextMenu::STORE, "ui/ingame/bt_storeitem", "menu_store"},
    {CUIContextMenu::MOVE, "ui/ingame/bt_move", "menu_move"},
    {CUIContextMenu::ADD_ANIMAL, "ui/ingame/bt_addanimal", "menu_add_animal"},
    {CUIContextMenu::PRICE_UP, "ui/ingame/bt_priceup", "menu_price_up"},
    {CUIContextMenu::PRICE_DOWN, "ui/ingame/bt_pricedown", "menu_price_down"},
    {CUIContextMenu::FEED, "ui/ingame/bt_meat", "menu_feed"},
    {CUIContextMenu::HEAL, "ui/ingame/bt_heal", "menu_heal"},
    {CUIContextMenu::WATER, "ui/ingame/bt_water", "menu_water"},
    {CUIContextMenu::FIRE, "ui/ingame/bt_fired", "menu_fire"},
    {CUIContextMenu::LEND, "ui/ingame/bt_lend", "menu_lend"},
};

constexpr uint32_t kAll = CUIDisplayParam::ALL_FLAGS;

}  // namespace

CUIContextMenu::CUIContextMenu(const char* picture, float width, float height)
    : m_Width(width), m_Height(height) {
  // On 4:3 screens a narrower reference keeps the ring about round.
  m_RefWidth = CScreen::s_ScreenAR == 1 ? 640.f : 800.f;
  m_RefHeight = 480.f;
  // Width and height are in units of the reference screen and become fractions of it: 256 by 128
  // against 800 by 480 gives 0.32 by 0.267, with the left edge at 0.34 to centre it.
  const float w = width / m_RefWidth, h = height / m_RefHeight;
  AddDisplayParam(
      CUIDisplayParam(kAll, 0.5f - w * 0.5f, 0.5f - h * 0.5f, w, h, false).KeepAspect(width / height));
  SetTexture(HudPicture(picture ? picture : "ui/ingame/bg_menu").c_str());

  const Vec2f reference{std::trunc(width), std::trunc(height)};
  for (const SButtonDef& def : kButtons) {
    auto* button = new CUIButton();
    const std::string path = HudPicture(def.m_Picture);
    button->SetTexture(CUIButton::STATE_ON, (path + "_on").c_str());
    button->SetTexture(CUIButton::STATE_PRESSED, (path + "_p").c_str());
    button->AddDisplayParam(CUIDisplayParam(kAll, 0, 0, kButtonSize / width, kButtonSize / height, true));
    button->RegisterOnRelease(this, &OnButtonRelease);
    // Skips the five characters of the prefix, so every caption key in the table must begin with
    // "menu_".
    button->SetName(def.m_Caption + 5);  // "menu_sell" is the button "sell"
    AddCaption(*button, HudText(def.m_Caption));
    AddChild(button);
    // The child link now holds the button; m_Buttons keeps a plain pointer beside it.
    button->Release();
    SButton entry;
    entry.m_Button = button;
    entry.m_Flag = def.m_Flag;
    entry.m_Grow = std::make_unique<Quorvane::CUIAnim>(button, reference, true);
    entry.m_Grow->SetDuration(kGrowSeconds);
    // Grows from nothing to kButtonSize, in the same units as the menu's width and height. Hide
    // plays the same frames in reverse.
    entry.m_Grow->GetSizeChannel().AddFrame(0.f, Vec2f{0, 0});
    entry.m_Grow->GetSizeChannel().AddFrame(kGrowSeconds, Vec2f{kButtonSize, kButtonSize});
    m_Buttons.push_back(std::move(entry));
  }
  m_PriceTag = new Quorvane::CUIPrice();
  const float tagW = 128.f / width, tagH = 64.f / height;
  m_PriceTag->AddDisplayParam(
      CUIDisplayParam(kAll, 0.5f - tagW * 0.5f, 0.5f - tagH * 0.5f, tagW, tagH, true));
  m_PriceTag->SetVisible(false);
  AddChild(m_PriceTag);
  m_PriceTag->Release();
  SetVisible(false);
}

// Defined here, where CUIAnim is a complete type, as the unique_ptr in each entry needs to delete
// it.
CUIContextMenu::~CUIContextMenu() = default;

void CUIContextMenu::AddCaption(CUIButton& button, const char* text) {
  // A cream pill under the button with its name, so that no button is a riddle.
  auto* pill = new Quorvane::CUISprite();
  pill->SetName("caption");
  pill->SetTexture(HudPicture("ui/ingame/warningbar").c_str());
  // Fractions of the button: the pill overhangs it by 0.3 on both sides, staying centred, and
  // covers its lowest 14%.
  pill->AddDisplayParam(CUIDisplayParam(kAll, -0.3f, 0.86f, 1.6f, 0.34f, true));
  auto* label = new Quorvane::CUILabel();
  SetHudLabelFont(*label, 1);
  label->m_ShrinkToFit = true;
  label->m_Color = {0x4a, 0x2f, 0x1f, 255};
  label->SetText(text);
  label->AddDisplayParam(CUIDisplayParam(kAll, 0.06f, 0.08f, 0.88f, 0.84f, true));
  pill->AddChild(label);
  label->Release();
  button.AddChild(pill);
  pill->Release();
}

bool CUIContextMenu::IsFlagEnabled(uint32_t flag) const {
  for (const SButton& button : m_Buttons)
    if (button.m_Flag == flag) return true;
  return false;
}

// Null for a flag that has no button, such as PRICE_TAG.
CUIButton* CUIContextMenu::GetButton(uint32_t flag) const {
  for (const SButton& button : m_Buttons)
    if (button.m_Flag == flag) return button.m_Button;
  return nullptr;
}

// Does nothing on a menu that is open or opening, but a closing one is opened again.
void CUIContextMenu::Show() {
  if (m_State == STATE_OPEN || m_State == STATE_OPENING) return;
  m_State = STATE_OPENING;
  for (SButton& button : m_Buttons) {
    const bool shown = (m_EnabledFlags & button.m_Flag) != 0;
    button.m_Button->SetVisible(shown);
    button.m_Button->m_State = CUIButton::STATE_ON;
    // Stopped for the buttons not shown as well: Hide starts every animation, and one still
    // playing would hold back the step to STATE_OPEN.
    button.m_Grow->Stop();
    if (!shown) continue;
    button.m_Grow->Reverse(false);
    button.m_Grow->Start();
  }
  m_PriceTag->SetVisible((m_EnabledFlags & PRICE_TAG) != 0);
  SetVisible(true);
  Invalidate(true);
  HudPlaySFX("sfx_appear");
}

// The menu stays visible while its buttons shrink; OnAnimDone hides it at the end.
void CUIContextMenu::Hide() {
  if (m_State != STATE_OPEN && m_State != STATE_OPENING) return;
  m_State = STATE_CLOSING;
  for (SButton& button : m_Buttons) {
    button.m_Grow->Stop();
    button.m_Grow->Reverse(true);
    button.m_Grow->Start();
  }
  HudPlaySFX("sfx_vanish");
}

// Skips the shrinking and the sound. The animations are stopped so that none plays on in a hidden
// menu.
void CUIContextMenu::HideNow() {
  for (SButton& button : m_Buttons) button.m_Grow->Stop();
  m_State = STATE_HIDDEN;
  SetVisible(false);
}

// Called at every update without a playing animation, so it must do nothing in the open and hidden
// states.
void CUIContextMenu::OnAnimDone() {
  if (m_State == STATE_CLOSING) {
    m_State = STATE_HIDDEN;
    SetVisible(false);
  } else if (m_State == STATE_OPENING) {
    m_State = STATE_OPEN;
  }
}

void CUIContextMenu::AnimateButtons() {
  bool running = false;
  for (SButton& button : m_Buttons) {
    if (button.m_Grow->GetPlayState() != Quorvane::CAnimation::PLAY_PLAYING) continue;
    button.m_Grow->Update();
    // The state is read again because the update just made may have ended the animation; the menu
    // then changes state in this same frame.
    running |= button.m_Grow->GetPlayState() == Quorvane::CAnimation::PLAY_PLAYING;
  }
  if (!running) OnAnimDone();
}

void CUIContextMenu::UpdateBeforeChildren() {
  CUISprite::UpdateBeforeChildren();
  // Sizes are stepped before the placing, which centres each button by its size.
  AnimateButtons();
  PlaceButtons();
}

void CUIContextMenu::PlaceButtons() {
  int count = 0;
  // Only enabled buttons are counted, so they share the circle evenly with no gaps for the others.
  for (const SButton& button : m_Buttons) count += (m_EnabledFlags & button.m_Flag) ? 1 : 0;
  int c = 0;
  for (const SButton& button : m_Buttons) {
    if (!(m_EnabledFlags & button.m_Flag)) continue;
    const CUIDisplayParam* param = button.m_Button->FindDisplayParam();
    if (!param) continue;
    // Starts at the top and goes counterclockwise, as y grows downwards and the sine is
    // subtracted. With four buttons, they stand at the top, left, bottom and right. Each button's
    // centre lies on the menu's edge: one of size 0.2 at the top gets x 0.4 and y -0.1.
    const double angle = std::numbers::pi / 2 + 2 * std::numbers::pi * c / count;
    const float x = 0.5f + 0.5f * float(std::cos(angle)) - param->m_SizeX / 2;
    const float y = 0.5f - 0.5f * float(std::sin(angle)) - param->m_SizeY / 2;
    button.m_Button->SetDisplayPosition({x, y});
    ++c;
  }
  Invalidate(true);
}

void CUIContextMenu::ButtonReleased(CUIButton* button) {
  for (const SButton& entry : m_Buttons)
    if (entry.m_Button == button && m_Callback) {
      m_Callback(m_CallbackData, entry.m_Flag);
      // Leaves straight after the callback, without touching m_Buttons again.
      return;
    }
}

bool CUIContextMenu::OnButtonRelease(void* menu, Quorvane::CUIObject* node, int32_t, int32_t) {
  auto* self = static_cast<CUIContextMenu*>(menu);
  // A closing menu takes no more presses: a double tap never acts twice.
  if (self->m_State == STATE_CLOSING || self->m_State == STATE_HIDDEN) return false;
  self->ButtonReleased(static_cast<CUIButton*>(node));
  return false;
}

// The placement bar.

CUIContextMenuFlat::CUIContextMenuFlat() : CUIContextMenu("ui/ingame/bg_menu_flat", 256, 128) {
  // The base constructor has already made all the ring's buttons. The numbers below are fractions
  // of the 256 by 128 bar: this label starts at 90, 90 and is 90 by 16.
  m_PriceLabel = new Quorvane::CUILabel();
  SetHudLabelFont(*m_PriceLabel, 3);
  m_PriceLabel->m_ShrinkToFit = true;
  m_PriceLabel->AddDisplayParam(CUIDisplayParam(kAll, 0.3515625f, 0.703125f, 0.3515625f, 0.125f, true));
  AddChild(m_PriceLabel);
  m_PriceLabel->Release();
  auto icon = [this](const char* picture) {
    auto* sprite = new Quorvane::CUISprite();
    sprite->SetTexture(HudPicture(picture).c_str());
    // Both icons take the same spot, 32 by 32 at 62, 85; SetPrice shows one of them at most.
    sprite->AddDisplayParam(CUIDisplayParam(kAll, 0.2421875f, 0.6640625f, 0.125f, 0.25f, true));
    AddChild(sprite);
    sprite->Release();
    return sprite;
  };
  m_CashIcon = icon("ui/shop/ico_money");
  m_StrongIcon = icon("ui/shop/ico_points");
  // Must follow the label and both icons, which SetPrice uses without checking for null.
  SetPrice(0, true);

  // Under the bar, as wide as it: the pill of the warnings with the reason in dark red.
  m_RefusalStrip = new Quorvane::CUISprite();
  m_RefusalStrip->SetTexture(HudPicture("ui/ingame/warningbar").c_str());
  m_RefusalStrip->AddDisplayParam(CUIDisplayParam(kAll, -0.1f, 1.f, 1.2f, kRefusalStripHeight, true));
  m_RefusalStrip->SetVisible(false);
  AddChild(m_RefusalStrip);
  m_RefusalStrip->Release();
  m_RefusalLabel = new Quorvane::CUILabel();
  SetHudLabelFont(*m_RefusalLabel, 1);
  m_RefusalLabel->m_ShrinkToFit = true;
  m_RefusalLabel->m_Color = {0xa3, 0x22, 0x1a, 255};
  m_RefusalLabel->AddDisplayParam(CUIDisplayParam(kAll, 0.05f, 0.1f, 0.9f, 0.8f, true));
  m_RefusalStrip->AddChild(m_RefusalLabel);
  m_RefusalLabel->Release();
}

// Null and an empty text both hide the strip. A new reason on a strip already shown only changes
// the text; the layout is invalidated just when the strip appears or goes.
void CUIContextMenuFlat::SetRefusal(const char* text) {
  const bool shown = text && *text;
  if (shown) m_RefusalLabel->SetText(text);
  if (m_RefusalStrip->GetVisible() != shown) {
    m_RefusalStrip->SetVisible(shown);
    Invalidate(true);
  }
}

void CUIContextMenuFlat::SetPrice(int32_t amount, bool inCash) {
  // Zero stands for no price: a dash without an icon, whatever inCash says.
  if (amount == 0) {
    m_PriceLabel->SetText("-");
    m_CashIcon->SetVisible(false);
    m_StrongIcon->SetVisible(false);
    return;
  }
  m_PriceLabel->SetText(std::to_string(amount).c_str());
  m_CashIcon->SetVisible(inCash);
  m_StrongIcon->SetVisible(!inCash);
}

void CUIContextMenuFlat::PlaceButtons() {
  // Cancel on the right, confirm on the left, flip in the middle of the bar.
  static constexpr struct {
    // The spots are the buttons' centres as fractions of the bar: 212, 47 and 129 across, all 47
    // down. Unlike on the ring, they do not depend on which buttons are enabled, and no other
    // button is placed.
    uint32_t m_Flag;
    float m_X, m_Y;
  } kSpots[] = {
      {CANCEL, 0.828125f, 0.3671875f}, {VALID, 0.18359375f, 0.3671875f}, {FLIP, 0.50390625f, 0.3671875f}};
  for (const auto& spot : kSpots) {
    CUIButton* button = GetButton(spot.m_Flag);
    const CUIDisplayParam* param = button ? button->FindDisplayParam() : nullptr;
    if (!param) continue;
    // Half the size is taken off, as a display position is the top left corner; a growing button
    // thus stays centred on its spot.
    button->SetDisplayPosition({spot.m_X - param->m_SizeX / 2, spot.m_Y - param->m_SizeY / 2});
  }
  Invalidate(true);
}
