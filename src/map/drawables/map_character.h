#pragma once
// A walking person of the park (an employee; visitors derive from it): its sheet holds walking,
// working and, when drawn, standing pictures, for facing the viewer or facing away.
#include "map/drawables/map_walker.h"

class CMapCharacter : public CMapWalker {
 public:
  CMapCharacter();

  // Cuts the texture into the sheet and takes "Walk_SN", "Walk_WE", "WorkFront", "WorkBack" and,
  // when present, "IdleFront" and "IdleBack" from the resource.
  virtual void SetAnimation(Quorvane::CSpriteTexture* texture, const Quorvane::CSpriteAnimRsc* animation);

  void Update(CIsoMap& map) override;
  // The middle half of the picture.
  bool Contains(const Vec2f& point) const override;
};
