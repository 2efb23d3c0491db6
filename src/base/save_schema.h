#pragma once
// What the game's records in a save are, handed down by the game: the framework's save code knows
// no record of its own. The dump names the keys of the described chunks, and a save whose required
// records do not read is not taken for the player's save.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/chunk.h"
#include "base/save_record.h"

namespace Quorvane {

class CSaveSchema {
 public:
  // The description must outlive the schema (record tables are made once). A required record is
  // part of every save the game writes.
  void Add(const CTaggedDescription& record, bool required);
  // The description of the chunk's record, or null.
  const CTaggedDescription* Find(const SSaveChunk& chunk) const;
  // "" when every required record is present and its reader takes it; otherwise what is wrong.
  std::string CheckContent(const uint8_t* data, size_t size) const;

 private:
  struct SEntry {
    const CTaggedDescription* m_Record;
    bool m_Required;
  };
  std::vector<SEntry> m_Entries;
};

}  // namespace Quorvane
