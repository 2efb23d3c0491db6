#pragma once
// The park's ground: a 3 x 3 atlas of grass variants, the first of which covers most tiles, and the
// cells of the 4 x 3 atlas of soft-edge masks that borders enclosures and the scenery.
#include <cstdint>

#include "base/dyn_string.h"
#include "objects/map_object_rsc.h"

// A texture-coordinate rectangle: the minimum corner, then the maximum corner.
struct SUVRect {
  float m_MinU = 0, m_MinV = 0;
  float m_MaxU = 0, m_MaxV = 0;
};

class CGround : public CMapObject {
 public:
  // Cells in the atlas of grass variants.
  static constexpr uint32_t kAtlasCells = 9;

  // "texturecount" and "textureprefix", then the footprint.
  bool ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) override;

  // 91 tiles in 100 get the first variant; the others one of variants 1 .. count - 1, evenly.
  // Fewer than two variants always give the first; a count beyond the atlas is held to its cells.
  SUVRect GetRandomUV90() const;
  // The cell of mask index in the 4 x 3 mask atlas, moved down a little so that the row above is
  // never sampled.
  static SUVRect GetAlphaUV(uint32_t index);

  uint32_t GetTextureCount() const { return m_TextureCount; }
  const char* GetTexturePrefix() const { return m_TexturePrefix.GetData(); }

 protected:
  ~CGround() override = default;

 private:
  uint32_t m_TextureCount = 0;
  TDynString<> m_TexturePrefix = "texture";
};
