#pragma once
// Functions posted from any thread run on the main thread at the next frame.
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class IMainThread {
 public:
  virtual ~IMainThread() = default;
  // Thread-safe.
  virtual void Post(std::function<void()> fn) = 0;
};

// The queue behind IMainThread; the frame loop calls Drain once per frame.
class MainThreadQueue : public IMainThread {
 public:
  void Post(std::function<void()> fn) override;
  // Runs what was posted before the call; functions posted while draining wait for the next one.
  void Drain();
  // Drops everything still queued (shutdown).
  void Clear();

 private:
  std::mutex m_mutex;
  std::vector<std::function<void()>> m_pending;
};

}  // namespace platform
