/*
 * Keeps a map of named particle systems, each with its own emitter and fading physics, and drives
 * them together. In a frame the particle system calls EnterFrame, which sets how many particles
 * may be laid, then offers its dead elements to Emit, which refuses them once that budget is
 * spent. The caller sets centre, radii and colour on the emitter and calls Start; until then
 * nothing is emitted.
 */
#include "graphics/fx_circle_spray.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "base/system.h"

namespace {
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
}

float CFXCircleSpray::CEmitter::Uniform(float lo, float hi) {
  // lrand48 gives 0 to 2^31 - 1, so the quotient stays below 1 until the rounding to float, which
  // can reach 1 and so hi itself.
  const float r = float(double(lrand48()) / 2147483648.0);
  return lo + (hi - lo) * r;
}

void CFXCircleSpray::CEmitter::Start(float duration) {
  // A running emitter keeps its angle, so a restart carries the trail on without a jump.
  if (!m_Active) m_Angle = Uniform(0.f, kTwoPi);
  m_Duration = duration;
  m_Elapsed = 0;
  m_Active = true;
  m_Color.a = 255;
}

void CFXCircleSpray::CEmitter::EnterFrame() {
  const float dt = Quorvane::g_System.GetGameStep();
  if (m_Duration > 0) {
    m_Elapsed += dt;
    if (m_Elapsed >= m_Duration)
      m_Active = false;
    else if (m_Elapsed >= 0.7f * m_Duration)
      m_Color.a = uint8_t(255u - unsigned((m_Elapsed - 0.7f * m_Duration) / m_Duration * 0.3f * 255.f));
  }
  if (!m_Active) return;
  m_Emitted = 0;
  // One particle per whole step in the frame plus one, so a short frame can still lay one: 0.05 s
  // gives 2 + 1 = 3.
  m_Budget = unsigned(dt / kStepTime) + 1;
}

void CFXCircleSpray::CEmitter::Emit(NParticles::CElement& element) {
  if (!m_Active || m_Emitted >= m_Budget) return;
  // The angle moves per particle, not per frame, so the spacing does not depend on the frame rate:
  // at the default speed a step is about 0.126 radians, 50 to a turn.
  m_Angle += m_AngularSpeed * kStepTime;
  while (m_Angle > kTwoPi) m_Angle -= kTwoPi;
  while (m_Angle < -kTwoPi) m_Angle += kTwoPi;
  m_PointX = m_CenterX + m_RadiusX * std::cos(m_Angle);
  m_PointY = m_CenterY + m_RadiusY * std::cos(m_Angle - std::numbers::pi_v<float> / 2);
  element.Reset();
  element.m_Color = m_Color;
  element.m_OriginX = element.m_PositionX = m_PointX;
  element.m_OriginY = element.m_PositionY = m_PointY;
  element.m_Angle = 0;
  element.m_TotalLife = Uniform(m_LifeMin, m_LifeMax);
  // The particles of one frame are spread along the step they stand for.
  element.m_LifeLeft = element.m_TotalLife - kStepTime * float(m_Emitted);
  element.m_BlendMode = Quorvane::BLEND_ADDITIVE;
  element.m_Size = Uniform(m_SizeMin, m_SizeMax);
  // With a life of 0.3 s, the third particle of a frame starts with 0.26 s left and an alpha of
  // about 0.87.
  element.m_Alpha = element.m_TotalLife > 0 ? element.m_LifeLeft / element.m_TotalLife : 0.f;
  ++m_Emitted;
}

void CFXCircleSpray::CModifier::MicroApply(NParticles::CElement& element) {
  element.m_Alpha = element.m_TotalLife > 0 ? element.m_LifeLeft / element.m_TotalLife : 0.f;
}

CFXCircleSpray::CEmitter* CFXCircleSpray::AddEmitter(const char* name, const char* texturePath) {
  if (!name || !*name) return nullptr;
  // An existing spray is returned as it is, and texturePath is then ignored.
  if (CEmitter* existing = GetEmitter(name)) return existing;
  SSpray spray;
  spray.m_Particles = std::make_unique<NParticles::CParticles>(kElements);
  spray.m_Emitter = new CEmitter();
  spray.m_Particles->SetEmitter(spray.m_Emitter);
  if (texturePath && *texturePath) spray.m_Particles->AddTexture(texturePath);
  spray.m_Particles->SetPhysics(new CModifier());
  spray.m_Particles->SetDrawScale(m_DrawScale);
  CEmitter* emitter = spray.m_Emitter;
  // Moving the spray moves only pointers, so the emitter's address stays valid until the spray is
  // erased.
  m_Sprays.emplace(name, std::move(spray));
  return emitter;
}

CFXCircleSpray::CEmitter* CFXCircleSpray::GetEmitter(const char* name) const {
  if (!name || !*name) return nullptr;
  const auto it = m_Sprays.find(name);
  return it == m_Sprays.end() ? nullptr : it->second.m_Emitter;
}

const NParticles::CParticles* CFXCircleSpray::GetParticles(const char* name) const {
  if (!name || !*name) return nullptr;
  const auto it = m_Sprays.find(name);
  return it == m_Sprays.end() ? nullptr : it->second.m_Particles.get();
}

void CFXCircleSpray::RemoveEmitter(const char* name) {
  if (name && *name) m_Sprays.erase(name);
}

void CFXCircleSpray::SetDrawScale(float scale) {
  m_DrawScale = scale;
  for (auto& [name, spray] : m_Sprays) spray.m_Particles->SetDrawScale(scale);
}

void CFXCircleSpray::Update() {
  for (auto& [name, spray] : m_Sprays) spray.m_Particles->Update();
}

void CFXCircleSpray::Draw() {
  for (auto& [name, spray] : m_Sprays) spray.m_Particles->Draw();
}
