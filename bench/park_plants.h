#pragma once
// The plants the park benchmarks fill their maps with: a decoration on the tile and its drawable,
// sharing one picture.
#include "graphics/sprite_texture.h"
#include "map/drawables/map_decoration.h"
#include "map/grid.h"
#include "map/iso_map.h"
#include "objects/gp_decoration.h"

namespace bench {

inline void AddPlant(CIsoMap& map, CGridElement* tile, Quorvane::CSpriteTexture* picture) {
  auto* decoration = new CGpDecoration(&map);
  decoration->AddGridElement(tile);
  map.AddObject(decoration);
  auto* drawable = new CMapDecoration;
  drawable->ShareTexture(picture);
  drawable->SetOwner(decoration);
  drawable->SetPriority(uint32_t(map.GetPriority(*tile)));
  map.AddObjectDrawable(drawable);
}

}  // namespace bench
