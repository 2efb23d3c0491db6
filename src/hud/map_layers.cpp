/*
 * Builds a sliding panel of four layer switches and keeps their state as a bit mask. A click flips
 * one bit and sets that button's look to match; nothing is faded here, as the mask is only kept
 * for callers to read through the getters. Buttons and mask both start with everything shown, and
 * Reset brings them back to that.
 */
#include "hud/map_layers.h"

#include <numbers>
#include <string>

#include "hud/hud_text.h"
#include "ui/ui_adapt.h"
#include "ui/ui_button.h"
#include "ui/ui_sprite.h"

using Quorvane::CUIButton;
using Quorvane::CUIDisplayParam;

// Indexed by layer number, so the order must follow LayerBt. Each string is both the button's node
// name and the stem of its two pictures.
const char* const CUIMapLayers::s_ButtonsTex[kLayerCount] = {"bt_layer_build", "bt_layer_deco",
                                                             "bt_layer_pens", "bt_layer_visit"};

namespace {
constexpr uint32_t kAll = CUIDisplayParam::ALL_FLAGS;
}

CUIMapLayers::CUIMapLayers() : CUISlideBar(false) {
  SetName("maplayers");
  m_Rest = 0.081f;
  // m_Rest has to be set first, since it feeds this position: 0.081 - 0.99 * 0.91 = -0.8199.
  BuildPieces("ui/bt_layers_on", &Quorvane::UIDP_ADAPT_VB_OBJ, m_Rest - 0.99f * 0.91f, 0.85f, 0.91f,
              0.14583333f, 0, 0.85f, -0.09f, 0.15f, std::numbers::pi_v<float> / 4);
  for (int n = 0; n < kLayerCount; ++n) {
    auto* button = new CUIButton();
    button->SetName(s_ButtonsTex[n]);
    const std::string base = std::string("ui/") + s_ButtonsTex[n];
    // A plain STATE_ON button means the layer is hidden, hence the "_off" picture; highlighted
    // means shown.
    button->SetTexture(CUIButton::STATE_ON, HudPicture((base + "_off").c_str()).c_str());
    button->SetTexture(CUIButton::STATE_HIGHLIGHTED, HudPicture((base + "_on").c_str()).c_str());
    button->m_State = CUIButton::STATE_HIGHLIGHTED;
    // Offsets run 0, 0.0855, 0.171, 0.2565; the cap below sits at 4 * 0.0855 = 0.342, so a fifth
    // switch would have to move it.
    button->AddDisplayParam(CUIDisplayParam(kAll, 0.0855f * float(n), 0, 0.09f, 1, true));
    button->RegisterOnRelease(this, &OnButtonUp);
    AddArrow(*button, -1, 0, std::numbers::pi_v<float> / 2);
    GetPanel()->AddChild(button);
    button->Release();
    m_Buttons[size_t(n)] = button;
  }
  auto* cap = new Quorvane::CUISprite();
  cap->SetTexture(HudPicture("ui/bt_layers_bottom").c_str());
  cap->AddDisplayParam(CUIDisplayParam(kAll, 0.342f, 0, 0.09f, 1, true));
  GetPanel()->AddChild(cap);
  cap->Release();
}

// Gives null outside 0 to 3, LAYER_TOGGLE included, which lets Blink ignore unknown numbers.
CUIButton* CUIMapLayers::GetButton(int layer) const {
  return layer >= 0 && layer < kLayerCount ? m_Buttons[size_t(layer)] : nullptr;
}

void CUIMapLayers::Blink(int button) {
  if (button == LAYER_TOGGLE)
    ShowToggleHint();
  else if (CUIButton* layer = GetButton(button))
    BlinkArrow(layer);
}

void CUIMapLayers::Reset() {
  for (CUIButton* button : m_Buttons) button->m_State = CUIButton::STATE_HIGHLIGHTED;
  m_LayerMask = 0xFFFFFFFFu;
}

bool CUIMapLayers::OnButtonUp(void* userData, Quorvane::CUIObject* node, int32_t, int32_t) {
  auto* bar = static_cast<CUIMapLayers*>(userData);
  for (int n = 0; n < kLayerCount; ++n) {
    CUIButton* button = bar->m_Buttons[size_t(n)];
    if (button != node) continue;
    bar->ForgetArrow(button);
    const uint32_t bit = 1u << n;
    // Pens are layer 2, bit 4: the first click turns 0xFFFFFFFF into 0xFFFFFFFB and the button to
    // STATE_ON, the second restores both.
    bar->m_LayerMask ^= bit;
    button->m_State = (bar->m_LayerMask & bit) ? CUIButton::STATE_HIGHLIGHTED : CUIButton::STATE_ON;
  }
  return true;
}
