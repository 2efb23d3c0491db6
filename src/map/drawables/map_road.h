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

  // As ground, then the connection flags and, when they give another picture, that picture. The
  // flags are worked out again only after an edit: a change of the grid's types, of the owner's
  // tiles, of the piece's tile or of the spawn tile.
  void Update(CIsoMap& map) override;
  // Only the off-screen test: the road tile hides the grounds beneath, not itself.
  bool IsCulling() const override;

  // Held with a counted reference.
  void SetResource(CRoad* road);
  CRoad* GetResource() const { return m_Resource; }
  // Shows the picture of those flags (the preview of a road being laid) until the next update,
  // which works the flags out again.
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
  // What the shown flags were worked out from; equal keys give equal flags.
  struct SShapeKey {
    uint64_t m_TypesRevision = 0;  // 0: never worked out
    const CGpObject* m_Owner = nullptr;
    uint64_t m_OwnerTiles = 0;
    const CGridElement* m_Tile = nullptr;
    const CGridElement* m_Spawn = nullptr;
    bool operator==(const SShapeKey&) const = default;
  };

  void Show(uint8_t flags);

  uint8_t m_Flags = 0xFF;  // none shown yet
  std::string m_Picture;
  SShapeKey m_ShapeKey;
};
