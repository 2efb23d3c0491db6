#pragma once
// The common part of the drawables of walking characters (animals, visitors, employees): they
// carry out the walk (one tile a second, stepping the owner forward), choose the animation from
// the owner's behaviour and direction, and stand between the two tiles of the step, mirrored for
// the directions the sheet does not draw. They move, so they never vouch for a static picture:
// the map updates them every frame, on screen or not; off screen their animation only counts
// the time it has to catch up.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "graphics/sprite_animation.h"
#include "graphics/sprite_sheet.h"
#include "map/drawables/map_sprite_drawable.h"
#include "objects/gp_ai_object.h"

class CSpriteMapObject;

namespace Quorvane {
class CSpriteAnimRsc;
}

class CMapWalker : public CMapSpriteDrawable {
 public:
  // The character sheets are cut into this many columns and rows.
  static constexpr int kSheetSide = 4;

  // One animation of the sheet and when it plays.
  struct SMapAnim {
    CGpAiObject::Behavior m_Behavior;
    uint32_t m_Directions;  // a bit per CMapObject::Orientation it is drawn for
    Quorvane::CSpriteAnimation::SpriteAnimData m_Data;
    Quorvane::CSpriteAnimation m_Animation;
  };

  explicit CMapWalker(int32_t kind);

  // The character shown (also the owner); null shows nothing.
  void SetCharacter(CGpAiObject* character);
  CGpAiObject* GetCharacter() const { return m_Character; }

  // Without an owner or a tile, or off screen.
  bool IsCulling() const override;
  void Draw() override;

  const std::vector<SMapAnim>& GetAnimations() const { return m_Anims; }
  // The animation playing, or null before the first one matched.
  const SMapAnim* GetCurrentAnimation() const {
    return m_Current < m_Anims.size() ? &m_Anims[m_Current] : nullptr;
  }

 protected:
  // Cuts the texture (kept) into the sheet and forgets the animations.
  void LoadSheet(Quorvane::CSpriteTexture* texture);
  // The named animation of the resource, when it has one.
  void AddAnimation(const Quorvane::CSpriteAnimRsc& resource, const char* name,
                    CGpAiObject::Behavior behavior,
                    std::initializer_list<CMapObject::Orientation> directions);
  // The frame's walk at speed tiles a second, the animation (restarted when it changes, if
  // asked) and the position; false, and nothing done, without an owner on a tile.
  bool UpdateWalk(CIsoMap& map, float speed, bool restartOnChange);
  // The current animation's frame, once placed: on screen it plays, off screen it waits.
  void UpdateAnimation();

  CGpAiObject* m_Character = nullptr;
  // The owner's resource as of the last update, and its picture's side (null: no offset).
  const CMapObject* m_OffsetSource = nullptr;
  const CSpriteMapObject* m_OffsetSprite = nullptr;
  Quorvane::CSpriteSheet m_Sheet;
  std::vector<SMapAnim> m_Anims;
  size_t m_Current = size_t(-1);
  // The behaviour and direction the current animation was chosen for: the table is searched
  // again only when they change.
  int32_t m_ChosenBehavior = -1;
  int32_t m_ChosenDirection = -1;
  const Quorvane::SSpriteData* m_ShownFrame = nullptr;
  float m_AnimationBehind = 0;  // game seconds the current animation has not played, off screen
};
