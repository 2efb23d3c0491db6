#pragma once
// What the game's records in a save are, handed down by the game: the framework's save code knows
// no record of its own. The dump names the keys of the described chunks, and a save whose required
// records do not read is not taken for the player's save.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "base/chunk.h"
#include "base/save_record.h"

namespace Quorvane {

// A chunk of the game's own layout that no table describes (a positional chunk of objects): the
// game reads it for the dump and judges whether its reader takes it whole.
class ISaveChunkInspector {
 public:
  virtual ~ISaveChunkInspector() = default;
  virtual const char* GetChunkName() const = 0;
  // version: the save's "savever" (0 without one). "" when whole, otherwise what is wrong.
  virtual std::string Check(const SSaveChunk& chunk, uint32_t version) const = 0;
  // What the chunk holds, a line each, indented by two spaces.
  virtual void Dump(const SSaveChunk& chunk, uint32_t version, std::ostream& out) const = 0;
};

class CSaveSchema {
 public:
  // The version of the saves the game writes (0: not said); a save of a later one is not for this build.
  void SetSaveVersion(uint32_t version) { m_SaveVersion = version; }
  uint32_t GetSaveVersion() const { return m_SaveVersion; }
  // A condition on the whole save, such as what its profile says.
  using SaveCondition = bool (*)(const uint8_t* data, size_t size);
  // The chunk is required whenever the condition holds; because says why, for the verdict.
  void Require(const char* chunkName, SaveCondition condition, const char* because);
  // The description must outlive the schema (record tables are made once). A required record is
  // part of every save the game writes; a checked one, when present, must read like a required one;
  // any other, when present, must hold whole entries.
  void Add(const CTaggedDescription& record, bool required, bool checked = false);
  // A chunk the game inspects itself; checked whenever present. It must outlive the schema.
  void Add(const ISaveChunkInspector& inspector, bool required);
  // The description of the chunk's record, or null.
  const CTaggedDescription* Find(const SSaveChunk& chunk) const;
  const ISaveChunkInspector* FindInspector(const SSaveChunk& chunk) const;
  // "" when every required record is present, and it and every checked one present is taken by
  // its reader; otherwise what is wrong.
  std::string CheckContent(const uint8_t* data, size_t size) const;

 private:
  struct SEntry {
    const CTaggedDescription* m_Record;
    bool m_Required;
    bool m_Checked;
  };
  struct SInspectorEntry {
    const ISaveChunkInspector* m_Inspector;
    bool m_Required;
  };
  struct SRequirement {
    const char* m_ChunkName;
    SaveCondition m_Condition;
    const char* m_Because;
  };
  std::vector<SEntry> m_Entries;
  std::vector<SInspectorEntry> m_Inspectors;
  std::vector<SRequirement> m_Requirements;
  uint32_t m_SaveVersion = 0;
};

// The "savever" of the chunk data; 0 without one.
uint32_t SavedVersionIn(const uint8_t* data, size_t size);

}  // namespace Quorvane
