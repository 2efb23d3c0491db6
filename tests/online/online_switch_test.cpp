// The game's online switch: the shipped game stays offline and reaches nothing; a test's
// override turns the same code on against the loopback server.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "gameserver/test_server.h"
#include "online/connection_manager.h"
#include "online/online_rig.h"
#include "online/online_services.h"
#include "online/profile_requests.h"
#include "shell/config/game_config.h"
#include "shell/game.h"
#include "support/fake_platform.h"

namespace {

using testing_support::FakePlatform;

TEST(OnlineSwitch, TheShippedGameIsOfflineAndSendsNothing) {
  FakePlatform platform;
  platform.WritePackageFile("customize.dat", R"({"online":1,"enable_facebook":1,"enable_notifications":1})");
  ASSERT_EQ(COnlineServices::s_TestOverride, nullptr);
  CGame game;
  game.Initialize();
  platform.App().RunScene(game);
  platform.Step(30);
  EXPECT_EQ(game.GetConfig().m_Online, 0);
  EXPECT_EQ(game.GetConfig().m_EnableFacebook, 0);
  EXPECT_EQ(game.GetConfig().m_EnableNotifications, 0);
  EXPECT_FALSE(CConnectionManager::ServerConnectionAvailable());

  int failedAtOnce = 0;
  auto cb = [&](CGameServerRequest* r) { failedAtOnce += r->GetRequestError() == GSR_ERROR_NO_CONNECTION; };
  CGameServer& server = game.GetOnline()->GetServer();
  server.GetAppConfig(cb, nullptr);
  server.GetNotifications(cb, nullptr);
  game.GetOnline()->GetAnnouncements().Update(0);
  EXPECT_EQ(failedAtOnce, 2);
  EXPECT_EQ(game.GetOnline()->GetAnnouncements().GetState(), CAnnounceManager::STATE_READY);
  platform.Step(30);
  EXPECT_TRUE(platform.Http().Requests().empty()) << "nothing may reach the network in the shipped game";
  game.Shut();
}

// A fresh install online: the profile is created, and its identity goes with every later request.
TEST(OnlineSwitch, TheTestOverrideTakesTheGameOnlineForAFreshProfile) {
  gameserver::TestServer server;
  static std::string url;
  url = server.Url();
  COnlineServices::s_TestOverride = [](SGameConfig& config, SOnlineSettings& settings) {
    config.m_Online = 1;
    settings.endpoint = url;
  };
  FakePlatform platform;
  platform::CurlHttp http(platform.MainThread(), online_test::ShortLimits());
  platform.UseHttpClient(&http);
  CGame game;
  game.Initialize();
  COnlineServices::s_TestOverride = nullptr;
  platform.App().RunScene(game);
  ASSERT_EQ(game.GetConfig().m_Online, 1);

  bool created = false, done = false;
  CreateOnlineProfile(game.GetOnline()->GetServer(), *game.GetPlayer(), "Ann \"the\" keeper\t", [&](bool ok) {
    created = ok;
    done = true;
  });
  const auto pump = [&](const std::function<bool()>& until) {
    for (int i = 0; i < 5000 && !until(); ++i) {
      platform.Step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return until();
  };
  ASSERT_TRUE(pump([&] { return done; }));
  ASSERT_TRUE(created);
  const std::string id = game.GetPlayer()->m_ServerId.GetData();
  EXPECT_EQ(id.rfind("p", 0), 0u);
  EXPECT_FALSE(game.GetPlayer()->m_FriendCode.IsEmpty());

  bool polled = false;
  game.GetOnline()->GetServer().GetNotifications([&](CGameServerRequest* r) { polled = r->GetStatus() == 0; },
                                                 nullptr);
  ASSERT_TRUE(pump([&] { return polled; }));
  const auto log = server.Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].params["name"], "Ann  the  keeper");
  EXPECT_EQ(log[1].custom["id"], id);
  EXPECT_EQ(log[1].custom["os"], "Unknown");
  EXPECT_TRUE(server.Violations().empty()) << server.Violations().front();
  game.Shut();
}

// A client the server finds too old: the first answer says so, the game goes offline for the
// run, and later requests fail at once without a connection.
TEST(OnlineSwitch, AnOutdatedClientGoesOfflineAfterTheFirstAnswer) {
  gameserver::World world = gameserver::World::Default();
  world.minAppver = "9.9.9";
  gameserver::TestServer server(world);
  static std::string url;
  url = server.Url();
  COnlineServices::s_TestOverride = [](SGameConfig& config, SOnlineSettings& settings) {
    config.m_Online = 1;
    settings.endpoint = url;
  };
  FakePlatform platform;
  platform::CurlHttp http(platform.MainThread(), online_test::ShortLimits());
  platform.UseHttpClient(&http);
  CGame game;
  game.Initialize();
  COnlineServices::s_TestOverride = nullptr;
  platform.App().RunScene(game);

  bool answered = false;
  game.GetOnline()->GetServer().GetAppConfig([&](CGameServerRequest*) { answered = true; }, nullptr);
  for (int i = 0; i < 5000 && (!answered || game.GetConfig().m_Online); ++i) {
    platform.Step(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(game.GetConfig().m_Online, 0);
  int failedAtOnce = 0;
  game.GetOnline()->GetServer().GetFriends(
      [&](CGameServerRequest* r) { failedAtOnce += r->GetRequestError() == GSR_ERROR_NO_CONNECTION; },
      nullptr);
  EXPECT_EQ(failedAtOnce, 1);
  platform.Step(5);
  EXPECT_EQ(server.GetCounters().connections, 1);
  game.Shut();
}

TEST(OnlineSwitch, NicknamesAreCleanedBeforeTheyGoOut) {
  EXPECT_EQ(CleanNickname("O'Hara\n"), "O Hara");
  EXPECT_EQ(CleanNickname("a"), "");
  EXPECT_EQ(CleanNickname(std::string(30, 'x')), std::string(20, 'x'));
}

}  // namespace
