/*
 * Reads a building's attributes from its ITX data and leaves those it does not know to CLogicRsc.
 */
#include "sim/building_logic_rsc.h"

#include <cstring>
#include <iterator>

#include "resources/itx_parser.h"

namespace {

// Indexed by EBuildingType.
constexpr const char* kBuildingTypes[] = {"road",    "shop",     "salty",    "sweet",
                                          "toilets", "hospital", "entrance", "ad"};

}  // namespace

bool CBuildingLogicRsc::ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) {
  if (std::strcmp(attribute, "income") == 0) return parser.ReadInt32(m_Income), true;
  if (std::strcmp(attribute, "capacity") == 0) return parser.ReadUInt32(m_Capacity), true;
  if (std::strcmp(attribute, "needs") == 0) return parser.ReadUInt32(m_Needs), true;
  if (std::strcmp(attribute, "bonus") == 0) return parser.ReadUInt32(m_Bonus), true;
  if (std::strcmp(attribute, "type") == 0) {
    const char* word = parser.ParseToken();
    // The index found is the enum value: "sweet" is entry 3, BUILDING_SWEET. The table and the
    // enum must therefore keep the same order. A missing word skips the loop and keeps the type.
    for (int32_t type = 0; word && type < int32_t(std::size(kBuildingTypes)); ++type)
      if (std::strcmp(word, kBuildingTypes[type]) == 0) m_BuildingType = EBuildingType(type);
    return true;
  }
  return CLogicRsc::ParseAttribute(parser, attribute);
}
