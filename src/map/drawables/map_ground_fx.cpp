/*
 * Plays a ground picture once: SetSpriteAnimation gives the picture, Start sets the clock to zero,
 * and Update holds, fades and finishes it. Position and scale are refreshed in each state, while
 * the animation and the clock advance only during play. Once finished it is not drawn until Start
 * is called again.
 */
#include "map/drawables/map_ground_fx.h"

#include <algorithm>

#include "base/system.h"
#include "graphics/sprite_anim_rsc.h"
#include "map/iso_map.h"
#include "ui/screen.h"

CMapGroundFX::CMapGroundFX() : CMapGround(KIND_OTHER, 0) {}

void CMapGroundFX::SetSpriteAnimation(Quorvane::CSpriteTexture* texture,
                                      const Quorvane::CSpriteAnimRsc* animation, const char* name) {
  ShareTexture(texture);
  m_Sheet = Quorvane::CSpriteSheet();
  m_Animation.reset();
  if (!animation) return;
  m_Sheet.LoadSheet(texture, animation->GetColumns(), animation->GetRows());
  const Quorvane::CSpriteAnimation::SpriteAnimData* data =
      name && *name ? animation->GetData(name) : animation->GetDefaultAnim();
  if (!data || data->m_Frames.empty()) return;
  // The animation is given the address of m_Sheet, so the sheet must be loaded first and must
  // outlive it.
  m_Animation = std::make_unique<Quorvane::CSpriteAnimation>();
  m_Animation->Initialize(&m_Sheet, *data);
  if (const Quorvane::SSpriteData* frame = m_Animation->GetCurrentFrameData()) m_Sprite.SetData(*frame);
}

void CMapGroundFX::Start() {
  if (m_State == STATE_PLAYING) return;
  m_State = STATE_PLAYING;
  m_Time = 0;
  m_Sprite.SetAlpha(1.f);
}

void CMapGroundFX::Update(CIsoMap& map) {
  const float scale = map.GetZoom() * CScreen::GetScaleRatio() * m_Scale;
  const Vec2f at = map.ToScreen({m_MapPosition.x + kOffsetX, m_MapPosition.y + kOffsetY});
  m_Sprite.SetPosition(at.x, at.y);
  m_Sprite.SetScale(scale, scale);
  if (m_State != STATE_PLAYING) return;
  if (m_Animation) {
    m_Animation->Update();
    if (const Quorvane::SSpriteData* frame = m_Animation->GetCurrentFrameData()) m_Sprite.SetData(*frame);
  }
  m_Time += Quorvane::g_System.GetGameStep();
  const float end = m_HoldTime + m_FadeTime;
  // Testing the end first also keeps a fade time of 0 from reaching the division below. With hold
  // 1 and fade 0.5, time 1.25 gives alpha 0.5 and time 1.5 finishes.
  if (m_Time >= end) {
    m_State = STATE_FINISHED;
    m_Sprite.SetAlpha(0.f);
  } else if (m_Time > m_HoldTime) {
    m_Sprite.SetAlpha(std::clamp(1.f - (m_Time - m_HoldTime) / m_FadeTime, 0.f, 1.f));
  }
}

void CMapGroundFX::Draw() {
  if (m_State != STATE_FINISHED) m_Sprite.Draw();
}
