/*
 * Holds the widget font and the dialog close hook in file-level variables and applies the font,
 * colours and veil picture to nodes passed in. SetWidgetFont only replaces the stored copy, so
 * labels styled before the call keep the font they were given.
 */
#include "ui/dialog_style.h"

#include "resources/rsc_manager.h"
#include "ui/ui_label.h"
#include "ui/ui_sprite.h"

namespace Quorvane {

namespace {

constexpr platform::Color4B PANEL_TEXT{74, 47, 31, 255};
constexpr platform::Color4B BUTTON_TEXT{255, 255, 255, 255};
constexpr platform::Color4B OUTLINE{59, 42, 30, 255};

platform::TtfConfig s_WidgetFont;
UIDialogCloseHook s_CloseHook = nullptr;
void* s_CloseHookData = nullptr;

}  // namespace

void SetWidgetFont(const platform::TtfConfig& font) {
  s_WidgetFont = font;
}

const platform::TtfConfig& GetWidgetFont() {
  return s_WidgetFont;
}

void SetDialogCloseHook(UIDialogCloseHook hook, void* userData) {
  s_CloseHook = hook;
  s_CloseHookData = userData;
}

void RunDialogCloseHook() {
  if (s_CloseHook) s_CloseHook(s_CloseHookData);
}

void MakeDialogVeil(CUISprite& box) {
  box.SetTexture(g_RscManager.GetRscPath("ui/black").c_str());
  // Alpha and blending are set on the sprite, so they come after the texture and are skipped when
  // the box has no sprite.
  if (CSprite* sprite = box.GetSprite()) {
    sprite->SetAlpha(0.5f);
    sprite->SetBlending(BLEND_ALPHA);
  }
}

void SetWidgetLabelFont(CUILabel& label) {
  label.SetTextAlign(platform::HAlign::Center, platform::VAlign::Center);
  label.SetFont(s_WidgetFont);
  label.m_Color = PANEL_TEXT;
}

void SetButtonLabelFont(CUILabel& label) {
  SetWidgetLabelFont(label);
  // Has to follow SetWidgetLabelFont, which sets the dark panel colour.
  label.m_Color = BUTTON_TEXT;
  // The outline goes on the engine's own label, so a label without one gets only the white colour.
  if (platform::Label* engineLabel = label.GetEngineLabel()) engineLabel->SetOutline(1, OUTLINE);
}

bool SameFont(const platform::TtfConfig& a, const platform::TtfConfig& b) {
  return a.fontFile == b.fontFile && a.fontSize == b.fontSize;
}

}  // namespace Quorvane
