#pragma once
// The fence of an enclosure: one picture per fence shape, all drawn at the same offset. The park
// map chooses the shape of each fence tile from its neighbours.
#include <cstdint>

#include "base/dyn_string.h"
#include "objects/map_object_rsc.h"

class CFence : public CMapObject {
 public:
  // Indexes the pictures in this order: W, E, S, N, WS, WN, ES, EN.
  enum FenceOrientation : uint32_t {
    FENCE_W = 0,
    FENCE_E = 1,
    FENCE_S = 2,
    FENCE_N = 3,
    FENCE_WS = 4,
    FENCE_WN = 5,
    FENCE_ES = 6,
    FENCE_EN = 7,
    FENCE_COUNT = 8,
    // A fence tile whose neighbours match no shape.
    FENCE_NONE = 9,
  };

  // "offset" and "textureW" ... "textureEN", then the footprint.
  bool ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) override;

  // The picture of that shape, a file name in this resource's catalogue entry. A tile without a
  // shape of its own (FENCE_NONE or any other value) shows the lone post drawn as "textureE",
  // which no neighbour rule chooses otherwise.
  const char* GetTexture(uint32_t orientation) const;
  // In pixels of the 480-line reference: users scale both by CScreen::GetResizeRatio().
  float GetOffsetX() const { return m_Offset[0]; }
  float GetOffsetY() const { return m_Offset[1]; }

 protected:
  ~CFence() override = default;

 private:
  float m_Offset[2] = {0, 0};
  TDynString<> m_Textures[FENCE_COUNT];
};
