/*
 * Takes the two footprint attributes itself, reporting them as handled whatever the read yields,
 * and leaves every other name to CITXResource.
 */
#include "objects/map_object_rsc.h"

#include <cstring>

#include "resources/itx_parser.h"

bool CMapObject::ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) {
  if (std::strcmp(attribute, "gridWidth") == 0) return parser.ReadUInt8(m_GridWidth), true;
  if (std::strcmp(attribute, "gridHeight") == 0) return parser.ReadUInt8(m_GridHeight), true;
  return CITXResource::ParseAttribute(parser, attribute);
}
