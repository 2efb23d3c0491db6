/*
 * Looks up the HUD's texts and fonts through two borrowed pointers, which must stay valid until
 * SetHudText replaces them. Without a text table the lookups give back the key, so a label still
 * shows something.
 */
#include "hud/hud_text.h"

#include <algorithm>
#include <cstdio>

#include "resources/localised_text.h"
#include "resources/rsc_manager.h"
#include "ui/dialog_style.h"
#include "ui/ui_label.h"

namespace {
Quorvane::CLocalisedText* g_HudText = nullptr;
const TFontSettings* g_HudFonts = nullptr;
}  // namespace

void SetHudText(Quorvane::CLocalisedText* text, const TFontSettings* fonts) {
  g_HudText = text;
  g_HudFonts = fonts;
}

const char* HudText(const char* key) {
  const char* text = g_HudText ? g_HudText->Get(key) : nullptr;
  // An empty text counts as missing. The key's own pointer comes back then, so it lives only as
  // long as the caller's string.
  return text && *text ? text : key;
}

TDynString<> HudTextWithValue(const char* key, int value) {
  char number[16];
  std::snprintf(number, sizeof number, "%d", value);
  return HudTextWithValue(key, number);
}

TDynString<> HudTextWithValue(const char* key, const char* value) {
  if (!g_HudText) return TDynString<>(key);
  g_HudText->SetTag("value", value);
  TDynString<> text = g_HudText->GetTagged(key);
  // The tag is cleared at once so that this value cannot turn up in a later text.
  g_HudText->ClearTag("value");
  if (text.IsEmpty()) return TDynString<>(key);
  return text;
}

void SetHudLabelFont(Quorvane::CUILabel& label, int setting) {
  Quorvane::SetWidgetLabelFont(label);
  if (!g_HudFonts) return;
  // The settings count from 1; the table from 0.
  const int index = std::clamp(setting - 1, 0, int(g_HudFonts->size()) - 1);
  label.SetFont((*g_HudFonts)[size_t(index)]);
}

std::string HudPicture(const char* name) {
  return g_RscManager.GetRscPath(name);
}
