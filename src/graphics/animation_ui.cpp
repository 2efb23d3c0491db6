/*
 * Carries key-framed channel values into an interface node. The constructors register their
 * channels with the base, Update advances them, and values go out through the target interface
 * only when Advance reports true. In the colour class both target pointers name the same object,
 * so the base's one counted reference covers them.
 */
#include "graphics/animation_ui.h"

#include <algorithm>

namespace Quorvane {

namespace {

// NaN counts as 0, so the byte conversion below is always defined.
float Clamp01(float value) {
  return value > 0.f ? std::min(value, 1.f) : 0.f;
}

uint8_t ToByte(float value) {
  return static_cast<uint8_t>(Clamp01(value) * 255.f);
}

}  // namespace

CUIAnim::CUIAnim(IUIAnimTarget* target, const Vec2f& referenceSize, bool relativeToParent)
    : m_Target(target), m_ReferenceSize(referenceSize), m_RelativeToParent(relativeToParent) {
  if (m_Target) m_Target->AddRef();
  AddChannel(&m_Position);
  AddChannel(&m_Size);
}

CUIAnim::~CUIAnim() {
  if (m_Target) m_Target->Release();
}

void CUIAnim::Update() {
  if (Advance()) ApplyDisplay();
}

void CUIAnim::ApplyDisplay() {
  if (!m_Target || !m_Target->HasDisplayParam()) return;
  m_Target->SetDisplayRelativeToParent(m_RelativeToParent);
  // A channel without key frames leaves the node's own value alone.
  if (m_Position.HasFrames()) {
    const Vec2f& p = m_Position.GetValue();
    // With a reference size of 800 x 480, a key frame at (400, 120) is written as (0.5, 0.25).
    m_Target->SetDisplayPosition({p.x / m_ReferenceSize.x, p.y / m_ReferenceSize.y});
  }
  if (m_Size.HasFrames()) {
    const Vec2f& s = m_Size.GetValue();
    m_Target->SetDisplaySize({s.x / m_ReferenceSize.x, s.y / m_ReferenceSize.y});
  }
  m_Target->Invalidate(true);
}

CUIAnimColor::CUIAnimColor(IUIAnimSpriteTarget* target, const Vec2f& referenceSize, bool relativeToParent)
    : CUIAnim(target, referenceSize, relativeToParent), m_SpriteTarget(target) {
  AddChannel(&m_Color);
}

// Repeats the steps of the base Update instead of calling it, since a second Advance would run the
// clock twice in one frame.
void CUIAnimColor::Update() {
  if (!Advance()) return;
  ApplyDisplay();
  ApplyColor();
}

void CUIAnimColor::ApplyColor() {
  if (!m_SpriteTarget || !m_SpriteTarget->HasSprite()) return;
  const Vec4f& c = m_Color.GetValue();
  m_SpriteTarget->SetSpriteColor(ToByte(c.x), ToByte(c.y), ToByte(c.z), ToByte(c.w));
  m_SpriteTarget->SetSpriteAlpha(Clamp01(c.w));
}

}  // namespace Quorvane
