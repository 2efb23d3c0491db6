/*
 * Reads the ground's own attributes and turns cell numbers into texture rectangles, for the grass
 * atlas through GroundCell and for the mask atlas through GetAlphaUV.
 */
#include "objects/ground_rsc.h"

#include <algorithm>
#include <cstring>

#include "platform/platform.h"
#include "resources/itx_parser.h"

namespace {

constexpr float kThird = 1.0f / 3.0f;
// Keeps the row above a mask out of the sample.
constexpr float kAlphaVShift = 0.0028248588f;

// Cells count row by row: cell 5 is column 2, row 1, so U runs from 2/3 to 1 and V from 1/3 to
// 2/3.
SUVRect GroundCell(uint32_t cell) {
  SUVRect rect;
  rect.m_MinU = float(cell % 3) * kThird;
  rect.m_MinV = float(cell / 3) * kThird;
  rect.m_MaxU = rect.m_MinU + kThird;
  rect.m_MaxV = rect.m_MinV + kThird;
  return rect;
}

}  // namespace

bool CGround::ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) {
  if (std::strcmp(attribute, "texturecount") == 0) return parser.ReadUInt32(m_TextureCount), true;
  if (std::strcmp(attribute, "textureprefix") == 0) return parser.ReadString(m_TexturePrefix), true;
  return CMapObject::ParseAttribute(parser, attribute);
}

SUVRect CGround::GetRandomUV90() const {
  platform::SharedRandom* random = platform::P().random;
  if (!random || random->Int(0, 99) <= 90) return GroundCell(0);
  // A count of 20 is held to 9, so the draw is from cells 1 to 8.
  uint32_t variants = std::min(m_TextureCount, kAtlasCells);
  if (variants < 2) return GroundCell(0);
  return GroundCell(uint32_t(random->Int(1, int(variants) - 1)));
}

// Index 6 is column 2, row 1: U starts at 0.5 and V at a third plus the shift.
SUVRect CGround::GetAlphaUV(uint32_t index) {
  SUVRect rect;
  rect.m_MinU = float(index % 4) * 0.25f;
  rect.m_MinV = kAlphaVShift + float(index / 4) * kThird;
  rect.m_MaxU = rect.m_MinU + 0.25f;
  rect.m_MaxV = rect.m_MinV + kThird;
  return rect;
}
