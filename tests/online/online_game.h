#pragma once
// The whole game played online against the loopback server, as `menagerie --server URL` plays it.
#include <chrono>
#include <ctime>
#include <functional>
#include <thread>

#include "gameserver/test_server.h"
#include "online/online_rig.h"
#include "platform/curl/curl_http.h"
#include "shell/game.h"
#include "support/fake_platform.h"

namespace online_test {

// The whole game, pointed at a loopback server the way --server points it.
struct OnlineGame {
  // prepare: package files written before the game starts.
  explicit OnlineGame(gameserver::World world = gameserver::World::Default(),
                      const char* firstState = CGame::kFirstState,
                      const std::function<void(testing_support::FakePlatform&)>& prepare = nullptr)
      : server(std::move(world)) {
    if (prepare) prepare(platform);
    platform.SetWall(std::time(nullptr));  // the server's dates are relative to now
    platform.UseHttpClient(&http);
    game.SetServerUrl(server.Url());
    game.Initialize(firstState);
    platform.App().RunScene(game);
  }
  ~OnlineGame() { game.Shut(); }
  // Frames until done holds; the short pause lets the loopback round trip happen.
  bool Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      platform.Step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  gameserver::TestServer server;
  testing_support::FakePlatform platform;
  platform::CurlHttp http{platform.MainThread(), ShortLimits()};
  CGame game;
};

}  // namespace online_test
