#pragma once
// Glowing trails laid along ellipses (the info bar's counters light up with them): named
// particle systems of 64 elements, each fed by an emitter that walks round its ellipse laying
// about 50 additive particles a second, each fading out over its life.
#include <map>
#include <memory>
#include <string>

#include "graphics/particles.h"

class CFXCircleSpray {
 public:
  static constexpr size_t kElements = 64;
  // The emitter's pace: one step round the ellipse per 20 ms of game time.
  static constexpr float kStepTime = 0.02f;

  class CEmitter : public NParticles::IEmitter {
   public:
    // Starts (or goes on) for that many seconds, 0 or less for ever; a stopped emitter starts at
    // a random angle. Fully opaque again.
    void Start(float duration);
    void Stop() { m_Active = false; }
    bool IsActive() const { return m_Active; }

    void EnterFrame() override;
    void Emit(NParticles::CElement& element) override;
    void LeaveFrame() override {}

    // Set by the owner.
    float m_CenterX = 0, m_CenterY = 0;  // screen fractions
    float m_RadiusX = 1, m_RadiusY = 1;
    float m_AngularSpeed = 6.2831855f;  // radians per second
    platform::Color4B m_Color{255, 255, 255, 255};
    float m_LifeMin = 0.3f, m_LifeMax = 0.3f;
    float m_SizeMin = 1.f, m_SizeMax = 2.f;

    float GetElapsed() const { return m_Elapsed; }
    unsigned GetBudget() const { return m_Budget; }
    unsigned GetEmittedThisFrame() const { return m_Emitted; }
    float GetAngle() const { return m_Angle; }

   private:
    // Uniform in [lo, hi], from the process's 48-bit generator.
    static float Uniform(float lo, float hi);

    bool m_Active = false;
    float m_Duration = 3.f;
    float m_Elapsed = 0;
    unsigned m_Emitted = 0;
    float m_PointX = 0, m_PointY = 0;
    float m_Angle = 0;
    unsigned m_Budget = 1;
  };

  // Fades each live particle with its life.
  class CModifier : public NParticles::IPhysics {
   public:
    void Update() override {}
    void MicroApply(NParticles::CElement& element) override;
    void MacroApply(std::vector<NParticles::CElement>& /*elements*/) override {}
  };

  // The emitter of that name, made (with its texture, when a path is given) if new; null for a
  // missing or empty name.
  CEmitter* AddEmitter(const char* name, const char* texturePath);
  CEmitter* GetEmitter(const char* name) const;
  void RemoveEmitter(const char* name);
  void Clear() { m_Sprays.clear(); }
  // The screen's resize ratio, for every spray made afterwards and before.
  void SetDrawScale(float scale);

  // Every spray, in name order.
  void Update();
  void Draw();

  const NParticles::CParticles* GetParticles(const char* name) const;

 private:
  struct SSpray {
    std::unique_ptr<NParticles::CParticles> m_Particles;
    CEmitter* m_Emitter = nullptr;  // owned by the particles
  };
  std::map<std::string, SSpray> m_Sprays;
  float m_DrawScale = 1.f;
};
