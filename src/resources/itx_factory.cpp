/*
 * Turns ITX text into resource objects through two static maps keyed by class name, one holding
 * creation functions and the other attribute tables. LoadFromFile passes a file's bytes to
 * LoadFromText, which creates the object named by the first token, logs what the attribute table
 * objects to, and lets the object read the rest. A class has to be registered before its text is
 * loaded, and no lock guards the maps.
 */
#include "resources/itx_factory.h"

#include <cstdint>
#include <vector>

#include "base/file_utils.h"
#include "platform/platform.h"
#include "resources/itx_parser.h"

namespace Quorvane {

std::map<std::string, CITXFactory::TCreateFunc> CITXFactory::m_Creators;
std::map<std::string, const SITXClass*> CITXFactory::m_Schemas;

namespace {

template <typename... Args>
void Log(const char* format, Args... args) {
  // With no system UI the message is dropped and loading goes on.
  if (platform::ISystemUI* ui = platform::P().ui) ui->Log(format, args...);
}

}  // namespace

void CITXFactory::Register(const char* className, TCreateFunc create) {
  if (!className || !create) return;
  m_Creators.emplace(className, create);
}

CITXResource* CITXFactory::CreateInstance(const char* className) {
  if (!className) return nullptr;
  auto it = m_Creators.find(className);
  if (it == m_Creators.end()) return nullptr;
  CITXResource* resource = it->second();
  if (resource) resource->SetClassName(it->first.c_str());
  return resource;
}

const SITXClass* CITXFactory::FindSchema(const char* className) {
  if (!className) return nullptr;
  auto it = m_Schemas.find(className);
  return it == m_Schemas.end() ? nullptr : it->second;
}

CITXResource* CITXFactory::LoadFromFile(const char* path) {
  MemoryFile* file = CFileUtils::Open(path, "rb");
  if (!file) {
    Log("ITX: cannot open %s", path ? path : "(null)");
    return nullptr;
  }
  // The parser keeps its own bounded copy of the bytes: the file needs no NUL of its own.
  const std::vector<uint8_t>& bytes = file->m_Data;
  CITXResource* resource = nullptr;
  if (bytes.empty())
    Log("ITX: %s is empty", path);
  else
    resource = LoadFromText(reinterpret_cast<const char*>(bytes.data()), bytes.size(), path);
  // The bytes belong to the file object, so it is closed only after the parse.
  CFileUtils::Close(file);
  return resource;
}

CITXResource* CITXFactory::LoadFromText(const char* text, size_t length, const char* origin) {
  CITXParser parser(text, length);
  // Points into the parser's token buffer, so it must not be used once Deserialize reads on.
  const char* className = parser.ParseToken();
  CITXResource* resource = className ? CreateInstance(className) : nullptr;
  if (!resource) {
    Log("ITX: unknown class %s in %s", className ? className : "(none)", origin ? origin : "(text)");
    return nullptr;
  }
  // The content compiler refuses these; data it did not make is read as before, with the fix logged.
  if (FindSchema(className)) {
    std::vector<const SITXClass*> known;
    for (const auto& entry : m_Schemas) known.push_back(entry.second);
    // The check runs its own parser over the whole text, which leaves this one just after the
    // class name, where Deserialize has to start.
    for (const SITXIssue& issue : CheckITXText(text, length, &FindSchema, known))
      Log("ITX: %s:%u: %s", origin ? origin : "(text)", issue.m_Line, issue.m_Message.c_str());
  }
  if (!resource->Deserialize(parser)) {
    resource->Release();
    return nullptr;
  }
  return resource;
}

}  // namespace Quorvane
