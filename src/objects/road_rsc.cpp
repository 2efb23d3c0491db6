/*
 * Turns the connections of a road tile into the picture to draw. ParseAttribute fills m_Elements
 * as the resource is read, PieceFlags computes a tile's flags from its four neighbours, and
 * GetTexture looks those flags up. kShapes ties attribute names to flag sets, none with fewer than
 * two sides.
 */
#include "objects/road_rsc.h"

#include <bit>
#include <cstring>

#include "resources/itx_parser.h"

namespace {

struct SRoadShape {
  const char* m_Attribute;
  uint8_t m_Flags;
};

constexpr SRoadShape kShapes[] = {
    {"north_south", CRoad::ROAD_N | CRoad::ROAD_S},
    {"west_east", CRoad::ROAD_W | CRoad::ROAD_E},
    {"north_east", CRoad::ROAD_N | CRoad::ROAD_E},
    {"north_west", CRoad::ROAD_N | CRoad::ROAD_W},
    {"south_east", CRoad::ROAD_S | CRoad::ROAD_E},
    {"west_south", CRoad::ROAD_W | CRoad::ROAD_S},
    {"north_east_south", CRoad::ROAD_N | CRoad::ROAD_E | CRoad::ROAD_S},
    {"north_west_south", CRoad::ROAD_N | CRoad::ROAD_W | CRoad::ROAD_S},
    {"west_north_east", CRoad::ROAD_W | CRoad::ROAD_N | CRoad::ROAD_E},
    {"west_south_east", CRoad::ROAD_W | CRoad::ROAD_S | CRoad::ROAD_E},
    {"center", CRoad::ROAD_N | CRoad::ROAD_S | CRoad::ROAD_E | CRoad::ROAD_W},
};

}  // namespace

bool CRoad::ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) {
  for (const SRoadShape& shape : kShapes) {
    if (std::strcmp(attribute, shape.m_Attribute) != 0) continue;
    SRoadElement element;
    element.m_Flags = shape.m_Flags;
    parser.ReadString(element.m_Texture);
    m_Elements.push_back(element);
    return true;
  }
  return CMapObject::ParseAttribute(parser, attribute);
}

// The search runs in file order, so of a shape given twice the first wins. Flags 0, a lone tile,
// match nothing in kShapes and get the front element's picture.
const char* CRoad::GetTexture(uint8_t flags) const {
  if (m_Elements.empty()) return "";
  for (const SRoadElement& element : m_Elements)
    if (element.m_Flags == flags) return element.m_Texture.GetData();
  return m_Elements.front().m_Texture.GetData();
}

uint8_t CRoad::PieceFlags(bool left, bool up, bool right, bool down) {
  uint8_t flags = (left ? ROAD_W : 0) | (up ? ROAD_N : 0) | (right ? ROAD_E : 0) | (down ? ROAD_S : 0);
  // One side alone gains its opposite: left only is 8, becomes 8 | 4 = 12 and finds "west_east".
  if (std::popcount(flags) <= 1) {
    if (right)
      flags |= ROAD_W;
    else if (left)
      flags |= ROAD_E;
    else if (down)
      flags |= ROAD_N;
    else if (up)
      flags |= ROAD_S;
  }
  return flags;
}
