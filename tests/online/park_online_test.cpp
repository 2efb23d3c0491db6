// The own park online: what it sends the server while the player plays, and when.
#include <gtest/gtest.h>

#include "online/online_game.h"
#include "online/online_services.h"
#include "shell/game.h"
#include "shell/game_state_controller.h"
#include "shell/player.h"

namespace {

using online_test::OnlineGame;

// The own park with Alice's identity, as a start after the entry screen has it.
struct ParkRun {
  explicit ParkRun(gameserver::World world = gameserver::World::Default())
      : online(std::move(world), CGame::kParkState) {
    CPlayer& player = *online.game.GetPlayer();
    player.m_ServerId = "p-alice";
    player.m_ServerToken = online.server.GetPlayer("p-alice").token.c_str();
    online.game.GetOnline()->SetIdentity(player);
  }
  int Sent(const char* method) { return online.server.GetCounters().perMethod[method]; }
  bool Idle() {
    return online.Pump([this] { return !online.game.GetOnline()->GetServer().IsBusy(); });
  }
  OnlineGame online;
};

TEST(ParkOnline, TheCloudCopyGoesUpAtMostEvery181Seconds) {
  ParkRun run;
  ASSERT_TRUE(CGameStateController::Get()->IsCurrentState(CGame::kParkState));
  run.online.platform.AdvanceWall(181);
  run.online.game.AutoSave(true);
  ASSERT_TRUE(run.Idle());
  EXPECT_EQ(run.Sent("saveGame"), 1);
  // Leaving the park (which saves it with its copy) soon after: the copy waits.
  run.online.platform.AdvanceWall(100);
  run.online.game.AutoSave(true);
  ASSERT_TRUE(run.Idle());
  EXPECT_EQ(run.Sent("saveGame"), 1);
  run.online.platform.AdvanceWall(81);
  run.online.game.AutoSave(true);
  ASSERT_TRUE(run.Idle());
  EXPECT_EQ(run.Sent("saveGame"), 2);
}

}  // namespace
