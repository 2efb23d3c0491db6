#include "resources/itx_resource.h"

#include <cstring>
#include <string>

#include "resources/itx_factory.h"
#include "resources/itx_parser.h"

namespace Quorvane {

bool CITXResource::Deserialize(CITXParser& parser) {
  parser.ParseToken();  // the opening brace, not checked
  while (const char* token = parser.ParseToken()) {
    if (token[0] == '}') break;
    // The token buffer is reused by the next read, and attribute readers read.
    const std::string word = token;
    if (ParseAttribute(parser, word.c_str())) continue;

    const char* next = parser.ParseToken();
    if (!next) break;
    if (next[0] != '{') continue;  // an unknown attribute and its value
    parser.UngetToken();
    if (parser.GetDepth() >= CITXParser::kMaxDepth) {
      parser.SkipBlock();
      continue;
    }
    // Unknown blocks are read into a generic resource and dropped.
    CITXResource* child = CITXFactory::CreateInstance(word.c_str());
    if (!child) child = new CITXResource;
    parser.EnterBlock();
    bool read = child->Deserialize(parser);
    parser.LeaveBlock();
    if (read) ParseCloseChild(parser, child);
    child->Release();
  }
  ParseClose(parser);
  return true;
}

bool CITXResource::ParseAttribute(CITXParser& parser, const char* attribute) {
  if (std::strcmp(attribute, "name") != 0) return false;
  m_Name.reset(parser.ReadString());
  return true;
}

void CITXResource::ParseClose(CITXParser&) {}

void CITXResource::ParseCloseChild(CITXParser&, CITXResource*) {}

void CITXResource::SetName(const char* name) {
  if (!name) {
    m_Name.reset();
    return;
  }
  size_t length = std::strlen(name);
  m_Name = std::make_unique<char[]>(length + 1);
  std::memcpy(m_Name.get(), name, length + 1);
}

}  // namespace Quorvane
