#pragma once
// One fence piece of an enclosure, on one of its edge tiles.
#include "map/drawables/map_sprite_drawable.h"

class CMapFence : public CMapSpriteDrawable {
 public:
  static constexpr float kHiddenAlpha = 0.25f;

  CMapFence();

  // Position from its tile, offset from the owner's fence resource.
  void Update(CIsoMap& map) override;
  void Draw() override;
  bool IsCulling() const override;
  // The middle half of the picture; not while the enclosure layer is hidden, unless being placed.
  bool Contains(const Vec2f& point) const override;

 protected:
  const std::type_info* StaticClass() const override { return &typeid(CMapFence); }
};
