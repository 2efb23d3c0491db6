// Load test of the game server: simulated players against menagerie-server's handler on
// loopback, on SQLite and on a private PostgreSQL cluster. Each player polls its notifications
// every 180 s of simulated time (acknowledging what came), uploads a 30 KB save every 181 s and
// now and then gives a friend a gift. Simulated time runs kSpeedUp times faster than real time,
// so the load is that of kSpeedUp times as many players. Then a money audit: the coins given
// equal the coins received plus those still waiting, to the coin.
//   bench_server_load [PLAYERS...]   (default: 1000 10000)
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "base/chunk_parser.h"
#include "server/http_server.h"
#include "server/private_cluster.h"
#include "server/save_image.h"

using namespace menagerie_server;
using Clock = std::chrono::steady_clock;

namespace {

// A player's first upload falls at an offset below 181 s and the next 181 s later, so both fit in
// 362 s and a third never does. A poll offset below 2 s gives a third poll: 1, 181 and 361 s. At
// kSpeedUp the steady phase is scheduled over 362 / 24, about 15 s of real time.
constexpr double kSimulatedSeconds = 362;  // two polls and two uploads per player
constexpr double kSpeedUp = 24;
constexpr int kClientThreads = 64;
constexpr double kGiftsPerPlayerSecond = 1.0 / 600;
constexpr double kAimP99Ms = 50;

struct Player {
  std::string id, token, code, friendId;
};

enum class Kind { Poll, Save, Gift };

struct Event {
  double at;  // simulated seconds
  int player;
  Kind kind;
};

// A park of about 30 KB as the game writes it; random bytes, so that no store can squeeze it.
std::string ThirtyKilobyteSave() {
  // Three chunks make up the save. The tiles take 30 * 1024 - 200 = 30,520 bytes, which leaves
  // some 200 bytes for the strings and the chunks' own framing. The fixed seed 7 yields the same
  // bytes on every run, so the runs stay comparable.
  Quorvane::CChunkParser play("play"), map("ISOMAP"), sim("SIM");
  play.String("Visitor", "nick");
  play.String("secret-token", "token");
  std::mt19937 random(7);
  std::vector<uint8_t> tiles(30 * 1024 - 200);
  for (uint8_t& b : tiles) b = static_cast<uint8_t>(random());
  map.Write(tiles.data(), static_cast<uint32_t>(tiles.size()), "tiles");
  sim.String("day 12", "day");
  return menagerie_server::SaveImageText({play.GetChunk(), map.GetChunk(), sim.GetChunk()});
}

class Client {
 public:
  explicit Client(int port) : m_Http("127.0.0.1", port) {
    m_Http.set_keep_alive(true);
    m_Http.set_tcp_nodelay(true);
    m_Http.set_read_timeout(30, 0);
  }
  // The "result", or null when no answer came; the call's milliseconds in ms.
  Json Call(const std::string& method, const Json& params, const Player* as, double& ms) {
    Json request{{"jsonrpc", "2.0"}, {"method", method}, {"custom", Json::object()}};
    if (as) request["custom"] = Json{{"id", as->id}, {"token", as->token}, {"appver", "2.0.0"}};
    // A call made with {} has null params, which count as empty, so the request goes out without
    // that member.
    if (!params.empty()) request["params"] = params;
    request["id"] = std::to_string(++m_Id);
    // The clock covers writing the request out as text, the round trip and reading the body, but
    // not building the request or parsing the answer.
    const auto start = Clock::now();
    auto res = m_Http.Post("/service/json", request.dump(), "application/json");
    ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!res) return Json();
    // With exceptions turned off, a body that is not JSON parses to a discarded value. That is no
    // object, so the caller gets null, just as when the connection fails.
    const Json answer = Json::parse(res->body, nullptr, false);
    return answer.is_object() && answer.contains("result") ? answer["result"] : Json();
  }

 private:
  httplib::Client m_Http;
  int m_Id = 0;
};

bool Ok(const Json& result) {
  return result.is_object() && result.value("success", false);
}

// Gives -1 when the result carries no error object, which includes the null of a failed call, and
// 0 when the error has no code. A caller can therefore compare with a specific code without
// checking the result first.
int Code(const Json& result) {
  return result.is_object() && result.contains("error") && result["error"].is_object()
             ? result["error"].value("code", 0)
             : -1;
}

// Partially sorts v in place, so the caller's order is lost while the values stay. The index is p
// * size cut to a whole number and capped at the last element: for 200 values p = 0.99 reads index
// 198, and p = 1 would read 199.
double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  const size_t at = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(at), v.end());
  return v[at];
}

// Runs f(client, i) for i in [0, n) on the client threads, each thread with its own connection,
// kept from one phase to the next.
class Clients {
 public:
  explicit Clients(int port) {
    for (int t = 0; t < kClientThreads; ++t) m_Clients.push_back(std::make_unique<Client>(port));
  }
  template <class F>
  void Run(int n, F&& f) {
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (auto& client : m_Clients)
      threads.emplace_back([&, c = client.get()] {
        // The atomic counter hands each index to exactly one thread, in rising order. A thread
        // takes its next index when its last call is over, so a slow call holds up one connection
        // and not the others.
        for (int i; (i = next++) < n;) f(*c, i);
      });
    for (std::thread& t : threads) t.join();
  }

 private:
  std::vector<std::unique_ptr<Client>> m_Clients;
};

void Run(const std::string& storeName, const std::string& location, int players) {
  std::string error;
  std::unique_ptr<Store> store = Store::Open(location, error, false);
  if (!store) {
    std::printf("%s: cannot open the store: %s\n", storeName.c_str(), error.c_str());
    return;
  }
  ServerPolicy policy;
  policy.perAddressPerMinute = 0;  // every simulated player comes from 127.0.0.1
  RpcHandler handler(*store, policy);
  ListenOptions listen;
  // The client connections stay open through all phases, so the server gets more threads than
  // there are connections: 72 for 64.
  listen.threads = kClientThreads + 8;
  HttpServer server(handler, listen);
  if (!server.Bind(error)) {
    std::printf("cannot listen: %s\n", error.c_str());
    return;
  }
  // Bind has succeeded by now, so the port is known for the clients below while Serve runs on its
  // own thread. From here on the function must reach Stop and join, as destroying a joinable
  // thread ends the program.
  std::thread serving([&] { server.Serve(); });
  Clients clients(server.Port());

  // Setting up: every player, each a friend of the next one round the ring.
  std::vector<Player> everyone(static_cast<size_t>(players));
  std::atomic<int> setupErrors{0};
  const auto setupStart = Clock::now();
  // The vector already has its full size and each call writes its own element, so no lock is
  // needed.
  clients.Run(players, [&](Client& c, int i) {
    double ms;
    const Json made = c.Call("createProfile", {{"name", "Player " + std::to_string(i)}}, nullptr, ms);
    if (!Ok(made)) return void(++setupErrors);
    everyone[i] = {made["data"]["id"], made["data"]["token"], made["data"]["friendCode"], ""};
  });
  // A separate phase, because each player needs the friend code of the next one, which may have
  // been made on another thread. The modulo closes the ring: of 1000 players, number 999 befriends
  // number 0.
  clients.Run(players, [&](Client& c, int i) {
    Player& p = everyone[i];
    Player& next = everyone[(i + 1) % players];
    double ms;
    if (!Ok(c.Call("addFriend", {{"friendCode", next.code}}, &p, ms))) ++setupErrors;
    p.friendId = next.id;
  });
  const double setupSeconds = std::chrono::duration<double>(Clock::now() - setupStart).count();

  // The steady load: events in simulated time.
  std::mt19937 random(static_cast<unsigned>(players));
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<Event> events;
  for (int p = 0; p < players; ++p) {
    // The random first offset spreads the players evenly over the period instead of letting them
    // all call at once. An offset of 50 s gives polls at 50 and 230 s.
    for (double t = unit(random) * 180; t < kSimulatedSeconds; t += 180) events.push_back({t, p, Kind::Poll});
    for (double t = unit(random) * 181; t < kSimulatedSeconds; t += 181) events.push_back({t, p, Kind::Save});
    // The chance of a gift is 362 / 600, about 0.6, so 1000 players give some 600 gifts, at most
    // one each.
    if (unit(random) < kGiftsPerPlayerSecond * kSimulatedSeconds)
      events.push_back({unit(random) * kSimulatedSeconds, p, Kind::Gift});
  }
  // Clients::Run hands out indices in rising order, so the events must be in order of time for
  // each to be picked up when it is due. The index also serves as the save counter, which thus
  // rises from a player's first upload to the second.
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
  const std::string save = ThirtyKilobyteSave();

  std::mutex mutex;
  std::vector<double> latencies;
  // Acknowledgements are recorded as well as the events themselves, hence the extra room.
  latencies.reserve(events.size() * 2);
  // Holds "player id/notification id", so that a gift seen by two overlapping polls of one player
  // is counted once.
  std::unordered_set<std::string> credited;
  int64_t sent = 0, received = 0, pending = 0;
  int errors = 0, refusedGifts = 0;
  double worstLagMs = 0;
  auto record = [&](double ms, bool ok) {
    std::lock_guard<std::mutex> lock(mutex);
    latencies.push_back(ms);
    errors += !ok;
  };
  const auto start = Clock::now();
  clients.Run(static_cast<int>(events.size()), [&](Client& c, int i) {
    const Event& e = events[static_cast<size_t>(i)];
    // An event at 48 simulated seconds is due 2 s after the start.
    const auto due =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(e.at / kSpeedUp));
    std::this_thread::sleep_until(due);
    // Grows when all client threads are still busy at the due time. It is reported apart, since
    // the latencies start at the call itself and do not include this wait.
    const double lag = std::chrono::duration<double, std::milli>(Clock::now() - due).count();
    Player& p = everyone[static_cast<size_t>(e.player)];
    double ms;
    if (e.kind == Kind::Save) {
      const Json meta{
          {"score", 100}, {"playtimecycles", i}, {"parks", {{{"popularity", 100}, {"ticketprice", 15}}}}};
      const Json r = c.Call(
          "saveGame", {{"rawData", save}, {"hash", std::string(40, '0')}, {"saveCounter", i}, {"meta", meta}},
          &p, ms);
      record(ms, Ok(r));
    } else if (e.kind == Kind::Gift) {
      static const int amounts[] = {1000, 2000, 5000};
      const int amount = amounts[i % 3];
      const Json r = c.Call("sendCash", {{"to", p.friendId}, {"amount", amount}}, &p, ms);
      const bool refused = Code(r) == 43;  // the day's total: a rule, not a fault
      record(ms, Ok(r) || refused);
      // record has released the mutex by now. It is not recursive, so calling record while holding
      // this lock would deadlock.
      std::lock_guard<std::mutex> lock(mutex);
      if (Ok(r)) sent += amount;
      refusedGifts += refused;
    } else {
      const Json r = c.Call("getNotifications", {}, &p, ms);
      record(ms, Ok(r));
      if (!Ok(r)) return;
      for (const Json& n : r["data"]) {
        const Json ack = c.Call("ackNotification", {{"id", n["id"]}}, &p, ms);
        record(ms, Ok(ack));
        // A gift counts as received once its acknowledgement succeeded. Otherwise it is left for
        // the final count of waiting gifts.
        if (!Ok(ack) || n["type"] != "gift_cash") continue;
        const std::string payload = n["data"]["data"];
        std::string plain;
        // The payload is JSON text whose quotes are escaped with backslashes; without them it
        // parses as an object with an amount.
        for (char ch : payload)
          if (ch != '\\') plain += ch;
        std::lock_guard<std::mutex> lock(mutex);
        if (credited.insert(p.id + "/" + n["id"].get<std::string>()).second)
          received += Json::parse(plain, nullptr, false).value("amount", 0);
      }
    }
    std::lock_guard<std::mutex> lock(mutex);
    worstLagMs = std::max(worstLagMs, lag);
  });
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

  // What is still waiting: every player's unacknowledged gifts.
  clients.Run(players, [&](Client& c, int i) {
    double ms;
    const Json r = c.Call("getNotifications", {}, &everyone[static_cast<size_t>(i)], ms);
    for (const Json& n : Ok(r) ? r["data"] : Json::array()) {
      if (n["type"] != "gift_cash") continue;
      std::string plain;
      for (char ch : n["data"]["data"].get<std::string>())
        if (ch != '\\') plain += ch;
      std::lock_guard<std::mutex> lock(mutex);
      pending += Json::parse(plain, nullptr, false).value("amount", 0);
    }
  });
  // Stop makes Serve return, and the join must come before the server, handler and store are
  // destroyed, in that order, at the end of the function.
  server.Stop();
  serving.join();

  const size_t requests = latencies.size();
  const double p50 = Percentile(latencies, 0.50), p99 = Percentile(latencies, 0.99);
  std::printf(
      "%-10s %6d players: setup %.1f s (%d errors); steady %zu requests in %.1f s = %.0f req/s "
      "(load of %.0f players), p50 %.1f ms, p99 %.1f ms, %d errors, %d gifts over the day's total, "
      "worst start lag %.0f ms\n",
      storeName.c_str(), players, setupSeconds, setupErrors.load(), requests, seconds,
      static_cast<double>(requests) / seconds, players * kSpeedUp, p50, p99, errors, refusedGifts,
      worstLagMs);
  // For example, 8000 sent holds with 7000 received and 1000 pending. Gifts refused for the day's
  // total were never added to sent.
  const bool audit = sent == received + pending;
  std::printf("%-10s %6d players: money audit: sent %lld = received %lld + pending %lld: %s\n",
              storeName.c_str(), players, static_cast<long long>(sent), static_cast<long long>(received),
              static_cast<long long>(pending), audit ? "holds" : "FAILS");
  if (storeName == "postgresql" && players >= 10000)
    std::printf(
        "%-10s %6d players: aim p99 under %.0f ms at 10,000 players' steady load: p99 %.1f ms at %.0f times "
        "that load: %s\n",
        storeName.c_str(), players, kAimP99Ms, p99, kSpeedUp, p99 < kAimP99Ms ? "met" : "MISSED");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {1000, 10000};
  std::printf(
      "menagerie-server load: %g s of simulated time at %gx speed, %d client connections, 30 KB saves;\n"
      "SQLite with --sqlite-sync normal, PostgreSQL with fsync on\n",
      kSimulatedSeconds, kSpeedUp, kClientThreads);
  // A writable array, because mkdtemp replaces the X's in place with the name it made.
  char pattern[] = "/tmp/menagerie-load-XXXXXX";
  const std::string dir = mkdtemp(pattern) ? pattern : "/tmp";
  for (int players : sizes) {
    const std::string db = dir + "/world-" + std::to_string(players) + ".db";
    Run("sqlite", db, players);
    // Run has closed the store by now. SQLite may have left its write-ahead log and shared-memory
    // files beside the database; removing a file that does not exist is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db + suffix);
  }
  std::string whyNot;
  // fsync stays on: the figures are those of a store that keeps what it acknowledges.
  std::unique_ptr<PrivateCluster> cluster = PrivateCluster::Start(whyNot, true);
  if (!cluster) {
    std::printf("postgresql: skipped: %s\n", whyNot.c_str());
  } else {
    for (int players : sizes) {
      // A fresh database for each size.
      std::string error;
      const std::string url = cluster->CreateDatabase("load" + std::to_string(players), error);
      if (url.empty()) {
        std::printf("postgresql: cannot make a database: %s\n", error.c_str());
        continue;
      }
      Run("postgresql", url, players);
    }
  }
  std::filesystem::remove_all(dir);
  return 0;
}
