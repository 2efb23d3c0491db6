#include "resources/localised_text_rsc.h"

#include <strings.h>

#include <string>

#include "resources/itx_factory.h"
#include "resources/itx_parser.h"
#include "resources/localised_text_attributes.h"

namespace Quorvane {

bool CLocalisedRsc::ParseAttribute(CITXParser& parser, const char* attribute) {
  if (strcasecmp(attribute, "name") == 0) return CITXResource::ParseAttribute(parser, "name");
  // The key lives in the parser's token buffer, which reading the value overwrites.
  const std::string key = attribute;
  TDynString<> value;
  if (parser.ReadString(value)) m_Strings.Set(key.c_str(), value.GetData());
  return true;
}

}  // namespace Quorvane

void RegisterLocalisedResources() {
  Quorvane::CITXFactory::Register(Quorvane::kLocalisedRscClass, Quorvane::CLocalisedRsc::itxCreate);
}
