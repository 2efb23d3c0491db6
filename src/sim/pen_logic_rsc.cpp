/*
 * Reads a pen's landscape keyword itself and hands every other attribute on to the common rules.
 */
#include "sim/pen_logic_rsc.h"

#include <cstring>

#include "resources/itx_parser.h"

bool CPenLogicRsc::ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) {
  if (std::strcmp(attribute, "type") == 0) {
    FindPenType(parser.ParseToken(), m_PenType);
    return true;
  }
  return CLogicRsc::ParseAttribute(parser, attribute);
}
