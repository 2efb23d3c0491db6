#pragma once
// A building (stand, toilet, the entrance): its tiles are TILE_BUILDING.
#include "objects/gp_object.h"

class CGpBuilding : public CGpObject {
 public:
  explicit CGpBuilding(CIsoMap* map);

  bool AddGridElement(const CGridElement* tile) override;
  void AcquireOccupation() override;
  // 80 % of the cash price.
  int GetArgus() const override;
};
