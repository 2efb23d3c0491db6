/*
 * Assigns the sheet's named animations to behaviours and facings, and leaves the walking itself to
 * CMapWalker. Down, right and front share one set of pictures, up and left the other, so each
 * behaviour covers all five facings.
 */
#include "map/drawables/map_character.h"

#include "graphics/sprite_anim_rsc.h"

namespace {

using O = CMapObject::Orientation;
constexpr O kLeft = CMapObject::ORIENTATION_LEFT, kUp = CMapObject::ORIENTATION_UP,
            kFront = CMapObject::ORIENTATION_FRONT, kDown = CMapObject::ORIENTATION_DOWN,
            kRight = CMapObject::ORIENTATION_RIGHT;

}  // namespace

CMapCharacter::CMapCharacter() : CMapWalker(KIND_CHARACTER) {}

void CMapCharacter::SetAnimation(Quorvane::CSpriteTexture* texture,
                                 const Quorvane::CSpriteAnimRsc* animation) {
  LoadSheet(texture);
  if (!animation) return;
  AddAnimation(*animation, "Walk_SN", CGpAiObject::BEHAVIOR_WALK, {kDown, kRight, kFront});
  AddAnimation(*animation, "Walk_WE", CGpAiObject::BEHAVIOR_WALK, {kUp, kLeft});
  AddAnimation(*animation, "WorkFront", CGpAiObject::BEHAVIOR_WORK, {kDown, kRight, kFront});
  AddAnimation(*animation, "WorkBack", CGpAiObject::BEHAVIOR_WORK, {kUp, kLeft});
  AddAnimation(*animation, "IdleFront", CGpAiObject::BEHAVIOR_IDLE, {kDown, kRight, kFront});
  AddAnimation(*animation, "IdleBack", CGpAiObject::BEHAVIOR_IDLE, {kUp, kLeft});
}

void CMapCharacter::Update(CIsoMap& map) {
  // The speed factor is fixed at 1, where an animal passes its own.
  UpdateWalk(map, 1.f, false);
}

bool CMapCharacter::Contains(const Vec2f& point) const {
  return InMiddleHalf(point);
}
