#pragma once
// The look the friends' panels share: the dialog box picture, children placed in its 550 x 390
// reference, text lines in the game's fonts.
#include "ui/ui_display_param.h"

namespace Quorvane {
class CUILabel;
class CUIObject;
class CUISprite;
}  // namespace Quorvane

namespace mail_panel {

Quorvane::CUIDisplayParam Grid(float x, float y, float width, float height);
// The panel's picture, its place in the middle of the screen and its envelope icon.
void Dress(Quorvane::CUISprite& panel);
// font: the game's font setting (1 the header lines, 3 the message).
Quorvane::CUILabel* AddLine(Quorvane::CUIObject& panel, const char* name, int font,
                            const Quorvane::CUIDisplayParam& place);

}  // namespace mail_panel
