/*
 * Plays a four-picture sparkle by moving a timer through a period and showing the matching quarter
 * of one sheet. Each update advances the timer by the game step, and the texture is set again only
 * when the quarter changes.
 */
#include "race/ui_fx_shine.h"

#include "base/system.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "race/race_ui_common.h"

CUIFXShine::CUIFXShine() {
  ShowQuarter(0);
}

// With a period of 0.9 the quarters change at 0.225, 0.45 and 0.675.
int CUIFXShine::QuarterAt(float timer, float period) {
  if (timer < period / 4) return 0;
  if (timer < period / 2) return 1;
  if (timer < 3 * period / 4) return 2;
  return 3;
}

void CUIFXShine::ShowQuarter(int quarter) {
  // m_Quarter starts at -1, so the constructor's first call always sets the texture.
  if (quarter == m_Quarter) return;
  m_Quarter = quarter;
  // The corners of the quarter.
  const float x = 0.5f * float(quarter % 2), y = 0.5f * float(quarter / 2);
  const Quorvane::SUISubRect sub{x, y, x + 0.5f, y + 0.5f};
  SetTexture(RaceUI::Picture("fx/fx_shine").c_str(), sub);
}

void CUIFXShine::UpdateBeforeChildren() {
  CUISprite::UpdateBeforeChildren();
  m_Timer += float(Quorvane::g_System.GetGameStep());
  if (m_Timer > m_Period) m_Timer = 0;
  ShowQuarter(QuarterAt(m_Timer, m_Period));
}

void CUIFXShine::SetVisible(bool visible) {
  if (visible) {
    platform::SharedRandom* random = platform::P().random;
    m_Timer = random ? random->Real(0.f, 1.f) * m_Period : 0.f;
  }
  CUISprite::SetVisible(visible);
}
