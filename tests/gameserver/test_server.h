#pragma once
// The loopback game server: JSON-RPC on 127.0.0.1 with a port of the system's choice, a strict
// and independent check of every request (deviations are recorded as violations), armed bad
// answers, and direct access to its world for the tests.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gameserver/test_world.h"

namespace httplib {
class Server;
}

namespace gameserver {

// An answer that replaces the normal one; "{id}" in a body stands for the request's id.
struct Fault {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  bool stall = false;     // sends nothing until the client gives up or the server stops
  int dripMs = 0;         // the body one byte at a time, this far apart
  bool truncate = false;  // announces the whole length, sends half, closes
  size_t hugeBytes = 0;   // a success whose data is a string making the body this long

  static Fault Body(std::string body, int status = 200);
  // A success envelope around this data text.
  static Fault Data(const std::string& dataJson);
  static Fault Error(int code, const std::string& message = "refused");
  static Fault Http(int status, std::string body = "<html><body>Bad gateway</body></html>");
  static Fault Stall();
  static Fault Drip(int ms, const std::string& dataJson = "null");
  static Fault Truncate();
  static Fault Huge(size_t bytes);
};

struct LoggedRequest {
  std::string path, method, requestId, body;
  std::vector<std::string> acceptLanguage;  // every line, in order
  Json params, custom;
  int status = 0;
  std::string answer;
};

struct Counters {
  int connections = 0;  // requests of any kind reaching the server
  int rpc = 0;
  int banners = 0;
  int maxInFlight = 0;
  std::map<std::string, int> perMethod;
};

class TestServer {
 public:
  // start false: the caller adds routes through Http() first, then calls Start.
  explicit TestServer(World world = World::Default(), bool start = true);
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  int Port() const { return m_Port; }
  std::string Url() const;
  std::string BannerUrl(const std::string& name) const;
  std::string Base() const;

  // The next count requests whose method (or path, or "*") matches get this answer instead.
  void Arm(const std::string& match, int count, Fault fault);
  // Runs a method as the given player, without a client: what Bob or Carol do. Answers "result".
  Json Act(const std::string& playerId, const std::string& method, const Json& params = Json::object());

  std::vector<LoggedRequest> Log();
  std::vector<std::string> Violations();
  Counters GetCounters();
  // The world under the server's lock; keep the lock only briefly.
  template <class F>
  auto WithWorld(F&& f) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return f(m_World);
  }
  // A copy of one player (empty id when unknown).
  Player GetPlayer(const std::string& id);

  // Releases stalled answers and joins the server's threads. Safe to call twice.
  void Stop();

  // For the standalone program: extra routes before Start.
  httplib::Server& Http() { return *m_Http; }
  void Start();

 private:
  void OnRpc(const void* request, void* response);
  Json Dispatch(Player* caller, const std::string& method, const Json& params);
  void Violation(std::string text);
  bool TakeFault(const std::string& match, Fault& fault);
  Json Announcements() const;
  Json NotificationWire(const Notification& n) const;
  std::string NextId(const char* prefix);

  std::unique_ptr<httplib::Server> m_Http;
  std::thread m_Thread;
  int m_Port = 0;

  std::mutex m_Mutex;  // guards everything below
  std::condition_variable m_Released;
  bool m_Stopping = false;
  World m_World;
  std::deque<std::pair<std::string, Fault>> m_Faults;
  std::vector<LoggedRequest> m_Log;
  std::vector<std::string> m_Violations;
  Counters m_Counters;
  int m_InFlight = 0;
  uint64_t m_LastRequestId = 0;
  int m_NextId = 100;  // above the seed world's own ids
};

}  // namespace gameserver
