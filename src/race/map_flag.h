#pragma once
// The finish line's drawables: a flag (a pole with its cloth waving on a 2 x 2 sheet) and the
// painted line of the start and of the finish on the track's tiles.
#include <memory>

#include "graphics/sprite.h"
#include "map/drawables/map_ground.h"
#include "map/map_drawable.h"

class CMapFlag : public CMapDrawable {
 public:
  static constexpr float kClothFrameSeconds = 0.25f;

  CMapFlag();
  void Update(CIsoMap& map) override;
  void Draw() override;
  Vec2f GetDrawablePosition() const override;
  Vec2f GetDrawableSize() const override;

 private:
  void ShowClothFrame(int frame);

  Quorvane::CSprite m_Pole;
  Quorvane::CSprite m_Cloth;
  float m_Time = 0;
  int m_Frame = -1;
};

class CMapLine : public CMapGround {
 public:
  CMapLine();
};
