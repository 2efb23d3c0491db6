#pragma once
// The road: one picture per shape of connections to the neighbouring road tiles.
#include <cstdint>
#include <vector>

#include "base/dyn_string.h"
#include "objects/map_object_rsc.h"

class CRoad : public CMapObject {
 public:
  // Connection flags, in grid terms: N is the tile at y - 1, S y + 1, E x + 1, W x - 1.
  enum : uint8_t {
    ROAD_N = 1,
    ROAD_S = 2,
    ROAD_E = 4,
    ROAD_W = 8,
  };

  struct SRoadElement {
    uint8_t m_Flags = 0;
    TDynString<> m_Texture;
  };

  // One element per shape attribute ("north_south" ... "center"), then the footprint.
  bool ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) override;

  // The picture of the first element with exactly these flags; the first element's when none has
  // them (dead ends and lone tiles have no shape of their own); empty for a road without elements.
  const char* GetTexture(uint8_t flags) const;
  // The flags of a piece joining the given sides; a dead end is drawn as the straight piece it ends.
  static uint8_t PieceFlags(bool left, bool up, bool right, bool down);
  // In file order.
  const std::vector<SRoadElement>& GetElements() const { return m_Elements; }

 protected:
  ~CRoad() override = default;

 private:
  std::vector<SRoadElement> m_Elements;
};
