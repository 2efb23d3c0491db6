/*
 * Runs HTTP transfers on one worker thread and hands their results to the main thread.
 * SendImmediate and Cancel only register work under a lock and wake the worker; Run then starts,
 * drops and drives the transfers, and Complete posts each result. A callback waits in the shared
 * pending map until Take removes it, so whichever of Cancel, completion or destruction comes first
 * decides whether it runs. The worker alone drives m_running, hence without a lock.
 */
#include "platform/curl/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace platform {

// Everything one request needs while curl works on it. Curl keeps raw pointers to the request
// body, the header list and the object itself, so it must stay at one address until its easy
// handle has left the multi handle.
struct CurlHttp::Transfer {
  HttpHandle handle = 0;
  HttpRequest request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::vector<char> body;
  size_t cap = 0;
  bool overCap = false;
  bool loopbackHttp = false;  // the first URL was plain http to this machine
  int hops = 0;               // redirects followed so far
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

// The callbacks waiting for their completion, shared with the posted functions so that a
// completion run after Cancel or after the client is gone finds nothing to call.
struct CurlHttp::Callbacks {
  std::mutex mutex;
  std::map<HttpHandle, std::function<void(const HttpResponse*)>> pending;
  // Finding and erasing under one lock gives the callback to a single caller; later ones get an
  // empty function. It is called after the lock is released, so a callback may itself send or
  // cancel.
  std::function<void(const HttpResponse*)> Take(HttpHandle handle) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = pending.find(handle);
    if (it == pending.end()) return nullptr;
    auto done = std::move(it->second);
    pending.erase(it);
    return done;
  }
};

namespace {

CURLM* Multi(void* m) {
  return static_cast<CURLM*>(m);
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

bool CurlHttp::IsAllowedUrl(const std::string& url, bool* loopbackHttp) {
  CURLU* parsed = curl_url();
  char* scheme = nullptr;
  char* host = nullptr;
  bool ok = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK;
  bool loopback = false;
  if (ok) {
    // Scheme HTTP with host LocalHost passes as loopback once lowered, https to localhost passes
    // with the flag false, and plain http to another host is refused. Curl returns an IPv6 host
    // with its brackets.
    std::string s = Lower(scheme), h = Lower(host);
    loopback = s == "http" && (h == "127.0.0.1" || h == "[::1]" || h == "localhost");
    ok = s == "https" || loopback;
  }
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(parsed);
  if (loopbackHttp) *loopbackHttp = loopback;
  return ok;
}

CurlHttp::CurlHttp(IMainThread& mainThread, CurlHttpOptions options)
    : m_mainThread(mainThread), m_options(options), m_callbacks(std::make_shared<Callbacks>()) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  m_multi = curl_multi_init();
  m_worker = std::thread([this] { Run(); });
}

CurlHttp::~CurlHttp() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  // Cuts the worker's poll short; otherwise join could wait up to a second.
  curl_multi_wakeup(Multi(m_multi));
  m_worker.join();
  {
    std::lock_guard<std::mutex> lock(m_callbacks->mutex);
    m_callbacks->pending.clear();
  }
  curl_multi_cleanup(Multi(m_multi));
}

HttpHandle CurlHttp::SendImmediate(HttpRequest request, std::function<void(const HttpResponse*)> done) {
  HttpHandle handle = m_next++;
  {
    std::lock_guard<std::mutex> lock(m_callbacks->mutex);
    m_callbacks->pending[handle] = std::move(done);
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->handle = handle;
  transfer->request = std::move(request);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_incoming.push_back(std::move(transfer));
  }
  curl_multi_wakeup(Multi(m_multi));
  return handle;
}

void CurlHttp::Cancel(HttpHandle handle) {
  // From here the callback cannot run, even if its completion is already posted. An unknown,
  // finished or already cancelled handle ends here.
  if (!m_callbacks->Take(handle)) return;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cancelled.insert(handle);
  }
  curl_multi_wakeup(Multi(m_multi));
}

void CurlHttp::Complete(HttpHandle handle, std::unique_ptr<HttpResponse> response) {
  // std::function needs copyable captures, hence the shared_ptr. The response lives only as long
  // as the posted function, so a callback must copy what it keeps.
  std::shared_ptr<HttpResponse> shared(std::move(response));
  m_mainThread.Post([callbacks = m_callbacks, handle, shared] {
    if (auto done = callbacks->Take(handle)) done(shared.get());
  });
}

void CurlHttp::Start(std::unique_ptr<Transfer> t) {
  const HttpRequest& r = t->request;
  // A refused address ends like a transport error: done gets null through the main thread, never
  // inside SendImmediate.
  t->easy = IsAllowedUrl(r.url, &t->loopbackHttp) ? curl_easy_init() : nullptr;
  if (!t->easy) return Complete(t->handle, nullptr);
  for (const std::string& line : r.headerLines) {
    // A line break inside a header would smuggle another header or request.
    if (line.find_first_of("\r\n") == std::string::npos)
      t->headers = curl_slist_append(t->headers, line.c_str());
  }
  // Without it curl waits for "100 Continue" before sending large bodies.
  t->headers = curl_slist_append(t->headers, "Expect:");
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  if (r.method == HttpRequest::Method::Post) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // The explicit size lets the body hold zero bytes.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
  } else {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, m_options.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, m_options.totalTimeoutMs);
  // Redirects are followed here, hop by hop (FollowRedirect), never by curl: each new address
  // must pass the same rules as the first.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
  curl_easy_setopt(e, CURLOPT_USERAGENT, MENAGERIE_PACKAGE_NAME "/" MENAGERIE_VERSION);
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_options.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlHttp::OnBody);
  t->cap = m_options.maxBodyBytes;
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (curl_multi_add_handle(Multi(m_multi), e) != CURLM_OK) return Complete(t->handle, nullptr);
  // Moving the unique_ptr leaves the Transfer's address alone, so the pointers given to curl above
  // stay valid.
  m_running[t->handle] = std::move(t);
}

size_t CurlHttp::OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // Bodies without a length are capped here; returning less than n aborts the transfer.
  if (t->body.size() + n > t->cap) {
    t->overCap = true;
    return 0;
  }
  t->body.insert(t->body.end(), data, data + n);
  return n;
}

bool CurlHttp::FollowRedirect(Transfer& t) {
  long code = 0;
  char* location = nullptr;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
  curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
  if (code < 300 || code > 399 || !location) return false;
  // A POST never follows: its body and the session token it carries stay with the server asked.
  if (t.request.method == HttpRequest::Method::Post) return false;
  bool nextLoopback = false;
  const std::string next = location;
  // Https only (plain http only to this machine, and only after plain http to it): a redirect
  // never downgrades an https transfer.
  const bool allowed = IsAllowedUrl(next, &nextLoopback) && (!nextLoopback || t.loopbackHttp);
  // With maxRedirects 5, hops is 0 to 4 for the redirects that are followed; a sixth finds it at 5
  // and the request ends with null.
  if (t.hops >= m_options.maxRedirects || !allowed) {
    t.body.clear();
    t.overCap = true;  // reported as no response
    return false;
  }
  ++t.hops;
  // The redirect's own body would otherwise stand before the next answer and count towards the
  // cap.
  t.body.clear();
  t.request.url = next;
  curl_easy_setopt(t.easy, CURLOPT_URL, t.request.url.c_str());
  return curl_multi_add_handle(Multi(m_multi), t.easy) == CURLM_OK;
}

void CurlHttp::Finish(Transfer& t, bool ok) {
  std::unique_ptr<HttpResponse> response;
  // ok speaks only of the transport: a 404 that arrived whole is a response with code 404, not
  // null.
  if (ok && !t.overCap) {
    response = std::make_unique<HttpResponse>();
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response->code);
    response->body = std::move(t.body);
  }
  Complete(t.handle, std::move(response));
}

void CurlHttp::Run() {
  while (true) {
    std::vector<std::unique_ptr<Transfer>> incoming;
    std::set<HttpHandle> cancelled;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_stop) break;
      // Both are taken under one lock, so the request behind a cancelled handle is either in this
      // batch or was taken earlier. Swapping frees the lock before curl does any work.
      incoming.swap(m_incoming);
      cancelled.swap(m_cancelled);
    }
    for (auto& t : incoming) {
      if (cancelled.count(t->handle)) continue;
      Start(std::move(t));
    }
    for (HttpHandle handle : cancelled) {
      auto it = m_running.find(handle);
      if (it == m_running.end()) continue;
      curl_multi_remove_handle(Multi(m_multi), it->second->easy);
      m_running.erase(it);
    }
    int active = 0;
    curl_multi_perform(Multi(m_multi), &active);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(m_multi), &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      // Read before the removal below, which makes the message invalid.
      bool ok = message->data.result == CURLE_OK;
      curl_multi_remove_handle(Multi(m_multi), message->easy_handle);
      // A followed redirect has put the same easy handle back, so its Transfer must stay in
      // m_running.
      if (ok && FollowRedirect(*t)) continue;
      Finish(*t, ok);
      m_running.erase(t->handle);
    }
    // Sleeps for at most a second. A wakeup sent before this call makes it return at once, so new
    // work does not wait.
    curl_multi_poll(Multi(m_multi), nullptr, 0, 1000, nullptr);
  }
  // Easy handles must leave the multi handle before their Transfers clean them up.
  for (auto& [handle, t] : m_running) curl_multi_remove_handle(Multi(m_multi), t->easy);
  m_running.clear();
}

}  // namespace platform
