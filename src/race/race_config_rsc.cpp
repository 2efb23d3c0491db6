#include "race/race_config_rsc.h"

#include <cstring>

#include "race/race_config_attributes.h"
#include "resources/itx_factory.h"
#include "resources/itx_parser.h"

bool CRaceConfigRsc::ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) {
  const bool runner = std::strcmp(attribute, "runner") == 0;
  if (runner || std::strcmp(attribute, "reward") == 0) {
    TDynString<> uid;
    // A value missing or empty adds nothing: the checks before a race count what is usable.
    if (parser.ReadString(uid) && !uid.IsEmpty()) (runner ? m_Runners : m_Rewards).push_back(uid);
    return true;
  }
  return CITXResource::ParseAttribute(parser, attribute);
}

void RegisterRaceResources() {
  Quorvane::CITXFactory::Register<CRaceConfigRsc>(race_config_attributes::kRaceConfigClass);
}
