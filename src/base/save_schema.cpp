/*
 * Keeps lists of record descriptions, chunk inspectors and conditional requirements, and judges a
 * save's raw bytes against them. CheckContent goes through the requirements, then the described
 * records, then the inspected chunks, and answers with the first fault it meets. The lists must be
 * filled before that, since an empty schema finds no fault in any data.
 */
#include "base/save_schema.h"

#include "base/chunk_fast_parser.h"
#include "base/save.h"

namespace Quorvane {

void CSaveSchema::Add(const CTaggedDescription& record, bool required, bool checked) {
  // A required record is stored as checked too, so CheckContent chooses between the full and the
  // entries-only check by m_Checked alone.
  m_Entries.push_back({&record, required, checked || required});
}

void CSaveSchema::Add(const ISaveChunkInspector& inspector, bool required) {
  m_Inspectors.push_back({&inspector, required});
}

const CTaggedDescription* CSaveSchema::Find(const SSaveChunk& chunk) const {
  // If two descriptions share a chunk name, the one added first is found.
  for (const SEntry& entry : m_Entries)
    if (chunk.HasName(entry.m_Record->GetChunkName())) return entry.m_Record;
  return nullptr;
}

const ISaveChunkInspector* CSaveSchema::FindInspector(const SSaveChunk& chunk) const {
  for (const SInspectorEntry& entry : m_Inspectors)
    if (chunk.HasName(entry.m_Inspector->GetChunkName())) return entry.m_Inspector;
  return nullptr;
}

void CSaveSchema::Require(const char* chunkName, SaveCondition condition, const char* because) {
  // Only the pointers are kept, so both strings must outlive the schema. A null reason becomes ""
  // because CheckContent appends it to a std::string.
  if (chunkName && condition) m_Requirements.push_back({chunkName, condition, because ? because : ""});
}

std::string CSaveSchema::CheckContent(const uint8_t* data, size_t size) const {
  // The condition is asked only when the chunk is missing.
  for (const SRequirement& requirement : m_Requirements)
    if (!FindChunkIn(data, size, requirement.m_ChunkName) && requirement.m_Condition(data, size))
      return std::string("chunk \"") + requirement.m_ChunkName + "\" is missing, " + requirement.m_Because;
  for (const SEntry& entry : m_Entries) {
    const std::string name = std::string("chunk \"") + entry.m_Record->GetChunkName() + "\"";
    const SSaveChunk* chunk = FindChunkIn(data, size, entry.m_Record->GetChunkName());
    if (!chunk && !entry.m_Required) continue;
    if (!chunk) return name + " is missing";
    // Any record present must at least hold whole entries: its reader walks them all.
    const std::string fault =
        entry.m_Checked ? entry.m_Record->Check(*chunk) : entry.m_Record->CheckEntries(*chunk);
    if (!fault.empty()) return name + ": " + fault;
  }
  const uint32_t version = SavedVersionIn(data, size);
  for (const SInspectorEntry& entry : m_Inspectors) {
    const std::string name = std::string("chunk \"") + entry.m_Inspector->GetChunkName() + "\"";
    const SSaveChunk* chunk = FindChunkIn(data, size, entry.m_Inspector->GetChunkName());
    if (!chunk && !entry.m_Required) continue;
    if (!chunk) return name + " is missing";
    const std::string fault = entry.m_Inspector->Check(*chunk, version);
    if (!fault.empty()) return name + ": " + fault;
  }
  return "";
}

uint32_t SavedVersionIn(const uint8_t* data, size_t size) {
  const SSaveChunk* version = FindChunkIn(data, size, CSave::kVersionChunk);
  // A version chunk shorter than the four bytes of a U32 counts as version 0, like a missing one.
  return version && version->GetSize() >= 4 ? CChunkFastParser(version).U32() : 0;
}

}  // namespace Quorvane
