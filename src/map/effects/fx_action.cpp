/*
 * Runs a burst of icons that wait, rise and fade on random schedules. Start draws the schedules,
 * Update moves and fades the icons around the point last given to Place, and Draw skips those
 * still waiting or past their lifetime. Place should come before Start, because Start scales the
 * sideways spread by the scale Place stored.
 */
#include "map/effects/fx_action.h"

#include <algorithm>

#include "base/system.h"
#include "map/effects/fx_sprites.h"
#include "platform/platform.h"

namespace {

constexpr const char* kPictures[CFXAction::ACTION_COUNT] = {"fx/fx_food", "fx/fx_heal", "fx/fx_popup",
                                                            "fx/fx_popdown", "fx/fx_water"};

float Uniform(float lo, float hi) {
  // Without a shared random source the midpoint is used, so Uniform(1, 3) gives 2 and the icons
  // move together.
  platform::SharedRandom* random = platform::P().random;
  return random ? random->Real(lo, hi) : (lo + hi) / 2;
}

}  // namespace

// A negative count becomes 0, as the cast to size_t would otherwise turn it into a huge one;
// GetHeight allows for the empty burst.
CFXAction::CFXAction(int particleCount) : m_Particles(size_t(std::max(particleCount, 0))) {
  for (int type = 0; type < ACTION_COUNT; ++type)
    m_Textures[size_t(type)] = FXSprites::Picture(kPictures[type]);
  for (Particle& particle : m_Particles) particle.m_Sprite.SetAutoSize(true);
  SetType(ACTION_FOOD);
}

void CFXAction::SetType(int32_t type) {
  if (type < 0 || type >= ACTION_COUNT) return;
  for (Particle& particle : m_Particles) particle.m_Sprite.SetData(m_Textures[size_t(type)]);
}

void CFXAction::Start() {
  for (Particle& particle : m_Particles) {
    particle.m_Sprite.SetAlpha(1.f);
    particle.m_Lifetime = Uniform(1.f, 3.f);
    particle.m_RiseSpeed = Uniform(1.f, 2.f) * 50.f;
    particle.m_OffsetX = Uniform(-1.f, 1.f) * 50.f * m_ScaleX;
    particle.m_OffsetY = Uniform(0.f, 1.f) * 10.f;
    particle.m_Delay = Uniform(0.f, 1.5f);
    // A delay drawn as 0 has no frame on which it runs out: the icon starts now.
    particle.m_StartTime = Quorvane::g_System.GetGameTime();
  }
}

void CFXAction::Place(const Quorvane::Vec2f& position, float scale) {
  m_Position = position;
  m_ScaleX = m_ScaleY = scale;
}

void CFXAction::Update(float dt) {
  const double now = Quorvane::g_System.GetGameTime();
  for (Particle& particle : m_Particles) {
    const bool waiting = particle.m_Delay > 0;
    particle.m_Delay -= dt;
    if (particle.m_Delay > 0) continue;
    // Age counts from the frame the delay runs out, not from Start, so a late icon still gets its
    // full lifetime.
    if (waiting) particle.m_StartTime = now;
    particle.m_OffsetY -= particle.m_RiseSpeed * dt * m_ScaleY;
    particle.m_Sprite.SetScale(m_ScaleX, m_ScaleY);
    FXSprites::Centre(particle.m_Sprite, m_Position.x + particle.m_OffsetX,
                      m_Position.y + particle.m_OffsetY);
    const float age = float(now - particle.m_StartTime);
    // With a lifetime of 2 seconds, an icon 0.5 seconds old has alpha 0.75.
    particle.m_Sprite.SetAlpha(std::clamp(1.f - age / particle.m_Lifetime, 0.f, 1.f));
  }
}

void CFXAction::Draw() {
  const double now = Quorvane::g_System.GetGameTime();
  for (Particle& particle : m_Particles)
    if (particle.m_Delay <= 0 && now - particle.m_StartTime < particle.m_Lifetime) particle.m_Sprite.Draw();
}

float CFXAction::GetHeight() const {
  return m_Particles.empty() ? 0.f : m_Particles.front().m_Sprite.GetSize().h;
}
