/*
 * Serves the game's JSON calls and banner images on the loopback address from a World held in
 * memory, and records what arrived for tests to inspect. OnRpc takes a request through
 * CheckRequest, then answers it from the first matching armed fault or, failing that, through
 * Dispatch, and logs the result before sending it. Act reaches Dispatch directly, without HTTP.
 * Handler threads and test threads share the world, log, counters and armed faults under m_Mutex;
 * TakeFault, Violation and NextId take no lock themselves. Stop sets m_Stopping and signals
 * m_Released, which ends waiting answers so that the server thread can be joined.
 */
#include "gameserver/test_server.h"

#include <httplib.h>

#include <chrono>
#include <ctime>
#include <set>

#include "gameserver/request_checks.h"

namespace gameserver {

namespace {

// The upper limit of a stalled answer; Stop ends the wait sooner.
constexpr auto kLongestStall = std::chrono::seconds(30);

// Methods that reach Dispatch even when the id and token match no player; the others get the
// authentication error.
const std::set<std::string> kAnonymous = {"createProfile", "fbAuth", "googleAuth", "getAppConfig"};

std::string Dump(const Json& value) {
  return value.dump(-1, ' ', true);
}

// The search resumes after the inserted text, so a replacement that contains the searched text,
// such as a quote turned into backslash and quote, is not replaced again. from must not be empty,
// as that matches everywhere.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// "-2h", "+1d" or an absolute date: the date text the client reads, in UTC.
std::string ResolveDate(const std::string& text) {
  if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) return text;
  // strtol stops at the unit letter: "-2h" gives 2, then -2, and with a unit of 3600 the result is
  // 7200 seconds ago. A suffix other than d or h counts as minutes.
  const long amount = std::strtol(text.c_str() + 1, nullptr, 10) * (text[0] == '-' ? -1 : 1);
  const long unit = text.back() == 'd' ? 86400 : text.back() == 'h' ? 3600 : 60;
  const std::time_t when = std::time(nullptr) + amount * unit;
  std::tm tm{};
  gmtime_r(&when, &tm);
  char out[40];
  std::strftime(out, sizeof(out), "%Y-%m-%dT%H:%M:%S+0000", &tm);
  return out;
}

}  // namespace

Fault Fault::Body(std::string body, int status) {
  Fault f;
  f.body = std::move(body);
  f.status = status;
  return f;
}

// OnRpc later replaces {id} with the id of the request. dataJson is inserted as it stands, so a
// string value has to bring its own quotes.
Fault Fault::Data(const std::string& dataJson) {
  return Body(R"({"jsonrpc":"2.0","id":"{id}","result":{"success":true,"data":)" + dataJson + "}}");
}

// Sends the failure inside "result", where the game's own errors travel, not as a top-level
// JSON-RPC error. The message is not escaped.
Fault Fault::Error(int code, const std::string& message) {
  return Body(R"({"jsonrpc":"2.0","id":"{id}","result":{"success":false,"error":{"code":)" +
              std::to_string(code) + R"(,"message":")" + message + R"("},"data":null}})");
}

Fault Fault::Http(int status, std::string body) {
  Fault f = Body(std::move(body), status);
  f.contentType = "text/html";
  return f;
}

Fault Fault::Stall() {
  Fault f;
  f.stall = true;
  return f;
}

// OnRpc waits ms before each byte, so an answer of 100 bytes at 50 ms takes about 5 seconds.
Fault Fault::Drip(int ms, const std::string& dataJson) {
  Fault f = Data(dataJson);
  f.dripMs = ms;
  return f;
}

Fault Fault::Truncate() {
  Fault f = Data(R"("a long enough answer that half of it is no JSON")");
  f.truncate = true;
  return f;
}

// Only the size is stored; the bytes are made when the fault is used.
Fault Fault::Huge(size_t bytes) {
  Fault f;
  f.hugeBytes = bytes;
  return f;
}

// With start false the caller can still add routes of its own before calling Start, as the
// standalone program does.
TestServer::TestServer(World world, bool start)
    : m_Http(std::make_unique<httplib::Server>()), m_World(std::move(world)) {
  // A stalled answer occupies its worker thread for the whole wait, so further requests need other
  // threads to run on. The HTTP library deletes the pool.
  m_Http->new_task_queue = [] { return new httplib::ThreadPool(16); };
  m_Http->set_read_timeout(5, 0);
  m_Http->set_write_timeout(5, 0);
  m_Http->set_payload_max_length(64u << 20);
  m_Http->set_keep_alive_timeout(2);
  m_Http->Post("/service/json",
               [this](const httplib::Request& req, httplib::Response& res) { OnRpc(&req, &res); });
  m_Http->Get("/service/json", [this](const httplib::Request&, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_Counters.connections;
    res.status = 405;
  });
  m_Http->Get(R"(/banners/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    Fault fault;
    std::unique_lock<std::mutex> lock(m_Mutex);
    ++m_Counters.connections;
    ++m_Counters.banners;
    // Banners share the fault list with the calls, so a fault armed for "*" can be used up here.
    // Unlike in OnRpc, a stalled banner still sends the fault's body after the wait.
    if (TakeFault("/banners/" + name, fault)) {
      if (fault.stall) m_Released.wait_for(lock, kLongestStall, [this] { return m_Stopping; });
      if (fault.hugeBytes) {
        res.set_content(std::string(fault.hugeBytes, 'x'), "image/png");
        return;
      }
      res.status = fault.status;
      res.set_content(fault.body, fault.contentType);
      return;
    }
    auto it = m_World.banners.find(name);
    if (it == m_World.banners.end()) {
      res.status = 404;
      res.set_content("<html>not found</html>", "text/html");
      return;
    }
    res.set_content(it->second, "image/png");
  });
  if (start) Start();
}

// The thread must be joined before the members it uses are destroyed, and destroying a joinable
// std::thread would end the program.
TestServer::~TestServer() {
  Stop();
}

void TestServer::Start() {
  // A second call does nothing once a port has been assigned.
  if (m_Port) return;
  // Binding happens before the thread starts, so the port is known when Start returns. A failed
  // bind gives a negative port, which skips the wait below.
  m_Port = m_Http->bind_to_any_port("127.0.0.1");
  m_Thread = std::thread([this] { m_Http->listen_after_bind(); });
  // A stop that comes before the listening loop has started would be missed and the loop would
  // never end: the server counts as started only once it runs.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (m_Port > 0 && !m_Http->is_running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
}

void TestServer::Stop() {
  {
    // The flag is set under the mutex; otherwise a handler that had just tested it could go to
    // sleep after the signal and miss it.
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Stopping = true;
  }
  m_Released.notify_all();
  // Waiting handlers are woken first, because join returns only after they finish. The test lets
  // the destructor call Stop again after an explicit stop.
  if (m_Thread.joinable()) {
    m_Http->stop();
    m_Thread.join();
  }
}

std::string TestServer::Base() const {
  return "http://127.0.0.1:" + std::to_string(m_Port);
}

std::string TestServer::Url() const {
  return Base() + "/service/json";
}

std::string TestServer::BannerUrl(const std::string& name) const {
  return Base() + "/banners/" + name;
}

void TestServer::Arm(const std::string& match, int count, Fault fault) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  for (int i = 0; i < count; ++i) m_Faults.emplace_back(match, fault);
}

// The first match in arming order wins and is used once. If "*" was armed before "getFriends", a
// getFriends request takes the "*" fault first.
bool TestServer::TakeFault(const std::string& match, Fault& fault) {
  for (auto it = m_Faults.begin(); it != m_Faults.end(); ++it) {
    if (it->first == match || it->first == "*") {
      fault = it->second;
      m_Faults.erase(it);
      return true;
    }
  }
  return false;
}

// Returns a copy made under the lock, so the caller can read it while requests go on arriving.
std::vector<LoggedRequest> TestServer::Log() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Log;
}

std::vector<std::string> TestServer::Violations() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Violations;
}

Counters TestServer::GetCounters() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Counters;
}

// An unknown id gives a default Player, which a caller cannot tell apart from a missing one except
// by its contents.
Player TestServer::GetPlayer(const std::string& id) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  const Player* p = m_World.Find(id);
  return p ? *p : Player{};
}

void TestServer::Violation(std::string text) {
  m_Violations.push_back(std::move(text));
}

std::string TestServer::NextId(const char* prefix) {
  return prefix + std::to_string(m_NextId++);
}

// Acts as the given player without a token, request checks, armed faults or a log entry. An id
// that is not found is passed on as a null caller.
Json TestServer::Act(const std::string& playerId, const std::string& method, const Json& params) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return Dispatch(m_World.Find(playerId), method, params);
}

// The pointers must be the httplib request and response that the route handler passes, as they are
// cast back unchecked.
void TestServer::OnRpc(const void* rawRequest, void* rawResponse) {
  const auto& req = *static_cast<const httplib::Request*>(rawRequest);
  auto& res = *static_cast<httplib::Response*>(rawResponse);
  std::unique_lock<std::mutex> lock(m_Mutex);
  ++m_Counters.connections;
  ++m_Counters.rpc;
  if (++m_InFlight > 1)
    Violation("a second request arrived while one was in progress: the queue must be serial");
  m_Counters.maxInFlight = std::max(m_Counters.maxInFlight, m_InFlight);

  LoggedRequest entry;
  entry.path = req.path;
  entry.body = req.body;
  for (size_t i = 0, n = req.get_header_value_count("Accept-Language"); i < n; ++i)
    entry.acceptLanguage.push_back(req.get_header_value("Accept-Language", i));
  if (req.get_header_value("Content-Type") != "application/json")
    Violation("Content-Type is \"" + req.get_header_value("Content-Type") + "\", not application/json");
  if (entry.acceptLanguage.size() != 2)
    Violation("expected two Accept-Language lines, got " + std::to_string(entry.acceptLanguage.size()));

  // This runs before any fault is taken, so a request answered with a fault is still checked and
  // its id still raises m_LastRequestId.
  SCheckedRequest checked = CheckRequest(req.body, m_LastRequestId);
  for (std::string& v : checked.violations) Violation(entry.path + " " + checked.method + ": " + v);
  entry.method = checked.method;
  entry.requestId = checked.requestId;
  entry.params = checked.params;
  entry.custom = checked.custom;
  ++m_Counters.perMethod[checked.method];

  Json answer;
  Fault fault;
  // A faulted request never reaches Dispatch, so it changes nothing in the world, whatever the
  // client is told.
  const bool faulty = TakeFault(checked.method, fault);
  if (!faulty && checked.parsed) {
    Player* caller = nullptr;
    const std::string id = checked.custom.value("id", ""), token = checked.custom.value("token", "");
    // A token that does not match leaves caller null, just as an unknown id does.
    if (Player* p = m_World.Find(id); p && p->token == token) caller = p;
    const std::string appver = checked.custom.value("appver", "");
    // The version is tested before the identity, so a refused version gets error 19 even with bad
    // credentials. An empty minimum turns the test off.
    if (!m_World.minAppver.empty() && appver < m_World.minAppver) {
      answer = RpcFailure(19, "client too old");
    } else if (!caller && !kAnonymous.count(checked.method)) {
      // A wrong identity is an ordinary case that gets an error answer; sending none at all is
      // also recorded as a violation.
      if (id.empty()) Violation(checked.method + " was sent without the player's identity");
      answer = RpcFailure(kAuthErrorCode, "unknown player or token");
    } else {
      answer = Dispatch(caller, checked.method, checked.params);
    }
  }
  std::string body;
  if (faulty) {
    body = Replace(fault.body, "{id}", checked.requestId);
  } else if (answer.contains("unknownMethod")) {
    // Dispatch marks a method it does not know with this member, which becomes a top-level error
    // in place of a result. For an unparsed body the answer is still null, and contains() is false
    // on it.
    body = Dump(Json{{"jsonrpc", "2.0"},
                     {"id", checked.requestId},
                     {"error", {{"code", -32601}, {"message", "Method not found"}}}});
  } else if (checked.parsed) {
    body = Dump(Json{{"jsonrpc", "2.0"}, {"id", checked.requestId}, {"result", answer}, {"serverTime", 0}});
  } else {
    body = R"({"jsonrpc":"2.0","id":null,"error":{"code":-32700,"message":"Parse error"}})";
  }
  // Logged before sending, so the entry exists even if the client gives up on the answer.
  entry.answer = body;
  entry.status = faulty ? fault.status : 200;
  m_Log.push_back(entry);

  // The answer is settled: a client that gives up on a stalled or slow one may send the next.
  --m_InFlight;
  if (faulty && fault.stall) {
    // Waiting releases the mutex, so other requests are served meanwhile. The stalled one then
    // ends with an empty body.
    m_Released.wait_for(lock, kLongestStall, [this] { return m_Stopping; });
    res.status = 200;
    return;
  }
  lock.unlock();
  res.status = entry.status;
  if (faulty && fault.hugeBytes) {
    const std::string head =
        R"({"jsonrpc":"2.0","id":")" + checked.requestId + R"(","result":{"success":true,"data":")";
    const std::string tail = "\"}}";
    auto text = std::make_shared<std::string>(head);
    // The filler makes the whole body exactly hugeBytes long. A size too small for head and tail
    // gives no filler, as the unsigned subtraction would wrap.
    text->append(
        fault.hugeBytes > head.size() + tail.size() ? fault.hugeBytes - head.size() - tail.size() : 0, 'x');
    text->append(tail);
    res.set_content(*text, "application/json");
  } else if (faulty && fault.truncate) {
    // The provider runs after this handler has returned, so it shares ownership of the text.
    auto text = std::make_shared<std::string>(body);
    res.set_content_provider(text->size(), "application/json",
                             [text](size_t offset, size_t, httplib::DataSink& sink) {
                               // The full length is announced, but the first call writes half and
                               // the next, at that offset, returns false, which breaks off the
                               // connection.
                               if (offset >= text->size() / 2) return false;
                               sink.write(text->data(), text->size() / 2);
                               return true;
                             });
  } else if (faulty && fault.dripMs > 0) {
    auto text = std::make_shared<std::string>(body);
    const int ms = fault.dripMs;
    res.set_content_provider(
        text->size(), "application/json", [this, text, ms](size_t offset, size_t, httplib::DataSink& sink) {
          std::unique_lock<std::mutex> wait(m_Mutex);
          // Waiting on the condition instead of sleeping lets Stop cut a slow answer short;
          // returning false cancels it.
          if (m_Released.wait_for(wait, std::chrono::milliseconds(ms), [this] { return m_Stopping; }))
            return false;
          // The lock is released before writing, so a slow client does not hold up the rest of the
          // server.
          wait.unlock();
          sink.write(text->data() + offset, 1);
          return true;
        });
  } else if (!body.empty() || entry.status != 200) {
    res.set_content(body, faulty ? fault.contentType : "application/json");
  }
}

Json TestServer::NotificationWire(const Notification& n) const {
  Json data = Json::object();
  if (n.type == "info") {
    if (!n.title.empty()) data["title"] = n.title;
  } else {
    // The payload travels as JSON text inside a string, so the client has to parse it a second
    // time.
    std::string text = n.payload.dump();
    // Adds one more level of escaping: {"a":1} becomes {\"a\":1} before the outer dump escapes it
    // again.
    if (m_World.escapedPayload) text = Replace(text, "\"", "\\\"");
    data["data"] = text;
  }
  return Json{
      {"id", n.id}, {"type", n.type}, {"fromName", n.fromName}, {"message", n.message}, {"data", data}};
}

Json TestServer::Announcements() const {
  Json list = Json::array();
  // Works on a copy, so relative dates stay in the world and are resolved anew at each call.
  for (Json a : m_World.announcements) {
    for (const char* key : {"startDate", "endDate"})
      if (a.contains(key) && a[key].is_string()) a[key] = ResolveDate(a[key]);
    // Finding "/" at position 0 means the URL is a path. It gets the server's address here, since
    // the port is known only after Start; other URLs are left alone.
    if (a.contains("bannerUrl") && a["bannerUrl"].is_string() &&
        a["bannerUrl"].get<std::string>().rfind("/", 0) == 0)
      a["bannerUrl"] = Base() + a["bannerUrl"].get<std::string>();
    list.push_back(a);
  }
  return list;
}

}  // namespace gameserver
