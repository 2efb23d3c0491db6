#pragma once
// A short-lived picture on the ground (a footprint of an animal's trail): shown at full alpha for
// its hold time, then faded out over its fade time, optionally animated from a sheet.
#include <memory>

#include "graphics/sprite_animation.h"
#include "graphics/sprite_sheet.h"
#include "map/drawables/map_ground.h"

namespace Quorvane {
class CSpriteAnimRsc;
}

class CMapGroundFX : public CMapGround {
 public:
  // Where the picture sits against its map position, in map units.
  static constexpr float kOffsetX = 4.f, kOffsetY = 25.f;

  CMapGroundFX();

  // With a resource: a sheet of its columns x rows playing the named (or default) animation;
  // without: the whole texture as one frame.
  void SetSpriteAnimation(Quorvane::CSpriteTexture* texture, const Quorvane::CSpriteAnimRsc* animation,
                          const char* name);
  void SetTimes(float hold, float fade) {
    m_HoldTime = hold;
    m_FadeTime = fade;
  }
  void SetScale(float scale) { m_Scale = scale; }
  void SetBlending(Quorvane::EBlendMode mode) { m_Sprite.SetBlending(mode); }
  // Rewinds and shows at alpha 1; only when idle or finished.
  void Start();
  bool IsPlaying() const { return m_State == STATE_PLAYING; }
  bool IsFinished() const { return m_State == STATE_FINISHED; }

  void Update(CIsoMap& map) override;
  void Draw() override;
  bool IsCulling() const override { return IsOffScreen(); }

 private:
  enum EState { STATE_IDLE, STATE_PLAYING, STATE_FINISHED };

  Quorvane::CSpriteSheet m_Sheet;
  std::unique_ptr<Quorvane::CSpriteAnimation> m_Animation;
  float m_HoldTime = 1.f;
  float m_FadeTime = 0.5f;
  float m_Time = 0;
  float m_Scale = 1.f;
  EState m_State = STATE_IDLE;
};
