// The game server a player opts in to: which addresses are taken, and how the choice is kept in
// the options until the player leaves it.
#include "online/server_address.h"

#include <gtest/gtest.h>

#include "base/save.h"
#include "online/connection_manager.h"
#include "online/online_game.h"
#include "online/online_services.h"
#include "shell/game.h"
#include "support/fake_platform.h"

namespace {

TEST(ServerAddress, OnlyHttpsOrPlainHttpToThisMachineIsTaken) {
  const struct {
    const char* url;
    const char* endpoint;  // null: refused
  } cases[] = {
      {"https://play.example.org", "https://play.example.org/service/json"},
      {"HTTPS://Play.Example.org:8443/", "https://play.example.org:8443/service/json"},
      {"https://play.example.org/api/v2/json", "https://play.example.org/api/v2/json"},
      {"http://127.0.0.1:4567", "http://127.0.0.1:4567/service/json"},
      {"http://localhost:80/service/json", "http://localhost:80/service/json"},
      {"http://[::1]:9000", "http://[::1]:9000/service/json"},
      {"http://play.example.org", nullptr},  // the token would travel in the clear
      {"http://127.0.0.1.example.org", nullptr},
      {"http://10.0.0.2:80", nullptr},
      {"ftp://play.example.org", nullptr},
      {"play.example.org", nullptr},
      {"https://", nullptr},
      {"https://user:pw@play.example.org", nullptr},
      {"https://127.0.0.1@evil.example", nullptr},
      {"https://play.example.org:0", nullptr},
      {"https://play.example.org:99999", nullptr},
      {"https://play.example.org/?x=1", nullptr},
      {"https://play example.org", nullptr},
      {"https://play.example.org/\n", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    std::string why;
    const std::optional<SServerAddress> address = ParseServerAddress(c.url, &why);
    ASSERT_EQ(address.has_value(), c.endpoint != nullptr) << why;
    if (address) {
      EXPECT_EQ(address->endpoint, c.endpoint);
      EXPECT_EQ(address->webHost.back(), '/');
    } else {
      EXPECT_FALSE(why.empty());
    }
  }
}

// Given once, the server is kept in the options: the next start plays online without being told,
// until the options panel's switch leaves it. An address edited into the save is not used.
TEST(ServerAddress, TheChosenServerIsKeptUntilThePlayerLeavesIt) {
  testing_support::FakePlatform platform;
  const auto start = [&](const std::string& url) {
    auto game = std::make_unique<CGame>();
    game->SetServerUrl(url);
    game->Initialize(CGame::kEngineTestState);
    return game;
  };
  {
    auto offline = start("");  // a save whose options name no server yet
    ASSERT_TRUE(offline->SaveProfile());
    offline->Shut();
  }
  {
    auto game = start("http://127.0.0.1:9/service/json");
    EXPECT_EQ(game->GetConfig().m_Online, 1);
    EXPECT_STREQ(game->GetOptions().m_Server.GetData(), "http://127.0.0.1:9/service/json")
        << "the saved options took the server back";
    ASSERT_TRUE(game->SaveProfile());
    game->Shut();
  }
  {
    auto game = start("");
    EXPECT_EQ(game->GetConfig().m_Online, 1) << "the kept server was not used";
    EXPECT_EQ(game->GetOnline()->GetSettings().endpoint, "http://127.0.0.1:9/service/json");
    game->LeaveServer();
    EXPECT_EQ(game->GetConfig().m_Online, 0);
    EXPECT_FALSE(CConnectionManager::ServerConnectionAvailable());
    game->Shut();
  }
  {
    auto game = start("");
    EXPECT_EQ(game->GetConfig().m_Online, 0) << "leaving the server did not last";
    game->GetOptions().m_Server = "http://evil.example.org";
    ASSERT_TRUE(game->SaveProfile());
    game->Shut();
  }
  auto game = start("");
  EXPECT_EQ(game->GetConfig().m_Online, 0);
  game->Shut();
  EXPECT_TRUE(platform.Http().Requests().empty());
}

}  // namespace
