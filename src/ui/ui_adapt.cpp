/*
 * Rescales display parameters to suit the screen's aspect class. The public functions end in
 * Adapt, which acts only when the class matches and leaves the arithmetic to
 * CUIDisplayParam::Scale. The change is made in place and accumulates: a height adapted twice on a
 * 4:3 screen shrinks to 0.5625 of itself, so adapt a parameter once, after its values are set.
 */
#include "ui/ui_adapt.h"

#include "ui/screen.h"
#include "ui/ui_object.h"

namespace Quorvane {

namespace {

constexpr int ASPECT_4_3 = 1;
constexpr int ASPECT_TALL = 2;
// The factors authored for the two classes.
constexpr float SHORTER = 0.75f;
// 16:9 divided by 4:3 is 4/3, so on a 4:3 screen either this width factor or the 0.75 height
// factor gives a piece the proportions it has at 16:9.
constexpr float WIDER = 1.3333334f;
constexpr float NARROWER = 0.925f;

void Adapt(CUIDisplayParam& param, int aspectClass, float factorX, float factorY, uint32_t anchor) {
  if (GetUIAspectClass() == aspectClass) param.Scale(factorX, factorY, anchor);
}

template <void (*F)(CUIDisplayParam&)>
void AdaptNode(CUIObject* node) {
  // The wrappers below rely on this check and pass their node on untested.
  if (!node) return;
  if (CUIDisplayParam* param = node->FindDisplayParam()) F(*param);
}

}  // namespace

int GetUIAspectClass() {
  return CScreen::s_ScreenAR;
}

void UIDP_ADAPT_VC(CUIDisplayParam& param) {
  Adapt(param, ASPECT_4_3, 1, SHORTER, UI_ANCHOR_CENTRE);
}
void UIDP_ADAPT_VB(CUIDisplayParam& param) {
  Adapt(param, ASPECT_4_3, 1, SHORTER, UI_ANCHOR_BOTTOM);
}
void UIDP_ADAPT_VT(CUIDisplayParam& param) {
  Adapt(param, ASPECT_4_3, 1, SHORTER, UI_ANCHOR_TOP);
}
// The screen has one class at a time, so at most one call takes effect. In the tall class a width
// of 0.4 at x 0.3 becomes 0.37 at 0.315.
void UIDP_ADAPT_HC(CUIDisplayParam& param) {
  Adapt(param, ASPECT_4_3, WIDER, 1, UI_ANCHOR_CENTRE);
  Adapt(param, ASPECT_TALL, NARROWER, 1, UI_ANCHOR_CENTRE);
}
void UIDP_ADAPT_HL(CUIDisplayParam& param) {
  Adapt(param, ASPECT_4_3, WIDER, 1, UI_ANCHOR_LEFT);
}
void UIDP_ADAPT_HR(CUIDisplayParam& param) {
  Adapt(param, ASPECT_4_3, WIDER, 1, UI_ANCHOR_RIGHT);
}

void UIDP_ADAPT_VC_OBJ(CUIObject* node) {
  AdaptNode<UIDP_ADAPT_VC>(node);
}
void UIDP_ADAPT_VB_OBJ(CUIObject* node) {
  AdaptNode<UIDP_ADAPT_VB>(node);
}
void UIDP_ADAPT_VT_OBJ(CUIObject* node) {
  AdaptNode<UIDP_ADAPT_VT>(node);
}
void UIDP_ADAPT_HC_OBJ(CUIObject* node) {
  AdaptNode<UIDP_ADAPT_HC>(node);
}
void UIDP_ADAPT_HL_OBJ(CUIObject* node) {
  AdaptNode<UIDP_ADAPT_HL>(node);
}
void UIDP_ADAPT_HR_OBJ(CUIObject* node) {
  AdaptNode<UIDP_ADAPT_HR>(node);
}

}  // namespace Quorvane
