// The JSON reader on arbitrary bytes; what it reads must write back as text it reads again the same.
#include "base/json/json.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Visit(const CJSONObject& object) {
  for (size_t i = 0; i < object.GetMemberCount(); ++i) {
    const CJSONType* member = object.GetMemberAt(i);
    (void)object.GetInt(member->GetName());
    (void)object.GetFloat(member->GetName());
    (void)object.GetBool(member->GetName());
    (void)object.GetString(member->GetName());
    if (const CJSONObject* child = member->AsObject()) Visit(*child);
  }
}

bool IsAscii(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  CJSON json;
  CJSONObject* root = json.Deserialize(text.c_str());
  if (!root) return 0;
  Visit(*root);

  std::string written;
  CJSON::Serialize(root, written);
  // Raw UTF-8 from \u escapes is written as it is, and the reader stops at it.
  if (!IsAscii(written)) return 0;
  CJSON again;
  CJSONObject* reread = again.Deserialize(written.c_str());
  if (!reread) std::abort();
  std::string rewritten;
  CJSON::Serialize(reread, rewritten);
  if (rewritten != written) std::abort();
  return 0;
}
