/*
 * Moves a character's sprite from tile to tile and plays the sheet animation that fits its
 * behaviour and direction. LoadSheet must come before AddAnimation, because it clears the table
 * and cuts the sheet the animations use. After that, UpdateWalk does the work of a frame: it
 * advances the walk, chooses the animation, sets position, depth and mirroring, places the sprite
 * and finally runs UpdateAnimation.
 */
#include "map/drawables/map_walker.h"

#include <algorithm>
#include <cstdint>

#include "base/system.h"
#include "graphics/sprite_anim_rsc.h"
#include "map/iso_map.h"
#include "objects/sprite_object_rsc.h"
#include "ui/screen.h"

CMapWalker::CMapWalker(int32_t kind) : CMapSpriteDrawable(kind) {}

void CMapWalker::SetCharacter(CGpAiObject* character) {
  m_Character = character;
  SetOwner(character);
}

void CMapWalker::LoadSheet(Quorvane::CSpriteTexture* texture) {
  m_Anims.clear();
  // An index past the end means no animation is chosen. Together with the -1 values below, it
  // makes the next UpdateWalk search the table again.
  m_Current = size_t(-1);
  m_ChosenBehavior = m_ChosenDirection = -1;
  m_ShownFrame = nullptr;
  m_Sheet = Quorvane::CSpriteSheet();
  ShareTexture(texture);
  m_Sheet.LoadSheet(texture, kSheetSide, kSheetSide);
  // The first cell until an animation gives its frame.
  if (const Quorvane::SSpriteData* first = m_Sheet.GetFrame(0)) m_Sprite.SetData(*first);
}

void CMapWalker::AddAnimation(const Quorvane::CSpriteAnimRsc& resource, const char* name,
                              CGpAiObject::Behavior behavior,
                              std::initializer_list<CMapObject::Orientation> directions) {
  const Quorvane::CSpriteAnimation::SpriteAnimData* data = resource.GetData(name);
  // A missing or empty animation adds no entry, so the one playing before simply goes on for that
  // behaviour.
  if (!data || data->m_Frames.empty()) return;
  uint32_t mask = 0;
  // Directions with the values 1 and 3 give the mask 2 + 8 = 10.
  for (CMapObject::Orientation direction : directions) mask |= 1u << uint32_t(direction);
  SMapAnim& anim = m_Anims.emplace_back(SMapAnim{behavior, mask, *data, {}});
  anim.m_Animation.Initialize(&m_Sheet, anim.m_Data);
}

bool CMapWalker::UpdateWalk(CIsoMap& map, float speed, bool restartOnChange) {
  if (!m_Character || !m_Character->GetCurrentPlace()) return false;
  CGpAiObject& character = *m_Character;
  // The cast is repeated only when the owner's resource changes, not on every frame.
  if (character.GetMapObject() != m_OffsetSource) {
    m_OffsetSource = character.GetMapObject();
    m_OffsetSprite = dynamic_cast<const CSpriteMapObject*>(m_OffsetSource);
  }
  const float ratio = CScreen::GetResizeRatio();
  m_DrawingOffset = m_OffsetSprite
                        ? Vec2f{m_OffsetSprite->GetOffsetX() * ratio, m_OffsetSprite->GetOffsetY() * ratio}
                        : Vec2f{};
  const bool walking = character.GetBehavior() == CGpAiObject::BEHAVIOR_WALK;
  if (walking && character.GetNextPlace()) {
    m_WalkProgress += Quorvane::g_System.GetGameStep() * speed;
    // At most one tile is stepped per frame and the remainder is kept, so no time is lost: 0.99 +
    // 0.02 gives 1.01, one step and 0.01 left over.
    if (m_WalkProgress >= 1.f) {
      m_WalkProgress -= 1.f;
      character.MoveForward();
    }
  }
  // Progress counts only toward a next tile: a new walk starts at the beginning of its step.
  const CGridElement* current = character.GetCurrentPlace();
  // Both places are read after MoveForward, which may have changed them.
  const CGridElement* next = walking ? character.GetNextPlace() : nullptr;
  if (!next) m_WalkProgress = 0;

  const CGpAiObject::Behavior behavior = character.GetBehavior();
  const CMapObject::Orientation direction = character.GetDirection();
  if (behavior != m_ChosenBehavior || direction != m_ChosenDirection) {
    m_ChosenBehavior = behavior;
    m_ChosenDirection = direction;
    // The first matching entry wins, so the order of the AddAnimation calls matters. Without a
    // match the current animation stays.
    for (size_t i = 0; i < m_Anims.size(); ++i) {
      const SMapAnim& anim = m_Anims[i];
      if (anim.m_Behavior != behavior || !(anim.m_Directions & (1u << uint32_t(direction)))) continue;
      if (i != m_Current && restartOnChange) m_Anims[i].m_Animation.Initialize(&m_Sheet, m_Anims[i].m_Data);
      // The time owed belonged to the animation being left; the new one must not catch up on it.
      if (i != m_Current) m_AnimationBehind = 0;
      m_Current = i;
      break;
    }
  }
  const Vec2f from = map.MapToScreen(*current);
  if (next) {
    const Vec2f to = map.MapToScreen(*next);
    // A frame longer than a whole step can leave progress above 1; a step of 2.5 from zero leaves
    // 1.5. The clamp then stops the sprite at the next tile.
    const float t = std::clamp(m_WalkProgress, 0.f, 1.f);
    m_MapPosition = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    // Past the middle of the step the sprite sorts with the tile it is entering, so at 0.6 it
    // already has the next tile's depth.
    SetPriority(uint32_t(map.GetPriority(m_WalkProgress > 0.5f ? *next : *current)));
  } else {
    m_MapPosition = from;
    SetPriority(uint32_t(map.GetPriority(*current)));
  }
  const bool mirrored = (m_Sprite.GetFlags() & Quorvane::CSprite::FLAG_MIRROR_X) != 0;
  if (direction == CMapObject::ORIENTATION_LEFT || direction == CMapObject::ORIENTATION_RIGHT) {
    if (!mirrored) m_Sprite.SetMirrorX(true);
  } else if (direction == CMapObject::ORIENTATION_UP || direction == CMapObject::ORIENTATION_DOWN) {
    if (mirrored) m_Sprite.SetMirrorX(false);
  }
  // Placing comes before the animation, whose off-screen test reads the sprite's placed rectangle.
  Place(map, false);
  UpdateAnimation();
  return true;
}

void CMapWalker::UpdateAnimation() {
  if (m_Current >= m_Anims.size()) return;
  Quorvane::CSpriteAnimation& animation = m_Anims[m_Current].m_Animation;
  // Nobody sees the steps of a walker off screen: they are played at once when it comes back.
  // Every frame of its sheet has the same size, so its placement does not depend on them.
  if (IsOffScreen()) {
    m_AnimationBehind += Quorvane::g_System.GetGameStep();
    return;
  }
  if (m_AnimationBehind > 0) animation.CatchUp(m_AnimationBehind);
  m_AnimationBehind = 0;
  animation.Update();
  const Quorvane::SSpriteData* frame = animation.GetCurrentFrameData();
  // Frames are compared by address, so the sprite's data is set only when the frame changes.
  if (frame && frame != m_ShownFrame) {
    m_Sprite.SetData(*frame);
    m_ShownFrame = frame;
  }
}

bool CMapWalker::IsCulling() const {
  return !m_Character || !m_Character->GetCurrentPlace() || IsOffScreen();
}

void CMapWalker::Draw() {
  DrawSprite();
}
