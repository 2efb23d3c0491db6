/*
 * Gives a panel its background, position and icon, and adds text lines to it. Positions inside the
 * panel go through Grid, which turns reference pixels into fractions, so children follow the
 * panel's size.
 */
#include "online/ui/mail_panel_style.h"

#include <cstddef>

#include "resources/rsc_manager.h"
#include "shell/game.h"
#include "ui/dialog_style.h"
#include "ui/ui_adapt.h"
#include "ui/ui_label.h"
#include "ui/ui_sprite.h"

using Quorvane::CUIDisplayParam;

namespace mail_panel {

CUIDisplayParam Grid(float x, float y, float width, float height) {
  // The icon's Grid(251, 30, 48, 48) starts at 251 / 550 = 0.456 and is centred, as 251 + 24 = 275
  // is half of 550.
  return CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, x / 550, y / 390, width / 550, height / 390, true);
}

void Dress(Quorvane::CUISprite& panel) {
  panel.SetTexture(g_RscManager.GetRscPath("ui/dialog/bg_dialbox").c_str());
  // On an 800 x 480 screen this is 550 x 390 at (125, 45), the size Grid divides by.
  CUIDisplayParam place(CUIDisplayParam::ALL_FLAGS, 0.15625f, 0.09375f, 0.6875f, 0.8125f, false);
  Quorvane::UIDP_ADAPT_VB(place);
  panel.AddDisplayParam(place);
  auto* icon = Quorvane::AddNamedChild<Quorvane::CUISprite>(panel, "iconspr");
  icon->SetTexture(g_RscManager.GetRscPath("ui/ingame/ico_mail").c_str());
  icon->AddDisplayParam(Grid(251, 30, 48, 48));
}

Quorvane::CUILabel* AddLine(Quorvane::CUIObject& panel, const char* name, int font,
                            const CUIDisplayParam& place) {
  auto* label = Quorvane::AddNamedChild<Quorvane::CUILabel>(panel, name);
  // Without a running game the label keeps its default font.
  if (g_GamePtr) label->SetFont(g_GamePtr->GetFonts()[size_t(font)]);
  label->m_ShrinkToFit = true;
  label->m_Color = {59, 42, 30, 255};
  label->SetTextAlign(platform::HAlign::Left, platform::VAlign::Center);
  label->AddDisplayParam(place);
  return label;
}

}  // namespace mail_panel
