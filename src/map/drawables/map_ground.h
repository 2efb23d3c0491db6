#pragma once
// A ground piece: the grass of a tile, an enclosure's ground and soft edges, or a piece of the
// scenery outside the grid. Roads derive from it.
#include "map/drawables/map_sprite_drawable.h"

class CMapGround : public CMapSpriteDrawable {
 public:
  static constexpr platform::Color4B kLockedTint{200, 200, 200, 255};

  explicit CMapGround(int32_t kind = KIND_GROUND, int32_t layer = 0);

  // Map position from its tile (or its scenery coordinates), then the screen placement and look.
  void Update(CIsoMap& map) override;
  void Draw() override;
  // Road tiles hide every ground; fences and enclosures hide the plain grass.
  bool IsCulling() const override;
  bool Contains(const Vec2f& point) const override;

  int32_t GetLayer() const { return m_Layer; }

 protected:
  const std::type_info* StaticClass() const override { return &typeid(CMapGround); }
  // Whether the selection look shows: the owner's selected flag here.
  virtual bool IsLit() const;
  void UpdateGround(CIsoMap& map);

  int32_t m_Layer;
};
