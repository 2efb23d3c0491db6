#pragma once
// The texts and text sizes the HUD's widgets show, handed over by the game scene whenever it
// loads its language and prepares its fonts.
#include "base/dyn_string.h"
#include "resources/localised_text_language.h"

namespace Quorvane {
class CLocalisedText;
class CUILabel;
}  // namespace Quorvane

void SetHudText(Quorvane::CLocalisedText* text, const TFontSettings* fonts);
// The localised text of the key, or the key itself when the table has none.
const char* HudText(const char* key);
// The key's text with the tag "value" set to the number.
TDynString<> HudTextWithValue(const char* key, int value);
TDynString<> HudTextWithValue(const char* key, const char* value);
// Font setting 1 (smallest) to 4, as the game scene numbers them; a larger setting is the largest
// there is, a smaller one the smallest.
void SetHudLabelFont(Quorvane::CUILabel& label, int setting);
// The picture path of a name inside the data set ("ui/ingame/bt_info").
std::string HudPicture(const char* name);
