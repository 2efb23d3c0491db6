/*
 * Throws coins up from a point and lets them fade where they land. Start gives them their speeds
 * and full alpha, and Update applies gravity until a coin is back at its starting height, then
 * takes its alpha away. Alpha doubles as the coin's state: Draw and IsDone read it to tell whether
 * a coin is still in play.
 */
#include "map/effects/fx_coins.h"

#include <algorithm>

#include "map/effects/fx_sprites.h"
#include "map/iso_map.h"
#include "platform/platform.h"

namespace {

constexpr const char* kCoinSheet = "fx/fx_coin";
constexpr int kSheetColumns = 4, kSheetRows = 2;

float Uniform() {
  platform::SharedRandom* random = platform::P().random;
  return random ? random->Real(0.f, 1.f) : 0.5f;
}

}  // namespace

CFXCoins::CFXCoins(const CIsoMap& map) : m_Map(map) {
  const Quorvane::SSpriteData picture = FXSprites::Picture(kCoinSheet);
  m_Sheet.LoadSheet(picture.m_Texture, kSheetColumns, kSheetRows);
  const uint32_t last = uint32_t(kSheetColumns * kSheetRows - 1);
  for (Coin& coin : m_Coins) {
    coin.m_Sprite.SetAutoSize(true);
    coin.m_Animation.Initialize(&m_Sheet, 0, last, kFrameTime);
    if (const Quorvane::SSpriteData* frame = coin.m_Animation.GetCurrentFrameData())
      coin.m_Sprite.SetData(*frame);
    // Nothing shows before the first Start.
    coin.m_Sprite.SetAlpha(0.f);
  }
}

void CFXCoins::Start() {
  for (Coin& coin : m_Coins) {
    coin.m_OffsetX = coin.m_OffsetY = 0;
    coin.m_SpeedX = Uniform() - 0.5f;
    // The upward speed lies between 2 and 5 tile widths a second; with a gravity of 6 the coin
    // peaks at about 0.33 to 2.1 tile widths and is back after about 0.67 to 1.67 seconds.
    coin.m_SpeedY = -(2.f + 3.f * Uniform());
    coin.m_Sprite.SetAlpha(1.f);
  }
}

void CFXCoins::Place(const Quorvane::Vec2f& position, float scale) {
  m_Position = position;
  m_Scale = scale;
}

void CFXCoins::Update(float dt) {
  const float tileWidth = m_Map.GetTileSize().x;
  for (Coin& coin : m_Coins) {
    coin.m_SpeedY += kGravity * dt;
    coin.m_Animation.Update();
    if (const Quorvane::SSpriteData* frame = coin.m_Animation.GetCurrentFrameData())
      coin.m_Sprite.SetData(*frame);
    coin.m_Sprite.SetScale(m_Scale, m_Scale);
    // Both tests are needed: right after Start the offset is already 0, but the speed is still
    // negative, so the coin flies instead of counting as landed.
    if (coin.m_OffsetY >= 0 && coin.m_SpeedY > 0) {
      // Landed: it stays and fades.
      coin.m_Sprite.SetAlpha(std::clamp(coin.m_Sprite.GetAlpha() - dt * kFadeRate, 0.f, 1.f));
    } else {
      coin.m_OffsetY += dt * coin.m_SpeedY * tileWidth;
      coin.m_OffsetX += dt * coin.m_SpeedX * tileWidth;
    }
    FXSprites::Centre(coin.m_Sprite, m_Position.x + coin.m_OffsetX, m_Position.y + coin.m_OffsetY);
  }
}

void CFXCoins::Draw() {
  for (Coin& coin : m_Coins)
    if (coin.m_Sprite.GetAlpha() > 0 && FXSprites::IsOnScreen(coin.m_Sprite)) coin.m_Sprite.Draw();
}

float CFXCoins::GetHeight() const {
  return m_Coins[0].m_Sprite.GetSize().h;
}

// Also true before the first Start, as the constructor leaves the coins at alpha 0. After landing,
// a coin needs 4 seconds to get there.
bool CFXCoins::IsDone() const {
  return std::all_of(m_Coins.begin(), m_Coins.end(),
                     [](const Coin& coin) { return coin.m_Sprite.GetAlpha() <= 0; });
}
