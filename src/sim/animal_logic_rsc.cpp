/*
 * Reads an animal's attributes from its ITX data, handing unknown ones to CLogicRsc, and adjusts
 * the lock once the element closes.
 */
#include "sim/animal_logic_rsc.h"

#include <strings.h>

#include <cstring>

#include "resources/itx_parser.h"

bool CAnimalLogicRsc::ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) {
  if (std::strcmp(attribute, "size") == 0) return parser.ReadFloat(m_Size), true;
  if (std::strcmp(attribute, "fertility") == 0) return parser.ReadUInt32(m_Fertility), true;
  if (std::strcmp(attribute, "auth_slots") == 0) return parser.ReadUInt32(m_AuthSlots), true;
  if (std::strcmp(attribute, "predator") == 0) return parser.ReadBool(m_Predator), true;
  if (std::strcmp(attribute, "pen") == 0) {
    // Each "pen" attribute marks one more type, so repeating it lets an animal suit several pens.
    if (const char* word = parser.ParseToken()) m_PenSuitability[GetPenType(word)] = 100;
    return true;
  }
  if (strcasecmp(attribute, "alan") == 0) {
    if (const char* word = parser.ParseToken()) m_AdvisorPen = GetPenType(word);
    return true;
  }
  return CLogicRsc::ParseAttribute(parser, attribute);
}

void CAnimalLogicRsc::ParseClose(Quorvane::CITXParser&) {
  // Done at the close, when the attributes have been read and the lock type is known.
  if (GetLockType() == LOCK_FRIEND) SetLock(LOCK_POPULARITY, kFriendLockPopularity);
}

EPenType CAnimalLogicRsc::GetPenType(const char* text) {
  // Plain stands unless FindPenType writes another type.
  EPenType type = PEN_PLAIN;
  FindPenType(text, type);
  return type;
}

int32_t CAnimalLogicRsc::GetPenSuitability(int32_t penType) const {
  // The range check keeps a number outside the enum from indexing past the array.
  return penType >= 0 && penType < PEN_TYPE_COUNT ? m_PenSuitability[penType] : 0;
}
