/*
 * Runs the banner as a small state machine stepped by the frame clock. Show starts the growth,
 * Update advances m_Time and places the sprite again, and a release on the banner calls Hide,
 * which starts the shrinking. Both Show and Hide reset m_Time, because it measures only the
 * current phase. The sprite turns invisible only when the shrinking has run out, so Update has to
 * keep running after Hide.
 */
#include "online/ui/ui_announcement.h"

#include <algorithm>
#include <string>

#include "base/file_utils.h"
#include "base/system.h"
#include "online/announcement.h"

namespace {

// On the 800 x 480 reference screen: from a point at the centre to a 700 x 380 banner.
constexpr float kRefWidth = 800, kRefHeight = 480;
constexpr float kCentreX = 400, kCentreY = 240, kLeft = 50, kTop = 90, kWidth = 700, kHeight = 380;

}  // namespace

CUIAnnouncement::CUIAnnouncement() {
  SetName("announcement");
  Place(0);
  RegisterOnTouch(this, &OnTouchCB);
  RegisterOnRelease(this, &OnReleaseCB);
  SetVisible(false);
}

// Moves the corner and scales the size by the same t: 0.5 gives x 225, y 165 and a 350 x 190
// picture, stored as fractions of the reference screen.
void CUIAnnouncement::Place(float t) {
  const float x = kCentreX + (kLeft - kCentreX) * t, y = kCentreY + (kTop - kCentreY) * t;
  ResetDisplayParam();
  AddDisplayParam(Quorvane::CUIDisplayParam(Quorvane::CUIDisplayParam::ALL_FLAGS, x / kRefWidth,
                                            y / kRefHeight, kWidth * t / kRefWidth, kHeight * t / kRefHeight,
                                            false));
  Invalidate(true);
}

void CUIAnnouncement::Show(const CAnnouncement* announcement) {
  if (!announcement || announcement->GetBannerFileName().empty()) return;
  const std::string picture =
      std::string(Quorvane::CFileUtils::kCachePrefix) + "ann/" + announcement->GetBannerFileName();
  SetTexture(picture.c_str());
  m_PanelState = PANEL_GROWING;
  m_Time = 0;
  Place(0);
  SetVisible(true);
}

void CUIAnnouncement::Hide() {
  // A second tap while shrinking must not reset m_Time, or the banner would jump back to full
  // size.
  if (m_PanelState != PANEL_GROWING && m_PanelState != PANEL_SHOWN) return;
  m_PanelState = PANEL_SHRINKING;
  m_Time = 0;
}

void CUIAnnouncement::Update() {
  if (m_PanelState == PANEL_GROWING || m_PanelState == PANEL_SHRINKING) {
    m_Time += Quorvane::g_System.GetFrameStep();
    // The cap makes the last step land exactly on the end size after a long frame: 0.3 s gives 1,
    // not 1.2.
    const float t = std::min(m_Time / kGrowSeconds, 1.f);
    Place(m_PanelState == PANEL_GROWING ? t : 1 - t);
    if (t >= 1) {
      m_PanelState = m_PanelState == PANEL_GROWING ? PANEL_SHOWN : PANEL_HIDDEN;
      if (m_PanelState == PANEL_HIDDEN) SetVisible(false);
    }
  }
  CUISprite::Update();
}

bool CUIAnnouncement::OnTouchCB(void*, Quorvane::CUIObject*, int32_t, int32_t) {
  return true;  // modal: nothing under the banner is touched while it shows
}

bool CUIAnnouncement::OnReleaseCB(void* panel, Quorvane::CUIObject*, int32_t, int32_t) {
  static_cast<CUIAnnouncement*>(panel)->Hide();
  return true;
}
