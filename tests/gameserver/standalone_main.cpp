// The loopback game server as a program, for trying the desktop build against it by hand:
//   menagerie_gameserver [--lifetime SECONDS]
// prints "PORT n" first, serves the seed world, and ends when its standard input closes, on
// POST /_test/shutdown or after its lifetime (ten minutes unless told).
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "gameserver/test_server.h"

using gameserver::Fault;
using gameserver::Json;
using gameserver::TestServer;

int main(int argc, char** argv) {
  int lifetime = 600;
  for (int i = 1; i + 1 < argc; ++i)
    if (!std::strcmp(argv[i], "--lifetime")) lifetime = std::atoi(argv[i + 1]);

  TestServer server(gameserver::World::Default(), false);
  std::atomic<bool> done{false};
  httplib::Server& http = server.Http();
  auto reply = [](httplib::Response& res, const Json& value) {
    res.set_content(value.dump(2, ' ', true), "application/json");
  };
  http.Get("/_test/log", [&](const httplib::Request&, httplib::Response& res) {
    Json list = Json::array();
    for (const auto& r : server.Log())
      list.push_back(Json{{"method", r.method}, {"id", r.requestId}, {"body", r.body}, {"answer", r.answer}});
    reply(res, list);
  });
  http.Get("/_test/violations",
           [&](const httplib::Request&, httplib::Response& res) { reply(res, server.Violations()); });
  // {"match": "getFriends", "count": 1, "status": 502, "body": "..."}
  http.Post("/_test/arm", [&](const httplib::Request& req, httplib::Response& res) {
    Json a = Json::parse(req.body, nullptr, false);
    if (!a.is_object()) return void(res.status = 400);
    server.Arm(a.value("match", "*"), a.value("count", 1),
               Fault::Body(a.value("body", ""), a.value("status", 200)));
    reply(res, "armed");
  });
  // {"as": "p-bob", "method": "sendCash", "params": {...}}
  http.Post("/_test/act", [&](const httplib::Request& req, httplib::Response& res) {
    Json a = Json::parse(req.body, nullptr, false);
    if (!a.is_object()) return void(res.status = 400);
    reply(res, server.Act(a.value("as", ""), a.value("method", ""), a.value("params", Json::object())));
  });
  http.Post("/_test/shutdown", [&](const httplib::Request&, httplib::Response& res) {
    done = true;
    reply(res, "bye");
  });
  server.Start();
  std::printf("PORT %d\n", server.Port());
  std::fflush(stdout);

  std::thread watch([&] {
    char byte;
    while (read(0, &byte, 1) > 0) {
    }
    done = true;
  });
  watch.detach();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(lifetime);
  while (!done && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.Stop();
  return 0;
}
