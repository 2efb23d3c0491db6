#pragma once
// The HTTP client of the browser build: there is no libcurl in a page, and the online layer stays
// off there, so every request ends at once, on the main thread, with no response.
#include <cstdint>
#include <functional>
#include <set>

#include "platform/http.h"
#include "platform/main_thread.h"

namespace platform {

class OfflineHttp : public IHttpClient {
 public:
  explicit OfflineHttp(IMainThread& mainThread) : m_mainThread(mainThread) {}

  HttpHandle SendImmediate(HttpRequest, std::function<void(const HttpResponse*)> done) override {
    const HttpHandle handle = ++m_last;
    m_pending.insert(handle);
    m_mainThread.Post([this, handle, done = std::move(done)] {
      if (m_pending.erase(handle) && done) done(nullptr);
    });
    return handle;
  }
  void Cancel(HttpHandle handle) override { m_pending.erase(handle); }

 private:
  IMainThread& m_mainThread;
  HttpHandle m_last = 0;
  std::set<HttpHandle> m_pending;
};

}  // namespace platform
