// The HUD's announcement panel: the online layer makes it, the simulator asks for the next banner
// as the player arrives in the park.
#include "hud/main_ui.h"
#include "online/ui/ui_announcement.h"

void CMainUI::SetAnnouncements(CUIAnnouncement* panel, std::function<CAnnouncement*()> next) {
  m_AnnouncementPanel = panel;
  m_NextAnnouncement = std::move(next);
}

void CMainUI::ShowAnnouncement(CAnnouncement* announcement) {
  if (m_AnnouncementPanel) m_AnnouncementPanel->Show(announcement);
}

bool CMainUI::IsAnnouncementVisible() const {
  return m_AnnouncementPanel && m_AnnouncementPanel->GetVisible();
}

void CMainUI::ShowNextAnnouncement() {
  if (!m_AnnouncementPanel || !m_NextAnnouncement || IsAnnouncementVisible()) return;
  if (CAnnouncement* next = m_NextAnnouncement()) ShowAnnouncement(next);
}
