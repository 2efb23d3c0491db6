#pragma once
// A building's picture, with its emoticon above it.
#include "map/drawables/map_placed_drawable.h"

class CMapBuilding : public CMapPlacedDrawable {
 public:
  static constexpr float kHiddenAlpha = 0.5f;

  CMapBuilding();

  void Update(CIsoMap& map) override;
  // The diamond of the picture's rectangle.
  bool Contains(const Vec2f& point) const override;

 protected:
  const std::type_info* StaticClass() const override { return &typeid(CMapBuilding); }
};
