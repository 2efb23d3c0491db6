#pragma once
// The online tests' rig: the fake engine with the real HTTP client, the loopback game server, the
// online switch turned on for this test only, and a game-server client pointed at the server.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <thread>

#include "gameserver/test_server.h"
#include "online/connection_manager.h"
#include "online/game_server.h"
#include "platform/curl/curl_http.h"
#include "support/fake_platform.h"

namespace online_test {

// Short limits, so that a silent server costs a test a second, not a minute.
inline platform::CurlHttpOptions ShortLimits() {
  platform::CurlHttpOptions o;
  o.connectTimeoutMs = 1000;
  o.totalTimeoutMs = 1500;
  o.maxBodyBytes = 4u << 20;
  o.maxRedirects = 0;
  return o;
}

class OnlineRig {
 public:
  explicit OnlineRig(gameserver::World world = gameserver::World::Default(), bool online = true)
      : server(std::move(world)), http(fake.MainThread(), ShortLimits()), m_Online(online ? 1 : 0) {
    fake.UseHttpClient(&http);
    fake.SetWall(std::time(nullptr));
    CConnectionManager::SetOnlineFlag(&m_Online);
    client = std::make_unique<CGameServer>(server.Url(), &http, "en");
    client->SetOs("ANDROID");
    client->SetAppId("com.example.park");
  }
  ~OnlineRig() {
    client.reset();
    CConnectionManager::SetOnlineFlag(nullptr);
  }

  void SetOnline(bool on) { m_Online = on ? 1 : 0; }
  void LogIn(const std::string& id = "p-alice") { client->SetIdentity(id, server.GetPlayer(id).token); }

  // One frame: HTTP completions, then the client's queue and whatever else the test runs.
  void Frame() {
    fake.Step(1);
    client->Update();
    if (each) each();
  }
  // Frames until done holds (true) or five seconds pass (false). The short pause only lets the
  // loopback round trip happen; nothing waits for a fixed time.
  bool PumpUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  bool PumpIdle() {
    return PumpUntil([this] { return !client->IsBusy(); });
  }
  void ExpectNoViolations() {
    for (const std::string& v : server.Violations()) ADD_FAILURE() << "protocol violation: " << v;
  }

  testing_support::FakePlatform fake;
  gameserver::TestServer server;  // outlives the client's connections
  platform::CurlHttp http;
  std::unique_ptr<CGameServer> client;
  std::function<void()> each;

 private:
  int32_t m_Online;
};

// The outcome of one request, copied out of its call-back.
struct SOutcome {
  bool done = false;
  int32_t status = 1;
  GameServerRequestError error = GSR_ERROR_NONE;
  int32_t code = 0;
  bool hasResponse = false;
  std::string data;  // the data as JSON text
};

}  // namespace online_test
