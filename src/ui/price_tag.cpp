/*
 * Builds the plate, icon and number label once in the constructor, after which SetValue only swaps
 * the label's text.
 */
#include "ui/price_tag.h"

#include <string>

#include "resources/rsc_manager.h"
#include "ui/dialog_style.h"
#include "ui/ui_label.h"

namespace Quorvane {

CUIPrice::CUIPrice() {
  SetTexture(g_RscManager.GetRscPath("ui/ingame/bg_price").c_str());
  CUISprite* icon = AddNamedChild<CUISprite>(*this, "");
  icon->SetTexture(g_RscManager.GetRscPath("ui/shop/ico_money").c_str());
  icon->AddDisplayParam(CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, 0.0625f, 0.265625f, 0.25f, 0.5f, true));
  m_Label = AddNamedChild<CUILabel>(*this, "");
  // Keeps m_Label valid until the destructor gives the reference back, even if the child leaves
  // the tree earlier.
  m_Label->AddRef();
  m_Label->m_ShrinkToFit = true;
  SetWidgetLabelFont(*m_Label);
  // The label spans 0.25 to 0.875 of the plate's width, so its box overlaps the icon's, which ends
  // at 0.3125.
  m_Label->AddDisplayParam(CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, 0.25f, 0.375f, 0.625f, 0.25f, true));
}

CUIPrice::~CUIPrice() {
  m_Label->Release();
}

void CUIPrice::SetValue(int32_t value) {
  m_Label->SetText(std::to_string(value).c_str());
}

}  // namespace Quorvane
