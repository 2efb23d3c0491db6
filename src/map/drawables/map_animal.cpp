/*
 * Runs an animal's picture each frame: the walk first, then the trail, the transparency, the mood
 * and last the placing of the icons. The icons come last because they are set from the drawable's
 * position and size of this frame. Without an animal as its character the drawable neither
 * updates, draws nor takes taps, and a false result from UpdateWalk ends the frame's work early.
 */
#include "map/drawables/map_animal.h"

#include <cmath>

#include "base/system.h"
#include "graphics/sprite_anim_rsc.h"
#include "map/iso_map.h"
#include "objects/gp_animal.h"
#include "platform/platform.h"

namespace {

using O = CMapObject::Orientation;
constexpr O kLeft = CMapObject::ORIENTATION_LEFT, kUp = CMapObject::ORIENTATION_UP,
            kFront = CMapObject::ORIENTATION_FRONT, kDown = CMapObject::ORIENTATION_DOWN,
            kRight = CMapObject::ORIENTATION_RIGHT;

// About once in 900 frames: a uniform 32-bit draw at most this, values from kRedraw up drawn again
// so that the range divides evenly.
constexpr uint32_t kMoodChance = 4772184u;
// This is 4294966500, or 900 times 4772185, so the 4772185 values from 0 to kMoodChance are
// exactly one in 900 of those accepted.
constexpr uint32_t kRedraw = 0xFFFFFCE4u;

bool DrawMoodChance() {
  platform::SharedRandom* random = platform::P().random;
  if (!random) return false;
  uint32_t value = random->U32();
  while (value >= kRedraw) value = random->U32();
  return value <= kMoodChance;
}

}  // namespace

CMapAnimal::CMapAnimal() : CMapWalker(KIND_ANIMAL) {}

// The type tag makes the static_cast valid; any other character, or none, gives null, which
// callers have to check.
CGpAnimal* CMapAnimal::Animal() const {
  return m_Character && m_Character->GetType() == CGpObject::GP_ANIMAL ? static_cast<CGpAnimal*>(m_Character)
                                                                       : nullptr;
}

void CMapAnimal::SetAnimation(Quorvane::CSpriteTexture* texture, const Quorvane::CSpriteAnimRsc* animation) {
  LoadSheet(texture);
  if (!animation) return;
  AddAnimation(*animation, "Walk_SN", CGpAiObject::BEHAVIOR_WALK, {kDown, kRight});
  AddAnimation(*animation, "Walk_WE", CGpAiObject::BEHAVIOR_WALK, {kUp, kLeft});
  AddAnimation(*animation, "Taunt", CGpAiObject::BEHAVIOR_TAUNT, {kFront, kRight, kLeft});
  AddAnimation(*animation, "Sleep", CGpAiObject::BEHAVIOR_SLEEP, {kFront});
  AddAnimation(*animation, "Eat", CGpAiObject::BEHAVIOR_EAT, {kFront, kRight, kLeft});
  AddAnimation(*animation, "Idle", CGpAiObject::BEHAVIOR_IDLE, {kFront});
}

// The first match wins, so the order is the priority: a sick and hungry animal shows sick, and a
// loan hides both. Happiness of exactly kUnhappyBelow still counts as happy.
uint32_t CMapAnimal::ChooseMood(const CGpAnimal& animal) {
  if (animal.GetLoanRequest() || animal.IsLent()) return kEmoLoan;
  if (animal.IsSick()) return kEmoSick;
  if (animal.IsHungry()) return kEmoHungry;
  if (animal.IsFrightened()) return kEmoFrightened;
  if (animal.GetHappiness() < kUnhappyBelow) return kEmoUnhappy;
  return kEmoHappy;
}

void CMapAnimal::UpdateMood(CGpAnimal& animal) {
  if (m_Action) {
    if (animal.TakeFedSignal()) {
      m_Action->SetType(kActionFed);
      m_Action->Start();
    }
    // Checked after the meal, so when both signals come in one frame the healed type is the one
    // left set.
    if (animal.TakeHealedSignal()) {
      m_Action->SetType(kActionHealed);
      m_Action->Start();
    }
  }
  if (!m_Emoticon) return;
  const bool loan = animal.GetLoanRequest() || animal.IsLent();
  // A loan shows even with emoticons switched off. The random draw comes last, so the shared
  // generator is used only for an unselected animal with no icon up; a selected one has its icon's
  // time renewed every frame.
  const bool show = loan || (animal.AreEmoticonsOn() &&
                             (animal.IsSelected() || (!m_Emoticon->IsVisible() && DrawMoodChance())));
  if (!show) return;
  m_Emoticon->SetEmo(ChooseMood(animal));
  m_Emoticon->Show(kEmoticonTime);
}

void CMapAnimal::Update(CIsoMap& map) {
  CGpAnimal* animal = Animal();
  if (!animal || !UpdateWalk(map, animal->GetSpeedFactor(), true)) return;
  if (m_Trail) {
    m_Trail->SetMap(&map);
    const Vec2f tile = map.GetTileSize();
    // A quarter of the tile's diagonal: a tile of 64 x 48 has a diagonal of 80, so footprints are
    // 20 apart.
    m_Trail->SetWidth(0.25f * std::sqrt(tile.x * tile.x + tile.y * tile.y));
    if (animal->GetBehavior() == CGpAiObject::BEHAVIOR_WALK) m_Trail->Move(m_MapPosition);
    m_Trail->Update();
  }
  float alpha = animal->IsLent() ? kLentAlpha : 1.f;
  // Replaces the lent alpha rather than multiplying it: a lent animal on a hidden layer shows at
  // 0.25.
  if (IsLayerHidden(LAYER_ENCLOSURES) && !animal->IsBeingPlaced()) alpha = kHiddenAlpha;
  ApplyLook(animal->IsBeingPlaced(), animal->IsValid(), animal->IsSelected(), alpha);

  UpdateMood(*animal);
  const float dt = Quorvane::g_System.GetGameStep();
  const Vec2f at = GetDrawablePosition(), size = GetDrawableSize();
  const float scale = m_Sprite.GetScale().x;
  if (m_Action) {
    m_Action->Place({at.x + size.x / 2, at.y + size.y / 2}, scale);
    m_Action->Update(dt);
  }
  if (m_Emoticon) {
    const float height = m_Emoticon->GetHeight();
    // Place wants the centre: with a height of 40 and the picture's top at 100 it is 86, so the
    // icon spans 66 to 106 and overlaps the picture by 6.
    m_Emoticon->Place({at.x + size.x / 2, at.y - 0.85f * height + height / 2}, scale);
    m_Emoticon->Update(dt);
  }
}

void CMapAnimal::Draw() {
  if (!Animal()) return;
  DrawSprite();
  if (m_Emoticon) m_Emoticon->Draw();
  if (m_Action) m_Action->Draw();
}

bool CMapAnimal::Contains(const Vec2f& point) const {
  const CGpAnimal* animal = Animal();
  // The same condition that dims the animal in Update, so one dimmed for the hidden layer lets
  // taps through.
  if (!animal || (IsLayerHidden(LAYER_ENCLOSURES) && !animal->IsBeingPlaced())) return false;
  return InMiddleHalf(point);
}
