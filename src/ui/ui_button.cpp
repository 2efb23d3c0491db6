/*
 * Draws a picture for the current state and turns touches into state changes. The button's own
 * handlers sit in the base class's call-back slots, while the owner's call-backs are stored
 * separately and called from those handlers. Both handlers first check the off state and the
 * active area, so the owner is not called for a disabled button or for a point outside that area.
 */
#include "ui/ui_button.h"

namespace Quorvane {

namespace {

bool IsState(int32_t state) {
  return state >= 0 && state < CUIButton::STATE_COUNT;
}

}  // namespace

CUIButton::CUIButton() {
  // The base class is named on purpose: a plain call would reach the overrides below, storing the
  // handlers as the owner's call-backs and leaving the base slots empty.
  CUIObject::RegisterOnTouch(this, &OnTouchInternal);
  CUIObject::RegisterOnRelease(this, &OnReleaseInternal);
}

void CUIButton::SetTexture(int32_t state, const char* name, const std::optional<SUISubRect>& sub) {
  if (!IsState(state)) return;
  m_Sprites[state] = CreateSprite(name, sub);
  // Only the normal picture brings the button out of STATE_NONE, and a state the owner set earlier
  // is kept.
  if (m_State == STATE_NONE && state == STATE_ON) m_State = STATE_ON;
}

void CUIButton::DeleteSprite(int32_t state) {
  if (IsState(state)) m_Sprites[state].reset();
}

CSprite* CUIButton::GetSprite(int32_t state) const {
  return IsState(state) ? m_Sprites[state].get() : nullptr;
}

void CUIButton::RegisterOnTouch(void* userData, UITouchCallback function) {
  m_UserTouch = {function, userData};
}

void CUIButton::RegisterOnRelease(void* userData, UITouchCallback function) {
  m_UserRelease = {function, userData};
}

bool CUIButton::InActiveArea(int32_t x, int32_t y) const {
  // Avoids dividing by zero for a node without a size.
  if (m_Width == 0 || m_Height == 0) return false;
  const float rx = static_cast<float>(x - m_X) / static_cast<float>(m_Width);
  const float ry = static_cast<float>(y - m_Y) / static_cast<float>(m_Height);
  // The bounds are exclusive: with the default area a touch exactly at m_X gives 0 and misses. On
  // a button 200 wide, a touch 50 from the left gives 0.25.
  return m_ActiveLeft < rx && rx < m_ActiveLeft + m_ActiveWidth && m_ActiveTop < ry &&
         ry < m_ActiveTop + m_ActiveHeight;
}

bool CUIButton::OnTouchInternal(void* userData, CUIObject* node, int32_t x, int32_t y) {
  auto* button = static_cast<CUIButton*>(userData);
  if (button->m_State == STATE_OFF || !button->InActiveArea(x, y)) return false;
  // An owner's touch call-back replaces the default reaction: its answer is returned as it is, and
  // it must set m_State itself if the button is to look pressed.
  if (button->m_UserTouch) return button->m_UserTouch(node, x, y);
  if (button->m_State != STATE_HIGHLIGHTED) button->m_State = STATE_PRESSED;
  return true;
}

bool CUIButton::OnReleaseInternal(void* userData, CUIObject* node, int32_t x, int32_t y) {
  auto* button = static_cast<CUIButton*>(userData);
  if (button->m_State == STATE_OFF) return false;
  // Letting go outside the active area undoes the pressed look without telling the owner, so
  // sliding off cancels the press.
  if (!button->InActiveArea(x, y)) {
    if (button->m_State != STATE_HIGHLIGHTED) button->m_State = STATE_ON;
    return false;
  }
  // A user release that answers true keeps the state it set (or had).
  const bool kept = button->m_UserRelease && button->m_UserRelease(node, x, y);
  if (!kept && button->m_State != STATE_HIGHLIGHTED) button->m_State = STATE_ON;
  // The release counts as handled whatever the owner answered.
  return true;
}

void CUIButton::UpdateBeforeChildren() {
  CUIObject::UpdateBeforeChildren();
  if (m_LaidOut) return;
  // The pictures of all states are placed, not just the current one, so a change of state needs no
  // new layout.
  for (const std::unique_ptr<CSprite>& sprite : m_Sprites) {
    if (!sprite) continue;
    sprite->SetPosition(static_cast<float>(m_X), static_cast<float>(m_Y));
    sprite->SetSize(static_cast<float>(m_Width), static_cast<float>(m_Height));
    sprite->SetDirty();
  }
}

CSprite* CUIButton::CurrentSprite() const {
  CSprite* sprite = GetSprite(m_State);
  return sprite ? sprite : m_Sprites[STATE_ON].get();
}

void CUIButton::Draw() {
  if (m_Visible && m_State != STATE_NONE)
    if (CSprite* sprite = CurrentSprite()) sprite->Draw();
  CUIObject::Draw();
}

}  // namespace Quorvane
