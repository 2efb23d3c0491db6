// The social map as a game state on the fake engine, against the loopback server: its slots laid
// out once the friends arrive, the map dragged and gliding to its ends, and a second visit tap
// while the first is pending.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "base/system.h"
#include "online/online_rig.h"
#include "online/online_services.h"
#include "online/social_map_session.h"
#include "online/ui/social_map.h"
#include "quests/actor_dialog.h"
#include "shell/config/game_config.h"
#include "shell/game.h"
#include "shell/game_state_controller.h"
#include "ui/screen.h"
#include "ui/ui_object.h"

namespace {

using online_test::OnlineRig;

class SocialMapStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.SetServerUrl(rig.server.Url());
    rig.fake.AddImage("white.png", 4, 4, platform::PixelFormat::RGB888);
    game.Initialize(CGame::kEngineTestState);
    rig.fake.App().RunScene(game);
    game.GetOnline()->GetServer().SetIdentity("p-alice", rig.server.GetPlayer("p-alice").token);
    CGameStateController::Get()->Start(CSocialMap::kStateName);
    map = game.GetSocialMap();
    ASSERT_TRUE(WaitIdle()) << "the friends never arrived";
  }
  void TearDown() override { game.Shut(); }
  // Frames until the map's request is answered; the pause only lets the loopback trip happen.
  bool WaitIdle() {
    for (int i = 0; i < 2000; ++i) {
      rig.fake.Step(1);
      if (map->GetSession()->GetBusy() != CSocialMapSession::BUSY_REQUEST) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void Drag(float fromX, float toX, int steps) {
    rig.fake.Touch(platform::TouchPhase::Began, 0, fromX, 400);
    rig.fake.Step(1);
    for (int i = 1; i <= steps; ++i) {
      rig.fake.Touch(platform::TouchPhase::Moved, 0, fromX + (toX - fromX) * i / steps, 400);
      rig.fake.Step(1);
    }
    rig.fake.Touch(platform::TouchPhase::Ended, 0, toX, 400);
    rig.fake.Step(1);
  }

  OnlineRig rig;
  // Declared after rig, so it is destroyed first, while the fake platform and the server still
  // exist.
  CGame game;
  CSocialMap* map = nullptr;
};

// The friend-code panel's share button hands the code and the server's store link to the host;
// the advisor sits at its full height on a wide screen (lower only on 4:3).
TEST_F(SocialMapStateTest, TheFriendCodeIsSharedWithTheStoreLink) {
  game.GetPlayer()->m_FriendCode = "ALICE1";
  Quorvane::CUIObject* share = map->GetRoot()->FindChild("friendcode")->FindChild("sharebtn");
  ASSERT_NE(share, nullptr);
  rig.fake.Step(1);
  share->GetOnRelease()(share, share->GetX() + share->GetWidth() / 2, share->GetY() + share->GetHeight() / 2);
  const std::string url = rig.server.Url();  // http://127.0.0.1:PORT/service/json
  EXPECT_EQ(map->StoreRedirectLink(),
            url.substr(0, url.find('/', 7)) + "/index/store-redirect/id/" + game.GetConfig().m_GameAppId);
  EXPECT_TRUE(rig.fake.UI().Logged("share")) << "the share sheet was not asked for";
  EXPECT_TRUE(rig.fake.UI().Logged(map->StoreRedirectLink()));
  ASSERT_EQ(CScreen::s_ScreenAR, 0);
  EXPECT_FLOAT_EQ(map->GetAdvisor()->GetDisplayParams().front().m_SizeY, 0.35416666f);
}

TEST_F(SocialMapStateTest, TheSlotsAreLaidOutWithTheFriendsBetweenThePlayerAndTheAddFriendSlot) {
  ASSERT_TRUE(CGameStateController::Get()->IsCurrentState(CSocialMap::kStateName));
  const auto& friends = map->GetSession()->GetFriends();
  // The player's own slot, two friends, the add-friend slot and the random slot.
  ASSERT_EQ(friends.size(), 5u);
  for (const SFriendEntry& f : friends) EXPECT_NE(map->FindEntryNode(f.id), nullptr) << f.id;
  EXPECT_NE(map->FindEntryNode("p-bob")->FindChild("visit_btn"), nullptr);
  EXPECT_NE(map->FindEntryNode("p-bob")->FindChild("gift_btn"), nullptr);
  EXPECT_EQ(map->FindEntryNode(CSocialMapSession::kUserSlot)->FindChild("visit_btn"), nullptr)
      << "the player's own park is not visited from the map";
  // Five slots on a 1280-pixel screen: one screen's width, less half of it.
  EXPECT_EQ(map->GetMaxScroll(), 1280 - 640);
  // The slots zigzag rightwards, 140 reference pixels apart.
  rig.fake.Step(1);
  const int x0 = map->FindEntryNode(friends[0].id)->GetX();
  const int x1 = map->FindEntryNode(friends[1].id)->GetX();
  EXPECT_GT(x1, x0);
  EXPECT_NE(map->FindEntryNode(friends[0].id)->GetY(), map->FindEntryNode(friends[1].id)->GetY());
}

TEST_F(SocialMapStateTest, ADraggedMapGlidesOnAndStopsAtItsEnds) {
  Drag(900, 700, 4);
  const int32_t lifted = map->GetScroll();
  // A drag of 200 pixels to the left scrolls by at least as much; the bound is not exact, so
  // movement added by the glide is allowed.
  EXPECT_GE(lifted, 200) << "the map follows the finger";
  rig.fake.Step(5);
  EXPECT_GT(map->GetScroll(), lifted) << "the map glides on after the finger lifts";
  rig.fake.Step(120);
  const int32_t rest = map->GetScroll();
  rig.fake.Step(10);
  EXPECT_EQ(map->GetScroll(), rest) << "the glide stops";
  // 950 pixels to the right is more than the whole scroll range of 640, so the left end is reached
  // from any position.
  Drag(300, 1250, 2);
  rig.fake.Step(120);
  EXPECT_EQ(map->GetScroll(), 0) << "dragged past the beach, the map stops at its left end";
  // Four drags of 1200 pixels to the left, again well past the range of 640.
  for (int i = 0; i < 4; ++i) Drag(1250, 50, 2);
  rig.fake.Step(120);
  EXPECT_EQ(map->GetScroll(), map->GetMaxScroll()) << "and at its right end";
}

TEST_F(SocialMapStateTest, ASecondVisitWhileTheFirstIsPendingIsIgnored) {
  // The log already holds the requests made in SetUp, so counting starts after them.
  const size_t before = rig.server.Log().size();
  // No frame runs between the three calls, so the first request is still pending when the other
  // two come.
  map->OnVisitFriend("p-bob");
  map->OnVisitFriend("p-carol");
  map->OnVisitRandom();
  ASSERT_TRUE(WaitIdle());
  size_t visits = 0;
  const auto log = rig.server.Log();
  for (size_t i = before; i < log.size(); ++i)
    visits += log[i].method == "getFriendGame" || log[i].method == "getRandomGame";
  EXPECT_EQ(visits, 1u);
}

}  // namespace
