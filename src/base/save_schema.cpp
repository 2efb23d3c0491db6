#include "base/save_schema.h"

namespace Quorvane {

void CSaveSchema::Add(const CTaggedDescription& record, bool required) {
  m_Entries.push_back({&record, required});
}

const CTaggedDescription* CSaveSchema::Find(const SSaveChunk& chunk) const {
  for (const SEntry& entry : m_Entries)
    if (chunk.HasName(entry.m_Record->GetChunkName())) return entry.m_Record;
  return nullptr;
}

std::string CSaveSchema::CheckContent(const uint8_t* data, size_t size) const {
  for (const SEntry& entry : m_Entries) {
    if (!entry.m_Required) continue;
    const std::string name = std::string("chunk \"") + entry.m_Record->GetChunkName() + "\"";
    const SSaveChunk* chunk = FindChunkIn(data, size, entry.m_Record->GetChunkName());
    if (!chunk) return name + " is missing";
    const std::string fault = entry.m_Record->Check(*chunk);
    if (!fault.empty()) return name + ": " + fault;
  }
  return "";
}

}  // namespace Quorvane
