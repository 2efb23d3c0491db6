#pragma once
// The player's park as a game state. So far it holds the tile grid of the park with its path
// finder, scrolls and zooms under the player's fingers, and shows the grid; placing, building
// and the park's life come with their own pieces.
#include "map/iso_map.h"

class CZooMap : public CIsoMap {
 public:
  static constexpr uint8_t kNewParkSide = 42;

  void Initialize() override;
  void Start() override;
  void Draw() override;
  void End(const char* next) override;
  void End() override {}

  // An empty park of the new size, the camera on its middle tile.
  void NewPark();
};
