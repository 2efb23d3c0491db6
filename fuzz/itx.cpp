// The ITX parser and factory on arbitrary bytes: every value reader, children kept and released,
// nesting far beyond the bound. Any crash, leak or sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/dyn_string.h"
#include "base/hash.h"
#include "resources/itx_factory.h"
#include "resources/itx_parser.h"
#include "resources/itx_resource.h"

namespace {

using Quorvane::CITXParser;
using Quorvane::CITXResource;

// Reads each attribute with a reader chosen by the attribute's name, so that real files reach
// every reader; some names stay unknown and are skipped.
class CFuzzRsc : public CITXResource {
 public:
  bool ParseAttribute(CITXParser& parser, const char* attribute) override {
    if (std::strcmp(attribute, "name") == 0) return CITXResource::ParseAttribute(parser, attribute);
    int32_t i32;
    int8_t i8;
    uint8_t u8;
    uint32_t u32;
    float f;
    bool b;
    char buffer[8];
    TDynString<> text;
    int32_t ints[4];
    int8_t bytes[3];
    float floats[6];
    switch (s3eHashString(attribute) % 14) {
      case 0:
        return parser.ReadInt32(i32), true;
      case 1:
        return parser.ReadInt8(i8), true;
      case 2:
        return parser.ReadUInt8(u8), true;
      case 3:
        return parser.ReadUInt32(u32), true;
      case 4:
        return parser.ReadFloat(f), true;
      case 5:
        return parser.ReadBool(b), true;
      case 6:
        return delete[] parser.ReadString(), true;
      case 7:
        return parser.ReadString(buffer, sizeof buffer), true;
      case 8:
        return parser.ReadString(text), true;
      case 9:
        return parser.ReadInt32Array(ints, 4), true;
      case 10:
        return parser.ReadInt8Array(bytes, 3), true;
      case 11:
        return parser.ReadFloatArray(floats, 6), true;
      case 12:
        return parser.FindToken("}") && parser.UngetToken();
      default:
        return CITXResource::ParseAttribute(parser, attribute);
    }
  }
  void ParseCloseChild(CITXParser&, CITXResource* child) override {
    child->AddRef();
    m_Children.push_back(child);
  }

 protected:
  ~CFuzzRsc() override {
    for (CITXResource* child : m_Children) child->Release();
  }

 private:
  std::vector<CITXResource*> m_Children;
};

void RegisterOnce() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  for (const char* name : {"CFuzzRsc", "CSpriteAnimRsc", "CAtlasRsc", "CAtlasElementRsc", "CLocalisedRsc",
                           "CAnimalLogicRsc", "CUIObject_Rsc", "CUILayout_Rsc", "CQuestRsc"})
    Quorvane::CITXFactory::Register<CFuzzRsc>(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RegisterOnce();
  CITXResource* resource =
      Quorvane::CITXFactory::LoadFromText(reinterpret_cast<const char*>(data), size, "fuzz");
  if (resource) resource->Release();
  return 0;
}
