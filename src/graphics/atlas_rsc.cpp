/*
 * Turns parsed ITX blocks into a list of named texture regions. Each class takes the one attribute
 * it knows and passes the others to the base parser. A child block joins its atlas when it closes,
 * and lookups then walk that list.
 */
#include "graphics/atlas_rsc.h"

#include <cstring>

#include "resources/itx_parser.h"

namespace Quorvane {

bool CAtlasElementRsc::ParseAttribute(CITXParser& parser, const char* attribute) {
  if (std::strcmp(attribute, "uv") == 0) {
    parser.ReadFloatArray(m_UV, 4);
    return true;
  }
  return CITXResource::ParseAttribute(parser, attribute);
}

CAtlasRsc::~CAtlasRsc() {
  for (CAtlasElementRsc* element : m_Elements) element->Release();
}

bool CAtlasRsc::ParseAttribute(CITXParser& parser, const char* attribute) {
  if (std::strcmp(attribute, "texture") == 0) {
    m_TextureName = "";
    parser.ReadString(m_TextureName);
    return true;
  }
  return CITXResource::ParseAttribute(parser, attribute);
}

void CAtlasRsc::ParseCloseChild(CITXParser&, CITXResource* child) {
  // Only elements are regions; other blocks inside an atlas are read and dropped.
  auto* element = dynamic_cast<CAtlasElementRsc*>(child);
  if (!element) return;
  // The list's own reference, given back in the destructor.
  element->AddRef();
  element->SetParent(this);
  m_Elements.push_back(element);
}

const CAtlasElementRsc* CAtlasRsc::Find(const char* name) const {
  if (!name) return nullptr;
  // An element without a name is passed over, as strcmp needs two real strings.
  for (const CAtlasElementRsc* element : m_Elements)
    if (element->GetName() && std::strcmp(element->GetName(), name) == 0) return element;
  return nullptr;
}

}  // namespace Quorvane
