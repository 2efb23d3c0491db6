#pragma once
// A small particle system: a fixed number of elements, revived by a pluggable emitter when their
// life runs out and moved by a pluggable physics, drawn as sprites of one texture. Positions are
// fractions of the screen. Everything advances with the system's game step, so it freezes while
// the game is paused.
#include <memory>
#include <string>
#include <vector>

#include "graphics/sprite.h"
#include "graphics/sprite_data.h"
#include "platform/types.h"

namespace Quorvane {
class CSpriteTexture;
}

namespace NParticles {

// One particle.
struct CElement {
  // Everything from the origin to the size to 0, alpha 1, white, alpha blending.
  void Reset();

  float m_OriginX = 0, m_OriginY = 0;
  float m_PositionX = 0, m_PositionY = 0;  // fractions of the screen, 0..1
  float m_DirectionX = 0, m_DirectionY = 0;
  float m_Speed = 0;
  float m_Angle = 0;  // radians, given to the sprite
  float m_LifeLeft = 0, m_TotalLife = 0;
  float m_Size = 0;  // a sprite scale before the draw scale
  float m_Alpha = 1;
  platform::Color4B m_Color{255, 255, 255, 255};
  Quorvane::EBlendMode m_BlendMode = Quorvane::BLEND_ALPHA;
};

// Revives elements: EnterFrame, then Emit for each element whose life ran out, then LeaveFrame.
class IEmitter {
 public:
  virtual ~IEmitter() = default;
  virtual void EnterFrame() = 0;
  virtual void Emit(CElement& element) = 0;
  virtual void LeaveFrame() = 0;
};

// Moves live elements: Update, then MicroApply on each live element, then MacroApply on all.
class IPhysics {
 public:
  virtual ~IPhysics() = default;
  virtual void Update() = 0;
  virtual void MicroApply(CElement& element) = 0;
  virtual void MacroApply(std::vector<CElement>& elements) = 0;
};

class CParticles {
 public:
  explicit CParticles(size_t elementCount);
  virtual ~CParticles();
  CParticles(const CParticles&) = delete;
  CParticles& operator=(const CParticles&) = delete;

  // Both take ownership, replacing (and deleting) the one before.
  void SetEmitter(IEmitter* emitter) { m_Emitter.reset(emitter); }
  void SetPhysics(IPhysics* physics) { m_Physics.reset(physics); }
  IEmitter* GetEmitter() const { return m_Emitter.get(); }

  // The texture manager's texture of that name; only the first texture added is drawn.
  void AddTexture(const char* name);
  // Every texture of that name leaves (and is released).
  void RemoveTexture(const char* name);
  // The screen's resize ratio, which scales every element's size when drawn.
  void SetDrawScale(float scale) { m_DrawScale = scale; }

  // Nothing without an emitter.
  virtual void Update();
  // The live elements on screen, one sprite each, in element order.
  virtual void Draw();
  // Every element reset.
  virtual void Reset();

  std::vector<CElement>& GetElements() { return m_Elements; }
  const std::vector<CElement>& GetElements() const { return m_Elements; }
  // How many sprites the last Draw drew.
  size_t GetDrawnCount() const { return m_Drawn; }

 private:
  std::unique_ptr<IEmitter> m_Emitter;
  std::unique_ptr<IPhysics> m_Physics;
  std::vector<Quorvane::CSpriteTexture*> m_Textures;  // one reference each
  std::vector<CElement> m_Elements;
  std::vector<Quorvane::CSprite> m_Sprites;
  float m_DrawScale = 1.f;
  size_t m_Drawn = 0;
};

}  // namespace NParticles
