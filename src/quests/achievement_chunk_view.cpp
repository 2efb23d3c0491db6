/*
 * Reads the chunk as a version, a count and then records of 8 bytes, an id and its flags. The
 * version comes from the chunk itself, not from the parameter, and after a 0 nothing more is read.
 * Check answers with an empty text or the fault found; Dump lists the records it can read first
 * and then adds that fault.
 */
#include "quests/achievement_chunk_view.h"

#include <cstdio>
#include <ostream>

#include "base/chunk_fast_parser.h"
#include "quests/achievements.h"

const char* CAchievementChunkView::GetChunkName() const {
  return CAchievements::kChunkName;
}

std::string CAchievementChunkView::Check(const Quorvane::SSaveChunk& chunk, uint32_t) const {
  Quorvane::CChunkFastParser parser(&chunk);
  const uint32_t version = parser.U32();
  if (version == 0) return "";
  const uint32_t count = parser.U32();
  if (parser.WasCut()) return "the record count is cut short";
  // Widened first, as a claimed count of 0x20000000 times 8 would wrap to 0 in 32 bits. A count of
  // 5 over 24 bytes gives "5 records claimed, 3 stored".
  if (uint64_t{count} * 8 > parser.Remaining())
    return std::to_string(count) + " records claimed, " + std::to_string(parser.Remaining() / 8) + " stored";
  return "";
}

void CAchievementChunkView::Dump(const Quorvane::SSaveChunk& chunk, uint32_t, std::ostream& out) const {
  Quorvane::CChunkFastParser parser(&chunk);
  const uint32_t version = parser.U32();
  out << "  version " << version << "\n";
  if (version == 0) return;
  const uint32_t count = parser.U32();
  for (uint32_t i = 0; i < count && parser.Remaining() >= 8; ++i) {
    const uint32_t id = parser.U32(), flags = parser.U32();
    char line[96];
    std::snprintf(line, sizeof line, "  achievement %08x: %s%s (flags 0x%x)\n", id,
                  flags & CAchievements::UNLOCKED ? "unlocked" : "locked",
                  flags & CAchievements::REPORTED ? ", reported" : "", flags);
    out << line;
  }
  const std::string fault = Check(chunk, 0);
  if (!fault.empty()) out << "  damaged: " << fault << "\n";
}

const CAchievementChunkView& CAchievementChunkView::Get() {
  static const CAchievementChunkView inspector;
  return inspector;
}
