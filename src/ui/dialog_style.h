#pragma once
// What the shared widgets take from the game scene (the font of their texts, the scene's font
// setting 3, and what to do when a modal box closes) and the pieces they are built of.
#include "platform/text.h"
#include "ui/ui_object.h"

namespace Quorvane {

class CUILabel;
class CUISprite;

// A new node of that name added to parent, which holds the only reference.
template <class T>
T* AddNamedChild(CUIObject& parent, const char* name) {
  T* child = new T;
  child->SetName(name);
  parent.AddChild(child);
  child->Release();
  return child;
}

// Called each time the message box or the text-entry box closes (the park HUD enables its pages).
typedef void (*UIDialogCloseHook)(void* userData);

// Set by the game scene whenever it prepares its fonts.
void SetWidgetFont(const platform::TtfConfig& font);
const platform::TtfConfig& GetWidgetFont();

void SetDialogCloseHook(UIDialogCloseHook hook, void* userData);
void RunDialogCloseHook();

// The full-screen veil: "ui/black" at half alpha, blended, covering the whole screen.
void MakeDialogVeil(CUISprite& box);
// A label of the widget font, centred both ways, in the dark text colour of the panels.
void SetWidgetLabelFont(CUILabel& label);
// The same for a label lying on a button: white with a dark outline.
void SetButtonLabelFont(CUILabel& label);
bool SameFont(const platform::TtfConfig& a, const platform::TtfConfig& b);

}  // namespace Quorvane
