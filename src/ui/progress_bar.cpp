/*
 * Lays a foreground sprite over a background sprite and shows progress by changing only the width
 * fraction of the foreground's display parameter.
 */
#include "ui/progress_bar.h"

#include "resources/rsc_manager.h"
#include "ui/dialog_style.h"

namespace Quorvane {

CUIProgressBar::CUIProgressBar(const char* background, const char* foreground) {
  SetTexture(g_RscManager.GetRscPath(background).c_str());
  m_Foreground = AddNamedChild<CUISprite>(*this, "");
  m_Foreground->AddRef();
  m_Foreground->SetTexture(g_RscManager.GetRscPath(foreground).c_str());
  // SetProgression edits this parameter, and does nothing when the foreground has none.
  m_Foreground->AddDisplayParam(CUIDisplayParam::FillParent(CUIDisplayParam::ALL_FLAGS));
}

CUIProgressBar::~CUIProgressBar() {
  m_Foreground->Release();
}

// With 0.25 the foreground covers the left quarter of the bar; 1.5 is cut to 1 and -0.2 to 0.
void CUIProgressBar::SetProgression(float fraction) {
  CUIDisplayParam* param = m_Foreground->FindDisplayParam();
  if (!param) return;
  // Written so that a NaN gives an empty bar.
  param->m_SizeX = fraction > 1 ? 1 : fraction > 0 ? fraction : 0;
}

void CUIProgressBar::SetFgColor(platform::Color4B color) {
  if (CSprite* sprite = m_Foreground->GetSprite()) sprite->SetColor(color);
}

}  // namespace Quorvane
