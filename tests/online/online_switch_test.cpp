// The game's online switch: the shipped game stays offline and reaches nothing; a server given as
// with --server turns the same code on against the loopback server.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/file_utils.h"
#include "gameserver/test_server.h"
#include "online/connection_manager.h"
#include "online/online_game.h"
#include "online/online_rig.h"
#include "online/online_services.h"
#include "online/profile_requests.h"
#include "resources/localised_text.h"
#include "shell/config/game_config.h"
#include "shell/game.h"
#include "support/fake_platform.h"
#include "ui/dialog_box.h"
#include "ui/ui_button.h"

namespace {

using testing_support::FakePlatform;

using online_test::OnlineGame;

// The package file asks for the online, Facebook and notification switches to be on, and all three
// must still read 0 because no server URL was given. The same requests that reach a server in the
// tests below must here fail without touching the HTTP client.
TEST(OnlineSwitch, TheShippedGameIsOfflineAndSendsNothing) {
  FakePlatform platform;
  platform.WritePackageFile("customize.dat", R"({"online":1,"enable_facebook":1,"enable_notifications":1})");
  CGame game;
  game.Initialize();
  platform.App().RunScene(game);
  platform.Step(30);
  EXPECT_EQ(game.GetConfig().m_Online, 0);
  EXPECT_EQ(game.GetConfig().m_EnableFacebook, 0);
  EXPECT_EQ(game.GetConfig().m_EnableNotifications, 0);
  EXPECT_FALSE(CConnectionManager::ServerConnectionAvailable());

  int failedAtOnce = 0;
  // Adds 1 only for a no-connection error. No frame is stepped before the count is checked, so
  // both call-backs have to run inside the calls that make the requests; an error delivered a
  // frame later would leave the count at 0.
  auto cb = [&](CGameServerRequest* r) { failedAtOnce += r->GetRequestError() == GSR_ERROR_NO_CONNECTION; };
  CGameServer& server = game.GetOnline()->GetServer();
  server.GetAppConfig(cb, nullptr);
  server.GetNotifications(cb, nullptr);
  // With no connection the announcements must still reach the ready state in this one update, so
  // that nothing waits on an answer that cannot come.
  game.GetOnline()->GetAnnouncements().Update(0);
  EXPECT_EQ(failedAtOnce, 2);
  EXPECT_EQ(game.GetOnline()->GetAnnouncements().GetState(), CAnnounceManager::STATE_READY);
  // More frames before the look at the HTTP log, so that a request put off to a later frame would
  // show up too.
  platform.Step(30);
  EXPECT_TRUE(platform.Http().Requests().empty()) << "nothing may reach the network in the shipped game";
  game.Shut();
}

// A fresh install online: the profile is created, and its identity goes with every later request.
TEST(OnlineSwitch, TheTestOverrideTakesTheGameOnlineForAFreshProfile) {
  OnlineGame online;
  CGame& game = online.game;
  ASSERT_EQ(game.GetConfig().m_Online, 1);
  // The start-up request has to finish first: the log is read by position below, with getAppConfig
  // at index 0.
  ASSERT_TRUE(online.Pump([&] { return !game.GetOnline()->GetServer().IsBusy(); }));

  bool created = false, done = false;
  // The quotes and the tab test the cleaning of the name: each quote becomes a space beside the
  // one already there, giving two spaces on both sides of "the", and the tab at the end is
  // dropped.
  CreateOnlineProfile(game.GetOnline()->GetServer(), *game.GetPlayer(), "Ann \"the\" keeper\t", [&](bool ok) {
    created = ok;
    // Set on failure as well, so a refused profile ends the wait at once and fails on created
    // instead of running out the frames.
    done = true;
  });
  ASSERT_TRUE(online.Pump([&] { return done; }));
  ASSERT_TRUE(created);
  const std::string id = game.GetPlayer()->m_ServerId.GetData();
  EXPECT_EQ(id.rfind("p", 0), 0u);
  EXPECT_FALSE(game.GetPlayer()->m_FriendCode.IsEmpty());

  bool polled = false;
  game.GetOnline()->GetServer().GetNotifications([&](CGameServerRequest* r) { polled = r->GetStatus() == 0; },
                                                 nullptr);
  ASSERT_TRUE(online.Pump([&] { return polled; }));
  const auto log = online.server.Log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].method, "getAppConfig");
  EXPECT_EQ(log[1].params["name"], "Ann  the  keeper");
  // The test never sets an identity itself, so the id seen here must have been put on the client
  // by the profile's creation.
  EXPECT_EQ(log[2].custom["id"], id);
  EXPECT_EQ(log[2].custom["os"], "Unknown");
  for (const std::string& v : online.server.Violations()) ADD_FAILURE() << v;
}

// The server's script is applied and kept, enciphered; one that is too short or does not parse
// leaves the stored one.
TEST(OnlineSwitch, TheRemoteScriptIsAppliedOnlyWhenItParses) {
  const struct {
    const char* name;
    // Held as JSON, not as a string, so that the last case can send an object where the game
    // expects script text.
    gameserver::Json script;
    int32_t rater;
  } cases[] = {
      {"valid", "version * { gameConfig(enable_rater, 1) }", 1},
      {"seven characters", "version", 0},
      {"does not parse", "version * { gameConfig(enable_rater 1 }", 0},
      {"an object", gameserver::Json{{"enable_rater", 1}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gameserver::World world = gameserver::World::Default();
    world.appConfig = c.script;
    OnlineGame online(world);
    ASSERT_TRUE(online.Pump([&] {
      // Both halves matter. The server counts the call before the client has handled the answer,
      // and the refused cases expect values that already hold at the start, so checking early
      // would pass without testing anything.
      return online.server.GetCounters().rpc == 1 && !online.game.GetOnline()->GetServer().IsBusy();
    }));
    EXPECT_EQ(online.game.GetConfig().m_EnableRater, c.rater);
    // Only the accepted script may leave a stored file; rater doubles as that expectation.
    EXPECT_EQ(Quorvane::CFileUtils::Exists("ram://config.dat"), c.rater == 1);
  }
}

// A client the server finds too old: the first answer says so, the game goes offline for the
// run, and later requests fail at once without a connection.
TEST(OnlineSwitch, AnOutdatedClientGoesOfflineAfterTheFirstAnswer) {
  gameserver::World world = gameserver::World::Default();
  world.minAppver = "9.9.9";
  OnlineGame online(world);
  CGame& game = online.game;
  // The switch starts at 1 because a server was given, so reaching 0 means that the server's
  // answer has been handled.
  ASSERT_TRUE(online.Pump([&] { return game.GetConfig().m_Online == 0; }));
  int failedAtOnce = 0;
  game.GetOnline()->GetServer().GetFriends(
      [&](CGameServerRequest* r) { failedAtOnce += r->GetRequestError() == GSR_ERROR_NO_CONNECTION; },
      nullptr);
  EXPECT_EQ(failedAtOnce, 1);
  online.platform.Step(5);
  EXPECT_EQ(online.server.GetCounters().connections, 1) << "only the start-up's request reached the server";
}

// The player is told once, with the store's link (https only) on the button, and the sign-in
// services go offline with the server.
TEST(OnlineSwitch, AnOutdatedClientShowsTheVersionWarningOnceWithTheStoreLink) {
  const struct {
    const char* storeUrl;
    bool opened;
  } cases[] = {{"https://store.example.org/menagerie", true}, {"http://store.example.org/menagerie", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.storeUrl);
    gameserver::World world = gameserver::World::Default();
    world.minAppver = "9.9.9";
    OnlineGame online(world, CGame::kEngineTestState, [&](testing_support::FakePlatform& platform) {
      // Written through prepare, which runs before the game initialises. Google Plus is turned on
      // here so that the 0 expected later shows it being switched off, not merely left at a
      // default.
      platform.WritePackageFile("customize.dat",
                                std::string(R"({"enable_gplus":1,"store_url":")") + c.storeUrl + "\"}");
    });
    CGame& game = online.game;
    Quorvane::CUIDialogBox& box = *game.GetDialogBox();
    ASSERT_TRUE(online.Pump([&] { return box.IsOpen(); }));
    EXPECT_STREQ(box.GetInfo().m_Message.GetData(), game.GetLocalisedText()->Get("version_mismatch"));
    EXPECT_EQ(game.GetConfig().m_Online, 0);
    EXPECT_EQ(game.GetConfig().m_EnableGplus, 0);
    // Calls the release handler directly in place of a touch. Button 1 carries the store link: the
    // https case must open one URL, the http case none, and the box closes in both.
    Quorvane::CUIDialogBox::OnReleaseCB(&box, box.GetButton(1), 0, 0);
    online.platform.Step(30);
    EXPECT_FALSE(box.IsOpen()) << "the warning shows once";
    EXPECT_EQ(online.platform.App().OpenedUrls().size(), c.opened ? 1u : 0u);
  }
}

TEST(OnlineSwitch, NicknamesAreCleanedBeforeTheyGoOut) {
  // The apostrophe turns into a space, and the line break at the end is trimmed away.
  EXPECT_EQ(CleanNickname("O'Hara\n"), "O Hara");
  // A single character is too short for a nickname and gives an empty one; 30 characters are cut
  // to the first 20.
  EXPECT_EQ(CleanNickname("a"), "");
  EXPECT_EQ(CleanNickname(std::string(30, 'x')), std::string(20, 'x'));
}

}  // namespace
