#pragma once
// The coins that jump over a tile when a visitor pays to watch a pen. The park pools a few and
// takes each back once its effect is done.
#include <memory>

#include "map/drawables/map_character_effects.h"
#include "map/map_drawable.h"

class CGridElement;

class CMapCoins : public CMapDrawable {
 public:
  CMapCoins();

  // Over the tile: projected position + (logic tile width, 0) and the tile's depth key; then starts.
  void Spawn(const CIsoMap& map, const CGridElement& tile);
  // Starts the effect and marks the coins running.
  void StartFX();
  // Back to the pool: not running.
  void Stop() { m_Running = false; }
  bool IsRunning() const { return m_Running; }
  // Running and finished (at once without an effect).
  bool IsDone() const;

  void Update(CIsoMap& map) override;
  void Draw() override;

  // Owned; null shows nothing.
  void SetEffect(std::unique_ptr<IMapCoinsEffect> effect) { m_Effect = std::move(effect); }

 private:
  std::unique_ptr<IMapCoinsEffect> m_Effect;
  bool m_Running = false;
};
