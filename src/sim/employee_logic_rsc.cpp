/*
 * Reads an employee's capacity and park-object type from ITX data, leaving other attributes to
 * CLogicRsc.
 */
#include "sim/employee_logic_rsc.h"

#include <cstring>

#include "resources/itx_parser.h"

namespace {

struct SGpKeyword {
  const char* m_Keyword;
  int32_t m_GpType;
};

constexpr SGpKeyword kGpKeywords[] = {{"guide", 6}, {"guardian", 8}, {"gardener", 9}};

}  // namespace

bool CEmployeeLogicRsc::ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) {
  if (std::strcmp(attribute, "capacity") == 0) return parser.ReadUInt32(m_Capacity), true;
  if (std::strcmp(attribute, "gptype") == 0) {
    const char* word = parser.ParseToken();
    // "guardian" sets 8, for example; with a missing or unknown word no entry matches and the
    // earlier type stays.
    for (const SGpKeyword& keyword : kGpKeywords)
      if (word && std::strcmp(word, keyword.m_Keyword) == 0) m_GpType = keyword.m_GpType;
    return true;
  }
  return CLogicRsc::ParseAttribute(parser, attribute);
}
