/*
 * Reads a fence's offset and its eight pictures from the resource text, and hands out the picture
 * for a shape.
 */
#include "objects/fence_rsc.h"

#include <cstring>

#include "resources/itx_parser.h"

namespace {

// Attribute names by FenceOrientation.
constexpr const char* kTextureAttributes[CFence::FENCE_COUNT] = {
    "textureW", "textureE", "textureS", "textureN", "textureWS", "textureWN", "textureES", "textureEN",
};

}  // namespace

bool CFence::ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) {
  // The comma drops the reader's result: a known name counts as handled whatever the read gave.
  if (std::strcmp(attribute, "offset") == 0) return parser.ReadFloatArray(m_Offset, 2), true;
  for (unsigned i = 0; i < FENCE_COUNT; ++i)
    if (std::strcmp(attribute, kTextureAttributes[i]) == 0) return parser.ReadString(m_Textures[i]), true;
  return CMapObject::ParseAttribute(parser, attribute);
}

const char* CFence::GetTexture(uint32_t orientation) const {
  // FENCE_NONE is 9, past the eight pictures, so it becomes index 1.
  return m_Textures[orientation < FENCE_COUNT ? orientation : FENCE_E].GetData();
}
