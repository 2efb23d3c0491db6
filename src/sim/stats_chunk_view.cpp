// Reads the "STATS" chunk as CStats does and prints it by day.
#include "sim/stats_chunk_view.h"

#include <ostream>

#include "base/save.h"
#include "sim/stats.h"

namespace {

// The chunk in a save of its own, read back through the statistics' own reader.
bool ReadInto(const Quorvane::SSaveChunk& chunk, CStats& stats) {
  Quorvane::CSave save(true, 0);
  save.AddChunk(&chunk, false);
  // This parser only peeks at the version; Deserialize is handed the save instead and does its own
  // reading.
  Quorvane::CChunkFastParser parser(&chunk);
  // Version 0 leaves stats as constructed, and the false result makes Dump print one line in place
  // of the figures.
  if (parser.U32() == 0) return false;
  stats.Deserialize(save);
  return true;
}

}  // namespace

const char* CStatsChunkView::GetChunkName() const {
  return CStats::kChunkName;
}

// Walks the head of the chunk in stored order: version, one float, then the sized counters object.
// An empty result means no complaint. The version comes from the chunk itself; the parameter is
// ignored.
std::string CStatsChunkView::Check(const Quorvane::SSaveChunk& chunk, uint32_t) const {
  Quorvane::CChunkFastParser parser(&chunk);
  const uint32_t version = parser.U32();
  if (version == 0) return "";
  // Read only to step past it, so that Object starts at the counters.
  parser.F32();
  uint32_t length = 0;
  if (!parser.Object(&length) || parser.WasCut()) return "the counters are cut short";
  // Only the current version has its length held to kCountersBytes: 240 bytes is reported there
  // but passes under another nonzero version. The 244 below is plain text and must change with the
  // constant.
  if (version == CStats::kChunkVersion && length != CStats::kCountersBytes)
    return "the counters take " + std::to_string(length) + " bytes, not 244";
  return "";
}

void CStatsChunkView::Dump(const Quorvane::SSaveChunk& chunk, uint32_t, std::ostream& out) const {
  CStats stats;
  if (!ReadInto(chunk, stats)) {
    out << "  version 0: nothing is read\n";
    return;
  }
  out << "  play timer " << stats.GetPlayTimer() << " s, days played " << stats.Get(CStats::DAYS_PLAYED)
      << ", periods played " << stats.Get(CStats::PLAY_PERIODS) << "\n";
  out << "  today: ticket " << stats.Get(CStats::TICKET_INCOME) << ", buildings "
      << stats.Get(CStats::BUILDING_INCOME) << ", sales " << stats.Get(CStats::SALES_INCOME) << "; animals "
      << stats.Get(CStats::ANIMAL_COSTS) << ", decorations " << stats.Get(CStats::DECORATION_COSTS)
      << ", construction " << stats.Get(CStats::CONSTRUCTION_COSTS) << ", employees "
      << stats.Get(CStats::EMPLOYEE_COSTS) << "\n";
  out << "  all time: income " << stats.Get(CStats::TOTAL_INCOME) << ", expenses "
      << stats.Get(CStats::TOTAL_EXPENSES) << "; AP received " << stats.Get(CStats::STRONG_RECEIVED)
      << ", spent " << stats.Get(CStats::STRONG_SPENT) << "; quest cash " << stats.Get(CStats::QUEST_CASH)
      << "\n";
  // The bound is inclusive, giving kHistoryDays + 1 lines: today as "day -0 (today)", then "day
  // -1" and so on.
  for (int day = 0; day <= CStats::kHistoryDays; ++day) {
    out << "  day -" << day << (day == 0 ? " (today)" : "") << ": visitors "
        << stats.GetDay(CStats::VISITORS, day) << ", popularity " << stats.GetDay(CStats::POPULARITY, day)
        << ", income " << stats.GetDay(CStats::INCOME, day) << ", expenses "
        << stats.GetDay(CStats::EXPENSES, day) << "\n";
  }
}

// Built on the first call and shared by all callers, who must not delete it.
const CStatsChunkView& CStatsChunkView::Get() {
  static const CStatsChunkView inspector;
  return inspector;
}
