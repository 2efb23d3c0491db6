#pragma once
// One road tile: its picture follows the tiles it connects to, and it lights up on its own when
// the road is selected through it.
#include <cstdint>
#include <string>

#include "map/drawables/map_ground.h"

class CRoad;

class CMapRoad : public CMapGround {
 public:
  static constexpr int32_t kRoadLayer = 10;

  CMapRoad();
  ~CMapRoad() override;

  // As ground, then the connection flags and, when they give another picture, that picture.
  void Update(CIsoMap& map) override;
  // Only the off-screen test: the road tile hides the grounds beneath, not itself.
  bool IsCulling() const override;

  // Held with a counted reference.
  void SetResource(CRoad* road);
  CRoad* GetResource() const { return m_Resource; }
  // Shows the picture of those flags (the preview of a road being laid).
  void ShowFlags(uint8_t flags);
  // Lit instead of the whole road: the tile through which the road was selected.
  void SetHighlight(bool on) { m_Highlight = on; }
  bool IsHighlighted() const { return m_Highlight; }
  uint8_t GetFlags() const { return m_Flags; }
  // The flags of the tile's connections (CRoad::ROAD_* bits, straightened when at most one side).
  uint8_t ComputeFlags(CIsoMap& map) const;

 protected:
  bool IsLit() const override { return m_Highlight; }
  const std::type_info* StaticClass() const override { return &typeid(CMapRoad); }

 private:
  CRoad* m_Resource = nullptr;
  bool m_Highlight = false;
  uint8_t m_Flags = 0xFF;  // none shown yet
  std::string m_Picture;
};
