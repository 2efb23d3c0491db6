#pragma once
// The park's employees: they walk between tiles of their road and stop to work for a moment
// wherever what they look after is next to them (fences for guardians and guides, decorations for
// gardeners). The care itself is counted by the simulator; here it is only shown. A fired
// employee walks off the park through the entrance.
#include "objects/gp_ai_object.h"

class CGpEmployee : public CGpAiObject {
 public:
  static constexpr float kWorkTime = 4.4f;

  // type: GP_GUIDE, GP_GUARDIAN or GP_GARDENER; workType: the tile type it works beside.
  CGpEmployee(CIsoMap* map, GpType type, CGrid::Type workType);

  void Update() override;
  // Employees make no sound of their own.
  virtual void PlayRandomSFX() {}

  // Walks to the entrance, over free land too; the park deletes it there. Nothing the second time.
  void Fire();
  bool IsFired() const { return m_Fired; }
  CGrid::Type GetWorkType() const { return m_WorkType; }

  // A new guide, guardian or gardener; null for another type.
  static CGpEmployee* Create(CIsoMap* map, int32_t gpType);

 private:
  CGrid::Type m_WorkType;
  bool m_Fired = false;
};

class CGpGardener : public CGpEmployee {
 public:
  explicit CGpGardener(CIsoMap* map) : CGpEmployee(map, GP_GARDENER, CGrid::TILE_DECORATION) {}
};

class CGpGuardian : public CGpEmployee {
 public:
  explicit CGpGuardian(CIsoMap* map) : CGpEmployee(map, GP_GUARDIAN, CGrid::TILE_FENCE) {}
};

class CGpGuide : public CGpEmployee {
 public:
  explicit CGpGuide(CIsoMap* map) : CGpEmployee(map, GP_GUIDE, CGrid::TILE_FENCE) {}
};
