/*
 * Walks a visitor over the map each frame and keeps its two optional effects, the mood icon and
 * the rising icon, attached to its picture. Update moves and places the sprite first, since both
 * effects are positioned from the result. A mood is drawn at random from the figures that
 * CollectMoods finds too low.
 */
#include "map/drawables/map_visitor.h"

#include "base/system.h"
#include "objects/gp_visitor.h"
#include "platform/platform.h"

int CMapVisitor::CollectMoods(const CGpVisitor::Satisfaction& satisfaction, uint32_t moods[7]) {
  int count = 0;
  if (satisfaction.m_Animals < kMissedBelow) moods[count++] = kEmoAnimals;
  if (satisfaction.m_Decorations < kMissedBelow) moods[count++] = kEmoDecorations;
  // Salty food adds two icons, so it is twice as likely to be picked as another miss, and all
  // misses together fill the seven entries. With only animals at 0.3 and salty food at 0.4, the
  // list is 2, 7, 8.
  if (satisfaction.m_SaltyFood < kMissedBelow) {
    moods[count++] = kEmoSaltyFood;
    moods[count++] = kEmoFood;
  }
  if (satisfaction.m_Ticket < kMissedBelow) moods[count++] = kEmoPrice;
  if (satisfaction.m_SweetFood < kMissedBelow) moods[count++] = kEmoSweets;
  if (satisfaction.m_Toilets < kMissedBelow) moods[count++] = kEmoToilets;
  return count;
}

bool CMapVisitor::IsShown() const {
  return m_Character && m_Character->GetCurrentPlace();
}

void CMapVisitor::Update(CIsoMap& map) {
  if (!IsShown()) return;
  UpdateWalk(map, 1.f, false);
  m_Sprite.SetAlpha(IsLayerHidden(LAYER_VISITORS) ? kHiddenAlpha : 1.f);
  MaybeShowMood();
  const float dt = Quorvane::g_System.GetGameStep();
  const Vec2f at = GetDrawablePosition(), size = GetDrawableSize();
  const float scale = m_Sprite.GetScale().x;
  if (m_Action) {
    m_Action->Place({at.x + size.x / 2, at.y + size.y}, scale);
    m_Action->Update(dt);
  }
  if (m_Emoticon) {
    const float height = m_Emoticon->GetHeight();
    // This comes to 0.4 of the icon's height above the picture's top: 16 pixels for a height of
    // 40.
    m_Emoticon->Place({at.x + size.x / 2, at.y - 0.9f * height + height / 2}, scale);
    m_Emoticon->Update(dt);
  }
}

void CMapVisitor::MaybeShowMood() {
  // The type test also guards the static_cast below: other characters have no satisfaction to
  // read.
  if (!m_Emoticon || m_Emoticon->IsVisible() || m_Character->GetType() != CGpObject::GP_VISITOR) return;
  platform::SharedRandom* random = platform::P().random;
  if (!random || random->Int(0, 1000) != 0) return;
  uint32_t moods[7];
  const int count = CollectMoods(static_cast<const CGpVisitor*>(m_Character)->GetSatisfaction(), moods);
  if (count > 0) {
    m_Emoticon->SetEmo(moods[random->Int(0, count - 1)]);
    if (m_Action) m_Action->SetType(kActionUnhappy);
  } else {
    m_Emoticon->SetEmo(kEmoHappy);
    if (m_Action) m_Action->SetType(kActionHappy);
  }
  if (m_Action) m_Action->Start();
  m_Emoticon->Show(kEmoticonTime);
}

void CMapVisitor::Draw() {
  if (!IsShown()) return;
  DrawSprite();
  if (m_Emoticon) m_Emoticon->Draw();
  if (m_Action) m_Action->Draw();
}

bool CMapVisitor::Contains(const Vec2f& point) const {
  return !IsLayerHidden(LAYER_VISITORS) && CMapCharacter::Contains(point);
}
