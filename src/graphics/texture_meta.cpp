/*
 * Reads a picture's logical size and alpha flag from a small JSON file. A missing, empty or
 * malformed file is no error: the defaults come back, with a log line only when there is text that
 * does not parse.
 */
#include "graphics/texture_meta.h"

#include <string>

#include "base/file_utils.h"
#include "base/json/json.h"
#include "platform/platform.h"

namespace Quorvane {

namespace {

// The whole file as text; empty when missing.
std::string ReadWhole(const char* path) {
  if (!CFileUtils::Exists(path)) return "";
  MemoryFile* file = CFileUtils::Open(path, "rb");
  if (!file) return "";
  std::string text(file->m_Data.begin(), file->m_Data.end());
  CFileUtils::Close(file);
  return text;
}

// A member of the wrong type counts as absent: "width": "100" is a string and is ignored.
const CJSONType* MemberOfType(const CJSONObject& object, const char* name, JSONType type) {
  const CJSONType* member = object.GetMember(name);
  return member && member->GetType() == type ? member : nullptr;
}

}  // namespace

STextureMeta ReadTextureMeta(const char* path) {
  STextureMeta meta;
  const std::string text = ReadWhole(path);
  if (text.empty()) return meta;
  CJSON reader;
  const CJSONObject* root = reader.Deserialize(text.c_str());
  if (!root) {
    if (platform::ISystemUI* ui = platform::P().ui)
      ui->Log("texture meta file %s is not JSON: ignored", path);
    return meta;
  }
  const CJSONType* width = MemberOfType(*root, "width", JSONType::Integer);
  const CJSONType* height = MemberOfType(*root, "height", JSONType::Integer);
  // Width and height count only as a pair; one alone leaves m_HasSize at its default.
  if (width && height) {
    meta.m_HasSize = true;
    meta.m_Width = width->AsInt();
    meta.m_Height = height->AsInt();
  }
  if (const CJSONType* alpha = MemberOfType(*root, "alpha", JSONType::Bool)) meta.m_Alpha = alpha->AsBool();
  return meta;
}

}  // namespace Quorvane
