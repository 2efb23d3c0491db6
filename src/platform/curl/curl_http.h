#pragma once
// The real HTTP client: libcurl's multi interface on one worker thread; completions are posted to
// the main thread and run between frames.
#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/http.h"
#include "platform/main_thread.h"

namespace platform {

struct CurlHttpOptions {
  // Every request ends by these, whatever the server does: a server that trickles a few bytes a
  // second would otherwise hold it, and every request queued behind it, for ever. Tests shorten them.
  long connectTimeoutMs = 15'000;
  long totalTimeoutMs = 60'000;
  size_t maxBodyBytes = 16u << 20;
  // Redirects a GET follows, each checked as the first address; a POST follows none.
  int maxRedirects = 5;
};

class CurlHttp : public IHttpClient {
 public:
  explicit CurlHttp(IMainThread& mainThread, CurlHttpOptions options = {});
  // Stops the worker; completions not yet run are dropped.
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  HttpHandle SendImmediate(HttpRequest request, std::function<void(const HttpResponse*)> done) override;
  void Cancel(HttpHandle handle) override;

  // Plain http is only for loopback servers (tests); everything else must be https.
  static bool IsAllowedUrl(const std::string& url, bool* loopbackHttp = nullptr);

 private:
  struct Transfer;
  struct Callbacks;
  void Run();
  void Start(std::unique_ptr<Transfer> transfer);
  static size_t OnBody(char* data, size_t size, size_t count, void* transfer);
  // A GET's redirect to an allowed address within the limit is started again; true then.
  bool FollowRedirect(Transfer& transfer);
  void Finish(Transfer& transfer, bool ok);
  void Complete(HttpHandle handle, std::unique_ptr<HttpResponse> response);

  IMainThread& m_mainThread;
  const CurlHttpOptions m_options;
  void* m_multi = nullptr;  // CURLM*, kept out of this header
  std::shared_ptr<Callbacks> m_callbacks;
  std::atomic<HttpHandle> m_next{1};

  std::mutex m_mutex;  // guards the three below
  std::vector<std::unique_ptr<Transfer>> m_incoming;
  std::set<HttpHandle> m_cancelled;
  bool m_stop = false;

  std::map<HttpHandle, std::unique_ptr<Transfer>> m_running;  // worker thread only
  std::thread m_worker;
};

}  // namespace platform
