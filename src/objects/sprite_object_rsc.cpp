/*
 * Reads the picture name and the two offset numbers of a sprite object and passes other attributes
 * on to CMapObject.
 */
#include "objects/sprite_object_rsc.h"

#include <cstring>

#include "resources/itx_parser.h"

bool CSpriteMapObject::ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) {
  if (std::strcmp(attribute, "texture") == 0) return parser.ReadString(m_Texture), true;
  if (std::strcmp(attribute, "offset") == 0) return parser.ReadFloatArray(m_Offset, 2), true;
  return CMapObject::ParseAttribute(parser, attribute);
}
