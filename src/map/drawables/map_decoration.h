#pragma once
// A decoration's picture; a plant ("alive") shows one of three stacked states by its health, and
// its watering effect when it has just been watered.
#include "map/drawables/map_placed_drawable.h"

class CMapDecoration : public CMapPlacedDrawable {
 public:
  static constexpr float kHiddenAlpha = 0.25f;

  CMapDecoration();

  void Update(CIsoMap& map) override;
  // The middle half of the width over the whole height.
  bool Contains(const Vec2f& point) const override;

  // The top of the state shown for that health: 0 healthy, 1/3 from 0.5, 2/3 below.
  static float StateTop(float health);

 protected:
  const std::type_info* StaticClass() const override { return &typeid(CMapDecoration); }
};
