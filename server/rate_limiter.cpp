#include "server/rate_limiter.h"

namespace menagerie_server {

bool RateLimiter::Allow(const std::string& key, int64_t nowMs) {
  if (m_PerMinute <= 0) return true;
  const int64_t minute = nowMs / 60000;
  std::lock_guard<std::mutex> lock(m_Mutex);
  if (minute != m_SweptMinute) {
    // Old windows are forgotten once a minute, so a flood of addresses cannot grow the table.
    for (auto it = m_Windows.begin(); it != m_Windows.end();)
      it = it->second.minute < minute ? m_Windows.erase(it) : std::next(it);
    m_SweptMinute = minute;
  }
  Window& w = m_Windows[key];
  if (w.minute != minute) w = Window{minute, 0};
  return ++w.count <= m_PerMinute;
}

}  // namespace menagerie_server
