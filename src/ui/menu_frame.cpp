#include "ui/menu_frame.h"

#include "base/system.h"
#include "resources/rsc_manager.h"
#include "ui/dialog_style.h"
#include "ui/ui_adapt.h"
#include "ui/ui_layout.h"

namespace Quorvane {

namespace {

// Each plank overlaps the one above by one reference pixel (1 / 480).
constexpr float PLANK_X = 0.2425f, PLANK_WIDTH = 0.0825f;
constexpr float PLANK_HEIGHT = 0.26666668f, PLANK_OVERLAP = 0.0020833334f;

}  // namespace

CUIMenuFrame::SBannerRect MenuBannerRect(float screenWidth, float screenHeight) {
  CUIMenuFrame::SBannerRect rect;
  rect.width = screenWidth * 440 / 800;
  rect.height = screenHeight * 64 / 480;
  // The axes look swapped (on 800 x 480, y lands below the screen). Nothing shows banners yet:
  // check this against the advertising side when banners are wired up, before changing it.
  rect.x = screenHeight - rect.width;
  rect.y = screenWidth - rect.height;
  return rect;
}

CUIMenuFrame::CUIMenuFrame(bool banner)
    : m_BannerRect(MenuBannerRect(g_System.GetScreenWidthF(), g_System.GetScreenHeightF())),
      m_Banner(banner) {
  AddDisplayParam(CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, 0, 0, 1, 1, false));

  CUILayout layout(800, 480);
  layout.Add("img", CUIDisplayParam::ALL_FLAGS, 0, 0, 218, 480, true);
  layout.Add("paper", CUIDisplayParam::ALL_FLAGS, 258, 0, 543, 480, true);

  m_Picture = AddNamedChild<CUISprite>(*this, "img");
  m_Picture->AddRef();
  const std::string wood = g_RscManager.GetRscPath("ui/frame/bg_wood");
  for (int k = 0; k < PLANK_COUNT; ++k) {
    CUISprite* plank = AddNamedChild<CUISprite>(*this, "");
    plank->SetTexture(wood.c_str());
    plank->AddDisplayParam(CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, PLANK_X,
                                           k * (PLANK_HEIGHT - PLANK_OVERLAP), PLANK_WIDTH, PLANK_HEIGHT,
                                           true));
  }
  AddNamedChild<CUISprite>(*this, "paper")->SetTexture(g_RscManager.GetRscPath("ui/frame/bg_paper").c_str());

  layout.Apply(this);
  UIDP_ADAPT_HL_OBJ(m_Picture);
  // The frame takes every touch, so nothing under a menu page reacts.
  RegisterOnTouch(this, &OnTouchCB);
  RegisterOnRelease(this, &OnTouchCB);
  Invalidate(true);
}

CUIMenuFrame::~CUIMenuFrame() {
  m_Picture->Release();
}

bool CUIMenuFrame::OnTouchCB(void*, CUIObject*, int32_t, int32_t) {
  return true;
}

}  // namespace Quorvane
