#pragma once
// The common part of buildings and decorations: one picture at the owner's anchor tile, the
// offset of its resource (shifted when a flipped footprint is not square), mirrored while flipped,
// rounded to whole pixels, and an effect drawn with it.
#include <memory>

#include "map/drawables/map_effect.h"
#include "map/drawables/map_sprite_drawable.h"

class CMapPlacedDrawable : public CMapSpriteDrawable {
 public:
  explicit CMapPlacedDrawable(int32_t kind, float hiddenAlpha, uint32_t layer);

  void Draw() override;
  bool IsCulling() const override;
  // None while it has an effect or its owner is being placed: those are updated every frame.
  bool GetMapBounds(SMapBounds& bounds) const override;

  // Owned; null shows none.
  void SetEffect(std::unique_ptr<IMapEffect> effect) {
    m_Effect = std::move(effect);
    Changed();
  }
  IMapEffect* GetEffect() const { return m_Effect.get(); }

 protected:
  // Steps shared by both: map position, offset, mirror, screen placement and look.
  void UpdatePlaced(CIsoMap& map, bool decoration);
  // A hidden layer ignores taps unless the owner is being placed.
  bool AcceptsTaps() const;

  std::unique_ptr<IMapEffect> m_Effect;
  float m_HiddenAlpha;
  uint32_t m_Layer;
};
