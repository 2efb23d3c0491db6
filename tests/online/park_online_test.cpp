// The own park online: what it sends the server while the player plays, and when.
#include <gtest/gtest.h>

#include "hud/main_ui.h"
#include "map/zoo_map.h"
#include "objects/gp_object.h"
#include "online/announce_manager.h"
#include "online/notification_manager.h"
#include "online/online_game.h"
#include "online/online_services.h"
#include "online/ui/ui_announcement.h"
#include "shell/game.h"
#include "shell/game_state_controller.h"
#include "shell/player.h"
#include "shop/item_catalog.h"
#include "shop/shop_parts.h"
#include "sim/simulator.h"

namespace {

using online_test::OnlineGame;

// The one animal of these parks' package.
void WriteGoat(testing_support::FakePlatform& platform) {
  for (const char* set : {"notc/480/", "notc/1080/"}) {
    const std::string folder = std::string(set) + "animals/goat/";
    platform.WritePackageFile(folder + "logic.anl",
                              "CAnimalLogicRsc { uid animals_goat priceweak 300 size 1 }");
    platform.WritePackageFile(folder + "drawable.itx", "CDecoration { }");
    platform.WritePackageFile(folder + "shopitem.shi", "CShopItemRsc { name si_goat itemType animal }");
  }
  platform.WritePackageFile("catalog.dat",
                            R"({"animals": {"goat": {"files": [{"file": "logic", "type": "anl"},
      {"file": "drawable", "type": "itx"}, {"file": "shopitem", "type": "shi"}]}}})");
}

// The own park with Alice's identity, as a start after the entry screen has it.
struct ParkRun {
  explicit ParkRun(gameserver::World world = gameserver::World::Default())
      : online(std::move(world), CGame::kParkState, &WriteGoat) {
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

// An accepted loan's mail puts the borrowed animal in the inventory as it opens, and only then is
// the server told; a name the game does not know stores nothing.
TEST(ParkOnline, ABorrowedAnimalGoesToTheInventoryWhenItsMailOpens) {
  const struct {
    const char* udid;
    bool stored;
  } cases[] = {{"animals_goat", true}, {"animals_nosuchbeast", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.udid);
    ParkRun run;
    run.online.server.Arm(
        "getNotifications", 1,
        gameserver::Fault::Data(std::string(R"([{"id":"l1","type":"loan_response","fromName":"Bob",)") +
                                R"("data":{"data":"{\"accepted\":true,\"udid\":\")" + c.udid + R"(\"}"}}])"));
    CNotificationManager& mail = run.online.game.GetOnline()->GetNotifications();
    ASSERT_TRUE(run.online.Pump([&] { return mail.GetReady().size() == 1; }));
    EXPECT_EQ(run.Sent("ackNotification"), 0);
    CItemCatalog& catalog = run.online.game.GetShop()->GetCatalog();
    const uint32_t before = catalog.GetInventorySize();
    mail.ShowNotifications();
    CItemCatalog::SItemData* record = catalog.GetItemLock(c.udid);
    EXPECT_EQ(catalog.GetInventorySize(), before + (c.stored ? 1 : 0));
    if (c.stored) {
      ASSERT_TRUE(record && !record->m_Stored.empty());
      const CGpObject& animal = *record->m_Stored.back();
      EXPECT_EQ(animal.GetAcquisition(), uint32_t(CGpObject::ACQUIRED_INVENTORY));
      EXPECT_EQ(animal.GetLoanState(), uint32_t(CGpObject::LOAN_BORROWED));
    }
    ASSERT_TRUE(run.online.Pump([&] { return run.Sent("ackNotification") == 1; }));
    EXPECT_EQ(mail.GetCreditedText(), "l1");
    EXPECT_STREQ(run.online.game.GetOptions().m_CreditedMail.GetData(), "l1");
  }
}

// The server's rewards are asked for on arriving in the park and on every resume, each credited
// once.
TEST(ParkOnline, ServerRewardsAreAskedForInTheParkAndOnResume) {
  ParkRun run;
  CPlayer& player = *run.online.game.GetPlayer();
  const int64_t cash = player.GetCash(), ap = player.GetAP();
  ASSERT_TRUE(run.online.Pump(
      [&] { return run.Sent("ackReward") == 3 && !run.online.game.GetOnline()->GetServer().IsBusy(); }));
  EXPECT_EQ(run.Sent("getMyRewards"), 1);
  EXPECT_EQ(player.GetCash(), cash + 500);
  EXPECT_EQ(player.GetAP(), ap + 5);
  run.online.game.Resume();
  ASSERT_TRUE(run.online.Pump([&] { return run.Sent("getMyRewards") == 2 && run.Idle(); }));
  EXPECT_EQ(run.Sent("ackReward"), 3) << "nothing was left to acknowledge";
  EXPECT_EQ(player.GetCash(), cash + 500);
  for (const std::string& v : run.online.server.Violations()) ADD_FAILURE() << v;
}

// Arriving in the park through the loading screen, the first announcement's banner grows over the
// park once; a tap sends it away and the park starts.
TEST(ParkOnline, TheFirstAnnouncementShowsOnceOverThePark) {
  OnlineGame online(gameserver::World::Default(), "updateMenu", &WriteGoat);
  CPlayer& player = *online.game.GetPlayer();
  player.m_ServerId = "p-alice";
  player.m_ServerToken = online.server.GetPlayer("p-alice").token.c_str();
  online.game.GetOnline()->SetIdentity(player);
  // The loading screen, as after the entry screen: it fetches the announcements for the park.
  CGameStateController::Get()->Start("updateMenu");
  CMainUI* hud = online.game.GetHud();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(online.Pump([&] { return hud->IsAnnouncementVisible(); }))
      << "no banner over the park; in the park " << CGameStateController::Get()->IsCurrentState("map")
      << ", manager " << online.game.GetOnline()->GetAnnouncements().GetState() << ", requests "
      << online.server.Log().size() << ", sim " << online.game.GetZooMap()->GetParkSimulator().GetState();
  EXPECT_TRUE(CGameStateController::Get()->IsCurrentState(CGame::kParkState));
  CAnnounceManager& announcements = online.game.GetOnline()->GetAnnouncements();
  int shown = 0;
  for (const auto& a : announcements.GetAnnouncements())
    shown += a->GetState() != CAnnouncement::STATE_TO_SHOW;
  EXPECT_GE(shown, 1);
  EXPECT_EQ(online.game.GetZooMap()->GetParkSimulator().GetState(), CSimulator::STATE_STARTING)
      << "the park waits while the banner shows";
  ASSERT_NE(hud->GetAnnouncementPanel(), nullptr);
  Quorvane::CUIObject& banner = *hud->GetAnnouncementPanel();
  banner.GetOnRelease()(&banner, 0, 0);
  ASSERT_TRUE(online.Pump([&] { return !hud->IsAnnouncementVisible(); }));
  online.platform.Step(5);
  EXPECT_FALSE(hud->IsAnnouncementVisible()) << "only one banner shows on arrival";
}

}  // namespace
