#include "platform/main_thread.h"

#include <utility>

namespace platform {

void MainThreadQueue::Post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_pending.push_back(std::move(fn));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    batch.swap(m_pending);
  }
  for (auto& fn : batch) fn();
}

void MainThreadQueue::Clear() {
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    dropped.swap(m_pending);
  }
  // Destroyed outside the lock: a captured object's destructor may post again.
}

}  // namespace platform
