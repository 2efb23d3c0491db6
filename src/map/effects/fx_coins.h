#pragma once
// Four spinning coins that jump up from where a visitor paid, drift sideways, fall back to their
// starting height and fade out there.
#include <array>

#include "graphics/sprite.h"
#include "graphics/sprite_animation.h"
#include "graphics/sprite_sheet.h"
#include "map/drawables/map_character_effects.h"

class CFXCoins : public IMapCoinsEffect {
 public:
  static constexpr int kCoinCount = 4;
  static constexpr float kFrameTime = 1.f / 30;
  // Tile widths per second per second, pulling the coins back down.
  static constexpr float kGravity = 6.f;
  // Alpha lost per second once a coin has landed.
  static constexpr float kFadeRate = 0.25f;

  explicit CFXCoins(const CIsoMap& map);
  // The coins' animations point into this effect's own sheet.
  CFXCoins(const CFXCoins&) = delete;
  CFXCoins& operator=(const CFXCoins&) = delete;

  void Start() override;
  void Place(const Quorvane::Vec2f& position, float scale) override;
  void Update(float dt) override;
  void Draw() override;
  float GetHeight() const override;
  bool IsDone() const override;

  struct Coin {
    Quorvane::CSprite m_Sprite;
    float m_SpeedX = 0, m_SpeedY = 0;  // tile widths per second, y down
    float m_OffsetX = 0, m_OffsetY = 0;
    Quorvane::CSpriteAnimation m_Animation;
  };
  const Coin& GetCoin(int index) const { return m_Coins[size_t(index)]; }

 private:
  std::array<Coin, kCoinCount> m_Coins;
  Quorvane::Vec2f m_Position;
  float m_Scale = 1.f;
  Quorvane::CSpriteSheet m_Sheet;
  const CIsoMap& m_Map;
};
