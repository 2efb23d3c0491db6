#pragma once
// Display parameters adapted to the screen's aspect class (CScreen::s_ScreenAR): 4:3 screens
// (class 1) get shorter or wider pieces, the tall class (2) narrower centred ones; every other
// class is left alone.
#include "ui/ui_display_param.h"

namespace Quorvane {

class CUIObject;

// CScreen::s_ScreenAR, the class these adaptations act in.
int GetUIAspectClass();

void UIDP_ADAPT_VC(CUIDisplayParam& param);
void UIDP_ADAPT_VB(CUIDisplayParam& param);
void UIDP_ADAPT_VT(CUIDisplayParam& param);
void UIDP_ADAPT_HC(CUIDisplayParam& param);
void UIDP_ADAPT_HL(CUIDisplayParam& param);
void UIDP_ADAPT_HR(CUIDisplayParam& param);

// The same on a node's current display parameter; nothing for null or without one.
void UIDP_ADAPT_VC_OBJ(CUIObject* node);
void UIDP_ADAPT_VB_OBJ(CUIObject* node);
void UIDP_ADAPT_VT_OBJ(CUIObject* node);
void UIDP_ADAPT_HC_OBJ(CUIObject* node);
void UIDP_ADAPT_HL_OBJ(CUIObject* node);
void UIDP_ADAPT_HR_OBJ(CUIObject* node);

}  // namespace Quorvane
