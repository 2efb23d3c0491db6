// The real client against a small HTTP server on 127.0.0.1, run by the test in a thread.
#include "platform/curl/curl_http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::CurlHttp;
using platform::CurlHttpOptions;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::MainThreadQueue;

// An answer sent a few bytes at a time, a pause apart, as by a server slow on purpose.
struct Trickle {
  size_t bytes = 0;  // 0: all at once
  // Used only when bytes is non-zero; an answer sent all at once never waits.
  std::chrono::milliseconds pause{0};
};

// Answers each connection with what the handler returns for the raw request; nullopt keeps
// the connection open and silent until the server stops.
class LoopbackServer {
 public:
  using Handler = std::function<std::optional<std::string>(const std::string& request)>;

  // Port 0 in the zeroed address lets the kernel pick a free port, which getsockname reads back
  // for Url(). The thread starts last because Serve() uses the listening socket and the pipe; a
  // client that connects before the first accept waits in the backlog.
  explicit LoopbackServer(Handler handler, Trickle trickle = Trickle())
      : m_handler(std::move(handler)), m_trickle(trickle) {
    m_listen = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listen, 8) != 0 ||
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      ADD_FAILURE() << "cannot listen on 127.0.0.1";
    m_port = ntohs(address.sin_port);
    if (pipe(m_wake) != 0) ADD_FAILURE() << "pipe";
    m_thread = std::thread([this] { Serve(); });
  }

  // The byte written here is never read, so the pipe stays readable and ends both the poll in
  // Serve() and a pause in Send(). The join has to come before the closes, as the thread still
  // uses these descriptors, and it also makes reading m_silent without a lock correct.
  ~LoopbackServer() {
    char byte = 0;
    (void)!write(m_wake[1], &byte, 1);
    m_thread.join();
    for (int fd : m_silent) close(fd);
    close(m_listen);
    close(m_wake[0]);
    close(m_wake[1]);
  }

  // The path must bring its own leading slash, since it directly follows the port.
  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }

  // Returns a copy made under the lock, because the server thread may append while a test looks at
  // the list.
  std::vector<std::string> Requests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
  }

 private:
  // Runs on the server thread and takes one connection at a time: the next client is accepted only
  // after the current answer is sent or its socket is set aside.
  void Serve() {
    while (true) {
      pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
      // The wait has no time limit, so only a connection or the wake byte ends it. A stop wins
      // over a connection that is ready at the same moment.
      if (poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN)) return;
      int client = accept(m_listen, nullptr, nullptr);
      if (client < 0) continue;
      std::string request = ReadRequest(client);
      {
        // Recorded before the handler runs, so a request that is never answered still shows up in
        // Requests(); the shutdown test waits for exactly that.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
      }
      std::optional<std::string> answer = m_handler(request);
      if (!answer) {
        // Closing the socket would end the client's wait, so it is kept until the destructor. The
        // loop goes on serving others, which lets a "/fast" request succeed after a "/silent" one.
        m_silent.push_back(client);
        continue;
      }
      Send(client, *answer);
      // Signals the end of the stream, which is what marks the end of a body sent without
      // Content-Length.
      shutdown(client, SHUT_WR);
      close(client);
    }
  }

  void Send(int client, const std::string& answer) {
    const size_t piece = m_trickle.bytes ? m_trickle.bytes : answer.size();
    for (size_t sent = 0; sent < answer.size();) {
      // send may take fewer bytes than offered, so the loop advances by its result. MSG_NOSIGNAL
      // turns a write to a client that has hung up into an error return instead of a SIGPIPE that
      // would kill the test process.
      ssize_t n = send(client, answer.data() + sent, std::min(piece, answer.size() - sent), MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += n;
      // The pause ends early when the server stops.
      pollfd wake = {m_wake[0], POLLIN, 0};
      // poll serves as an interruptible sleep: 0 means the pause ran out and the next piece is
      // due, anything else ends the answer. Without trickling the first operand is false and there
      // is no wait.
      if (m_trickle.bytes && poll(&wake, 1, static_cast<int>(m_trickle.pause.count())) != 0) return;
    }
  }

  // Reads until the header block and the announced body are in, or until the peer closes or an
  // error occurs, in which case the partial data is returned. The expected size starts at npos, so
  // the loop keeps going until the blank line is found.
  static std::string ReadRequest(int fd) {
    std::string data;
    char buffer[4096];
    size_t expected = std::string::npos;
    while (data.size() < expected) {
      ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      data.append(buffer, n);
      size_t end = data.find("\r\n\r\n");
      // Worked out once, when the blank line first appears. With the blank line at offset 100 and
      // "Content-Length: 20" the total is 100 + 4 + 20 = 124 bytes. The 16 is the length of
      // "Content-Length: ", and a match beyond the header end is ignored because it belongs to the
      // body.
      if (end != std::string::npos && expected == std::string::npos) {
        size_t length = 0;
        size_t at = data.find("Content-Length: ");
        if (at != std::string::npos && at < end) length = std::stoul(data.substr(at + 16));
        expected = end + 4 + length;
      }
    }
    return data;
  }

  // Called on the server thread, so whatever a test's handler captures must outlive the server.
  Handler m_handler;
  Trickle m_trickle;
  int m_listen = -1;
  // A pipe: index 0 is the end that gets polled, index 1 the end the destructor writes to.
  int m_wake[2] = {-1, -1};
  int m_port = 0;
  std::thread m_thread;
  // Guards m_requests, the list that both the server thread and the test touch while the server
  // runs.
  std::mutex m_mutex;
  std::vector<std::string> m_requests;
  // Belongs to the server thread until the join, hence no lock.
  std::vector<int> m_silent;
};

// With withLength false the client cannot know the size in advance, and the body runs until the
// connection closes.
std::string Reply(int code, const std::string& body, bool withLength = true) {
  std::string head = "HTTP/1.1 " + std::to_string(code) + " X\r\nConnection: close\r\n";
  if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  return head + "\r\n" + body;
}

// The outcome of one request, filled on the main thread.
struct Outcome {
  bool done = false;
  bool hasResponse = false;
  long code = 0;
  std::string body;
  // The callback holds a pointer to this Outcome, which must therefore stay in place for as long
  // as the callback can run. A null response still sets done, so tests can tell "finished without
  // an answer" from "not finished".
  std::function<void(const HttpResponse*)> Callback() {
    return [this](const HttpResponse* r) {
      done = true;
      hasResponse = r != nullptr;
      if (r) code = r->code, body.assign(r->body.begin(), r->body.end());
    };
  }
};

// Drains the queue until the condition holds or the deadline passes.
bool WaitFor(MainThreadQueue& queue, const std::function<bool()>& condition,
             std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  // The callbacks run inside Drain(), on the calling thread, so the condition can read an Outcome
  // without locking. It is tested after each drain and before the deadline, so it is checked at
  // least once.
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    queue.Drain();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Leaves the method at its default, which the first test sees on the wire as GET.
HttpRequest Get(const std::string& url) {
  HttpRequest r;
  r.url = url;
  return r;
}

TEST(CurlHttp, AnswersWithStatusAndBody) {
  LoopbackServer server([](const std::string&) { return Reply(200, "hello"); });
  MainThreadQueue queue;
  CurlHttp http(queue);
  Outcome ok;
  http.SendImmediate(Get(server.Url("/a")), ok.Callback());
  ASSERT_TRUE(WaitFor(queue, [&] { return ok.done; }));
  EXPECT_TRUE(ok.hasResponse);
  EXPECT_EQ(ok.code, 200);
  EXPECT_EQ(ok.body, "hello");
  ASSERT_EQ(server.Requests().size(), 1u);
  // rfind with position 0 can match only at the very start, so a result of 0 means the request
  // begins with this line.
  EXPECT_EQ(server.Requests()[0].rfind("GET /a HTTP/1.1\r\n", 0), 0u);
}

// An error status is still a completed exchange: the callback gets the code and body, while null
// is kept for requests that produced no usable answer.
TEST(CurlHttp, HttpErrorStatusStillGivesTheResponse) {
  LoopbackServer server([](const std::string&) { return Reply(500, "{\"error\":1}"); });
  MainThreadQueue queue;
  CurlHttp http(queue);
  Outcome failed;
  http.SendImmediate(Get(server.Url()), failed.Callback());
  ASSERT_TRUE(WaitFor(queue, [&] { return failed.done; }));
  ASSERT_TRUE(failed.hasResponse);
  EXPECT_EQ(failed.code, 500);
  EXPECT_EQ(failed.body, "{\"error\":1}");
}

TEST(CurlHttp, PostSendsBodyAndHeaderLinesWithoutExpect) {
  LoopbackServer server([](const std::string&) { return Reply(200, "ok"); });
  MainThreadQueue queue;
  CurlHttp http(queue);
  HttpRequest post;
  post.method = HttpRequest::Method::Post;
  post.url = server.Url("/rpc");
  // The two Accept-Language lines check that a repeated header name is sent twice rather than
  // merged or replaced. The last entry hides a line break, and nothing after that break may appear
  // as a header.
  post.headerLines = {"Content-Type: application/json", "Accept-Language: fr_FR", "Accept-Language: fr",
                      "X-Bad: a\r\nX-Injected: 1"};
  post.body = std::string(2 << 20, 'x');  // above the size where curl would ask for 100-continue
  Outcome ok;
  http.SendImmediate(post, ok.Callback());
  ASSERT_TRUE(WaitFor(queue, [&] { return ok.done; }));
  ASSERT_TRUE(ok.hasResponse);
  const std::string request = server.Requests().at(0);
  const std::string head = request.substr(0, request.find("\r\n\r\n"));
  EXPECT_EQ(head.rfind("POST /rpc HTTP/1.1\r\n", 0), 0u);
  EXPECT_NE(head.find("\r\nContent-Type: application/json"), std::string::npos);
  EXPECT_NE(head.find("\r\nAccept-Language: fr_FR"), std::string::npos);
  // The closing line break matters here: without it "fr" would also match the "fr_FR" line.
  EXPECT_NE(head.find("\r\nAccept-Language: fr\r\n"), std::string::npos);
  EXPECT_NE(head.find("\r\nUser-Agent: " MENAGERIE_PACKAGE_NAME "/"), std::string::npos);
  EXPECT_EQ(head.find("Expect:"), std::string::npos);
  EXPECT_EQ(head.find("X-Injected"), std::string::npos);
  // Skips the four bytes of the blank line. Comparing the whole 2 MiB body works because
  // ReadRequest() gathers it over many reads of at most 4096 bytes.
  EXPECT_EQ(request.substr(head.size() + 4), post.body);
}

TEST(CurlHttp, SilentServerTimesOutWithoutResponse) {
  LoopbackServer server([](const std::string&) { return std::nullopt; });
  MainThreadQueue queue;
  CurlHttpOptions options;
  // The server never answers or closes, so this limit is the only thing that ends the request. The
  // check below allows up to 1500 ms to leave room for a slow machine.
  options.totalTimeoutMs = 300;
  CurlHttp http(queue, options);
  Outcome silent;
  auto start = std::chrono::steady_clock::now();
  http.SendImmediate(Get(server.Url()), silent.Callback());
  ASSERT_TRUE(WaitFor(queue, [&] { return silent.done; }));
  EXPECT_FALSE(silent.hasResponse);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
}

// Needs no server: it looks only at the defaults, which the other tests shorten. They must be
// above zero because libcurl takes a total time-out of 0 as no limit.
TEST(CurlHttp, ShippedTimeOutsBoundEveryRequest) {
  const CurlHttpOptions shipped;
  EXPECT_GT(shipped.connectTimeoutMs, 0) << "requests need a connect time-out";
  EXPECT_LE(shipped.connectTimeoutMs, 15'000) << "the shipped connect time-out is about 15 s";
  EXPECT_GT(shipped.totalTimeoutMs, 0)
      << "requests need a total time-out: a server trickling a few bytes a second holds one for ever";
  EXPECT_LE(shipped.totalTimeoutMs, 60'000) << "the shipped total time-out is about 60 s";
}

TEST(CurlHttp, TricklingServerIsCutAtTheTotalTimeOut) {
  // Two bytes every 100 ms: always moving, never done in time.
  LoopbackServer server([](const std::string&) { return Reply(200, std::string(1000, 't')); },
                        {2, std::chrono::milliseconds(100)});
  MainThreadQueue queue;
  CurlHttpOptions options;
  // The answer is 59 bytes of head and 1000 of body, so at two bytes every 100 ms it would need
  // about 53 seconds. Only a limit on the whole transfer can stop it, as the connection is never
  // idle for long.
  options.totalTimeoutMs = 400;
  CurlHttp http(queue, options);
  Outcome trickled;
  auto start = std::chrono::steady_clock::now();
  http.SendImmediate(Get(server.Url()), trickled.Callback());
  ASSERT_TRUE(WaitFor(queue, [&] { return trickled.done; })) << "a trickling answer held the request";
  EXPECT_FALSE(trickled.hasResponse) << "a request cut by its time-out has no response";
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
}

TEST(CurlHttp, BodyOverTheCapGivesNoResponse) {
  const std::string big(5000, 'b');
  // With a length the excess is announced in the header; without one it shows only as the bytes
  // arrive. Both ways must end in a null response, not a body cut at 1000 bytes.
  for (bool withLength : {true, false}) {
    SCOPED_TRACE(withLength ? "with Content-Length" : "until close");
    LoopbackServer server([&](const std::string&) { return Reply(200, big, withLength); });
    MainThreadQueue queue;
    CurlHttpOptions options;
    options.maxBodyBytes = 1000;
    CurlHttp http(queue, options);
    Outcome capped;
    http.SendImmediate(Get(server.Url()), capped.Callback());
    ASSERT_TRUE(WaitFor(queue, [&] { return capped.done; }));
    EXPECT_FALSE(capped.hasResponse);
  }
}

// Records posted completions so that a test can cancel between posting and running.
class HeldQueue : public platform::IMainThread {
 public:
  // Locked because the client may post from a thread other than the one calling Count() and
  // RunAll().
  void Post(std::function<void()> fn) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_posted.push_back(std::move(fn));
  }
  size_t Count() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_posted.size();
  }
  // The list is swapped out under the lock and run outside it, so a completion that posts again
  // does not deadlock; what it posts waits for the next RunAll().
  void RunAll() {
    std::vector<std::function<void()>> posted;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      posted.swap(m_posted);
    }
    for (auto& fn : posted) fn();
  }

 private:
  std::mutex m_mutex;
  std::vector<std::function<void()>> m_posted;
};

TEST(CurlHttp, CancelledCompletionNeverRuns) {
  LoopbackServer server([](const std::string& request) -> std::optional<std::string> {
    if (request.find("/silent") != std::string::npos) return std::nullopt;
    return Reply(200, "late");
  });
  {
    // Cancelled after the answer was posted, before the main thread ran it.
    HeldQueue held;
    CurlHttp http(held);
    Outcome answered;
    auto handle = http.SendImmediate(Get(server.Url("/fast")), answered.Callback());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (held.Count() == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(held.Count(), 1u);
    // The completion is already in the queue and RunAll() will still run it, so the cancellation
    // has to be noticed at that point for the callback to be skipped.
    http.Cancel(handle);
    held.RunAll();
    EXPECT_FALSE(answered.done);
  }
  {
    // Cancelled while in flight; the client then shuts down with the transfer gone.
    MainThreadQueue queue;
    CurlHttp http(queue);
    Outcome inFlight, next;
    auto handle = http.SendImmediate(Get(server.Url("/silent")), inFlight.Callback());
    http.Cancel(handle);
    // A second request shows that the client goes on working after a cancel, and its completion
    // gives the cancelled one time to misfire.
    http.SendImmediate(Get(server.Url("/fast")), next.Callback());
    ASSERT_TRUE(WaitFor(queue, [&] { return next.done; }));
    EXPECT_FALSE(inFlight.done);
  }
}

TEST(CurlHttp, ShutsDownWithATransferInFlight) {
  LoopbackServer server([](const std::string&) { return std::nullopt; });
  HeldQueue held;
  Outcome pending;
  {
    // The inner scope destroys the client first, while the queue and the Outcome live on, so a
    // completion posted during shutdown can be run afterwards and be seen to do nothing.
    CurlHttp http(held);
    http.SendImmediate(Get(server.Url()), pending.Callback());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits until the server has read the request, so that the transfer is really under way when
    // the client is destroyed.
    while (server.Requests().empty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  held.RunAll();
  EXPECT_FALSE(pending.done);
}

TEST(CurlHttp, RefusedAndForbiddenUrlsGiveNoResponse) {
  // A port that was just free: nothing listens there.
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  const std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

  MainThreadQueue queue;
  CurlHttp http(queue);
  // The first address passes the URL rule and fails on connecting; the others are not acceptable
  // addresses. Either way the callback must still run once the queue drains, with a null response.
  for (const std::string& url :
       {refused, std::string("http://example.com/"), std::string("http://10.0.0.1/"),
        std::string("ftp://127.0.0.1/"), std::string("file:///etc/passwd"), std::string("not a url")}) {
    SCOPED_TRACE(url);
    Outcome none;
    http.SendImmediate(Get(url), none.Callback());
    ASSERT_TRUE(WaitFor(queue, [&] { return none.done; }));
    EXPECT_FALSE(none.hasResponse);
  }
}

// A redirect to the given path ("" leaves the Location out).
std::string Redirect(const std::string& location) {
  return "HTTP/1.1 302 Found\r\nConnection: close\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n";
}

// A GET follows up to five redirects, each to an address the first would be allowed as; a sixth,
// or one to a forbidden address, gives no response.
TEST(CurlHttp, AGetFollowsOnlyAllowedRedirectsUpToTheLimit) {
  const struct {
    const char* name;
    int hops;              // redirects before the answer
    std::string location;  // where the last redirect points ("" : on to the next hop)
    bool answered;
  } cases[] = {
      {"one", 1, "", true},
      {"five", 5, "", true},
      {"six", 6, "", false},
      {"to plain http elsewhere", 1, "http://example.com/x", false},
      {"to a file", 1, "file:///etc/passwd", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer* self = nullptr;
    LoopbackServer server([&](const std::string& request) -> std::optional<std::string> {
      // The 8 is the length of "GET /hop", so "GET /hop3 HTTP/1.1" gives hop 3. If the text is
      // missing, npos + 8 wraps round to 7, and the next line compares against the same wrapped
      // value to fall back to hop 0.
      const size_t at = request.find("GET /hop") + 8;
      const int hop = at == std::string::npos + 8 ? 0 : std::stoi(request.substr(at));
      // With five hops, requests 0 to 4 are redirected and /hop5 answers. With six, /hop5
      // redirects once more, and that step is the one the client must refuse.
      if (hop < c.hops - 1 || (hop == c.hops - 1 && c.location.empty()))
        return Redirect(self->Url("/hop" + std::to_string(hop + 1)));
      if (hop == c.hops - 1) return Redirect(c.location);
      return Reply(200, "arrived");
    });
    // The handler needs the server's own URL, which exists only after construction. Setting the
    // pointer here is early enough because no request has been sent yet.
    self = &server;
    MainThreadQueue queue;
    CurlHttp http(queue);
    Outcome out;
    http.SendImmediate(Get(server.Url("/hop0")), out.Callback());
    ASSERT_TRUE(WaitFor(queue, [&] { return out.done; }));
    EXPECT_EQ(out.hasResponse, c.answered);
    if (c.answered) EXPECT_EQ(out.body, "arrived");
    // One original request plus at most five followed redirects.
    EXPECT_LE(server.Requests().size(), 6u);
  }
}

// A POST carries the body and the session token: it is never sent on to another address.
TEST(CurlHttp, APostFollowsNoRedirect) {
  LoopbackServer* self = nullptr;
  LoopbackServer server([&](const std::string& request) -> std::optional<std::string> {
    // Only the original address redirects; a client that followed would get "followed" with status
    // 200 and leave a second entry in Requests().
    if (request.rfind("POST /rpc", 0) == 0) return Redirect(self->Url("/elsewhere"));
    return Reply(200, "followed");
  });
  self = &server;
  MainThreadQueue queue;
  CurlHttp http(queue);
  HttpRequest post;
  post.method = HttpRequest::Method::Post;
  post.url = server.Url("/rpc");
  post.body = "{\"token\":\"secret\"}";
  Outcome out;
  http.SendImmediate(post, out.Callback());
  ASSERT_TRUE(WaitFor(queue, [&] { return out.done; }));
  // Unlike a GET whose redirect is refused, the POST hands the 302 itself to the caller.
  ASSERT_TRUE(out.hasResponse);
  EXPECT_EQ(out.code, 302);
  EXPECT_TRUE(out.body.empty());
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(CurlHttp, OnlyHttpsOrLoopbackHttpIsAllowed) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://example.com/a", true},
      {"HTTPS://Example.com/", true},
      {"http://127.0.0.1:8080/", true},
      {"http://localhost/", true},
      {"http://[::1]:9/", true},
      {"http://example.com/", false},
      {"http://127.0.0.1.evil.com/", false},
      {"ftp://127.0.0.1/", false},
      {"file:///etc/passwd", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(CurlHttp::IsAllowedUrl(c.url), c.allowed) << c.url;
}

}  // namespace
