// The park's figures: adding, the day change, the time played and the "STATS" chunk.
#include "sim/stats.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/chunk_fast_parser.h"
#include "base/save.h"

namespace {

constexpr uint32_t kTop = std::numeric_limits<uint32_t>::max();

}  // namespace

void CStats::AddOne(int statistic, uint32_t amount) {
  uint32_t& counter = m_Stats[size_t(statistic)];
  counter = amount > kTop - counter ? kTop : counter + amount;
}

void CStats::Add(int statistic, int64_t amount) {
  if (IsSuspended() || statistic < 0 || statistic >= COUNT || amount <= 0) return;
  const uint32_t value = uint32_t(std::min<int64_t>(amount, kTop));
  AddOne(statistic, value);
  if (statistic <= SALES_INCOME) {
    AddOne(INCOME, value);
    AddOne(TOTAL_INCOME, value);
  } else if (statistic <= EMPLOYEE_COSTS) {
    AddOne(EXPENSES, value);
    AddOne(TOTAL_EXPENSES, value);
  }
}

uint32_t CStats::Get(int statistic) const {
  return statistic >= 0 && statistic < COUNT ? m_Stats[size_t(statistic)] : 0;
}

uint32_t CStats::GetDay(int first, int daysAgo) const {
  if (daysAgo < 0 || daysAgo > kHistoryDays) return 0;
  if (first != VISITORS && first != POPULARITY && first != INCOME && first != EXPENSES) return 0;
  return Get(first + daysAgo);
}

void CStats::DailyReset() {
  if (IsSuspended()) return;
  if (m_DayEnd) m_DayEnd(m_DayEndUser, *this);
  for (int s = TICKET_INCOME; s <= EMPLOYEE_COSTS; ++s) m_Stats[size_t(s)] = 0;
  // Every history moves back one day from its oldest end; the oldest day is dropped.
  for (int first : {VISITORS, POPULARITY, INCOME, EXPENSES}) {
    for (int k = kHistoryDays; k >= 1; --k) m_Stats[size_t(first + k)] = m_Stats[size_t(first + k - 1)];
    m_Stats[size_t(first)] = 0;
  }
  Add(DAYS_PLAYED, 1);
}

void CStats::Update(float frameSeconds, bool inOwnPark) {
  if (IsSuspended() || !inOwnPark) return;
  m_PlayTimer -= frameSeconds;
  // A long frame counts one period only; the timer carries the rest into the next frames.
  if (m_PlayTimer < 0) {
    m_PlayTimer += kPlayPeriod;
    Add(PLAY_PERIODS, 1);
  }
}

void CStats::Serialize(Quorvane::CSave& save) const {
  if (IsSuspended()) return;
  Quorvane::CChunkFastParser chunk(kChunkName);
  chunk.U32(kChunkVersion);
  chunk.F32(m_PlayTimer);
  uint8_t bytes[kCountersBytes];
  for (size_t i = 0; i < m_Stats.size(); ++i) {
    const uint32_t v = m_Stats[i];
    const uint8_t little[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::memcpy(bytes + i * 4, little, 4);
  }
  chunk.Object(bytes, kCountersBytes);
  save.AddChunk(chunk.GetChunk(), true);
}

void CStats::Deserialize(const Quorvane::CSave& save) {
  if (IsSuspended()) return;
  Quorvane::CChunkFastParser chunk(save.FindChunk(kChunkName));
  // Every version but 0 is read as the first: later ones only add after it.
  if (chunk.U32() == 0) return;
  const float timer = chunk.F32();
  uint32_t length = 0;
  const auto* bytes = static_cast<const uint8_t*>(chunk.Object(&length));
  if (chunk.WasCut() || !bytes) return;
  // A damaged save may claim a longer object than the counters: only theirs is taken.
  length = std::min(length, kCountersBytes);
  m_PlayTimer = std::isfinite(timer) ? std::clamp(timer, -kPlayPeriod, kPlayPeriod) : kPlayPeriod;
  for (uint32_t i = 0; i < length / 4; ++i) {
    const uint8_t* b = bytes + i * 4;
    const uint32_t v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    m_Stats[i] = v;  // the counters saturate at 2^32-1, and are read as they were written
  }
}
