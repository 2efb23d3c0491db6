#pragma once
// A few copies of one small icon (food, care, a visitor's mood, water) that rise from a character
// or a plant after random delays and fade out over a second or three.
#include <array>
#include <vector>

#include "graphics/sprite.h"
#include "graphics/sprite_data.h"
#include "map/drawables/map_character_effects.h"

class CFXAction : public IMapActionEffect {
 public:
  enum ActionType : int32_t {
    ACTION_FOOD,
    ACTION_HEAL,
    ACTION_POPUP,
    ACTION_POPDOWN,
    ACTION_WATER,
    ACTION_COUNT
  };
  static constexpr int kDefaultParticles = 5;

  explicit CFXAction(int particleCount = kDefaultParticles);

  // Every icon shows the whole picture of that type; an unknown type keeps the last one.
  void SetType(int32_t type) override;
  void Start() override;
  void Place(const Quorvane::Vec2f& position, float scale) override;
  void Update(float dt) override;
  void Draw() override;
  float GetHeight() const override;

  struct Particle {
    Quorvane::CSprite m_Sprite;
    float m_RiseSpeed = 0;  // ref px per second
    double m_StartTime = 0;
    float m_Delay = 0;
    float m_Lifetime = 0;
    float m_OffsetX = 0, m_OffsetY = 0;
  };
  const std::vector<Particle>& GetParticles() const { return m_Particles; }

 private:
  std::array<Quorvane::SSpriteData, ACTION_COUNT> m_Textures;
  std::vector<Particle> m_Particles;
  Quorvane::Vec2f m_Position;
  float m_ScaleX = 1.f, m_ScaleY = 1.f;
};
