// The social map's conversation with the loopback server: friends listed, added by code, their
// parks decoded for a read-only visit, gifts sent, and every failure ending offline.
#include <gtest/gtest.h>

#include "base/save.h"
#include "online/fixture_saves.h"
#include "online/online_rig.h"
#include "online/social_map_hooks.h"
#include "online/social_map_session.h"
#include "shell/player.h"

namespace {

using gameserver::Fault;
using gameserver::Json;
using online_test::OnlineRig;

// Stands in for the game behind the session. Callbacks are appended in arrival order, so a test
// compares whole vectors and thereby also proves that nothing extra was reported. Advisor entries
// read "actor:textId", for example "1:social_network_error".
struct RecordingSocialHost : ISocialMapHost {
  void ShowAdvisor(int actor, const std::string& textId) override {
    advisor.push_back(std::to_string(actor) + ":" + textId);
  }
  void OnFriendsChanged() override { ++changes; }
  bool UnlockFriendItems() override {
    ++unlocks;
    return true;
  }
  void ShowBonus(int kind) override { bonuses.push_back(kind); }
  bool VisitPark(Quorvane::CSave& save, const std::string& ownerId, bool isFriend) override {
    // The visit is recorded before parksRead is consulted, so a park that the host refuses still
    // counts as one that reached it.
    visits.push_back(ownerId + (isFriend ? " friend" : " stranger"));
    CPlayer owner;
    owner.Deserialize(&save);
    ownerNick = owner.m_Nickname.GetData();
    return parksRead;
  }
  void AddExpense(int32_t amount) override {
    // Booking also lowers cash, so GetCash answers with the reduced balance afterwards, as the
    // gift tests need.
    expenses.push_back(amount);
    cash -= amount;
  }
  int64_t GetCash() override { return cash; }
  int64_t cash = 10000;
  std::vector<std::string> advisor, visits;
  std::vector<int> bonuses;
  std::vector<int32_t> expenses;
  std::string ownerNick;
  bool parksRead = true;  // false: the park state finds the park unreadable
  int changes = 0, unlocks = 0;
};

// Gives three players a park with a saved score: 120 for p-bob, whose id has 'b' at index 2, and
// 300 for the other two. Extra friends get no park.
gameserver::World WorldWithParks(int extraFriends = 0) {
  gameserver::World w = gameserver::World::Default();
  for (const char* id : {"p-bob", "p-carol", "p-dave"}) {
    gameserver::SavedGame save;
    save.rawData = online_test::MakeParkBase64(id);
    save.meta = Json{{"score", id[2] == 'b' ? 120 : 300}};
    w.Find(id)->save = save;
  }
  // The friendship is entered on both sides, in the new player's list and in p-alice's. A
  // single-digit i keeps the code at six characters, like the other codes used here: 3 gives
  // "FRND03".
  for (int i = 1; i <= extraFriends; ++i) {
    gameserver::Player f;
    f.id = "f" + std::to_string(i);
    f.token = "tf";
    f.name = "Friend" + std::to_string(i);
    f.friendCode = "FRND0" + std::to_string(i);
    f.friends = {"p-alice"};
    w.players.push_back(f);
    // p-alice is looked up again after the push_back, so no pointer into players is held while it
    // grows.
    w.Find("p-alice")->friends.push_back(f.id);
  }
  return w;
}

// Logs in before a test body runs, so Start can be called at once. The session is built on the
// client that OnlineRig owns, which therefore has to stay in place for as long as the rig lives.
struct SocialRig : OnlineRig {
  explicit SocialRig(gameserver::World world = WorldWithParks()) : OnlineRig(std::move(world)) { LogIn(); }
  // Waits for the session and the client together, since either may still be working when the
  // other is done. BUSY_OFFLINE counts as settled too, which lets the failure tests use the same
  // wait.
  bool Settle() {
    return PumpUntil(
        [this] { return session.GetBusy() != CSocialMapSession::BUSY_REQUEST && !client->IsBusy(); });
  }
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const auto& f : session.GetFriends()) ids.push_back(f.id);
    return ids;
  }
  // Has to be declared before session: members are built in this order and destroyed in reverse,
  // so the host outlives the session that holds its address.
  RecordingSocialHost host;
  CSocialMapSession session{*client, &host};
};

TEST(OnlineSocial, FriendsAreListedAfterThePlayersOwnParkLastReceivedFirst) {
  SocialRig rig;
  rig.session.Start();
  ASSERT_TRUE(rig.Settle());
  // The dummy entries take up list positions as well, so index 2 below is p-bob and not the third
  // friend.
  EXPECT_EQ(rig.Ids(),
            (std::vector<std::string>{"dummy_user", "p-carol", "p-bob", "dummy_addfriend", "dummy_random"}));
  EXPECT_EQ(rig.session.GetFriends()[2].score, 120);
  EXPECT_EQ(rig.host.unlocks, 0) << "two friends unlock nothing";
  rig.ExpectNoViolations();
}

TEST(OnlineSocial, FiveFriendsUnlockTheFriendItemsAndFourDoNot) {
  // The default world gives the player two friends, so extras of 2 and 3 make four and five, the
  // two sides of the threshold.
  for (int extra : {2, 3}) {
    SCOPED_TRACE(extra + 2);
    SocialRig rig(WorldWithParks(extra));
    rig.session.Start();
    ASSERT_TRUE(rig.Settle());
    EXPECT_EQ(rig.host.unlocks, extra + 2 >= 5 ? 1 : 0);
    if (extra + 2 >= 5) {
      EXPECT_EQ(rig.host.advisor, (std::vector<std::string>{"0:social_addfriends_reward"}));
      EXPECT_EQ(rig.host.bonuses, (std::vector<int>{5}));
    }
  }
}

TEST(OnlineSocial, MaximumScrollFollowsTheSlots) {
  SocialRig rig;
  // Start is not called, so no list from the server adds to the slots counted here.
  rig.session.ClearFriends();
  EXPECT_EQ(rig.session.GetMaxScroll(800), 80);
  for (int i = 0; i < 7; ++i) rig.session.AddFriend("f" + std::to_string(i), "F", 0);
  // Seven friends raise the limit from 80 to 1200, which is 1120 in all or 160 for each.
  EXPECT_EQ(rig.session.GetMaxScroll(800), 1200);
}

TEST(OnlineSocial, AddingAFriendByCodeRefreshesOrExplains) {
  const struct {
    const char* code;
    std::vector<std::string> advisor;
    bool added;
  } cases[] = {
      {"DAVE44", {}, true},
      {"BOB222", {"1:social_already_friends"}, false},
      {"ZZZZ99", {"1:social_invalid_friend_code"}, false},
      {"bad code!'\"", {"1:social_invalid_friend_code"}, false},
      {"ALICE1", {"1:social_friend_himself"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // A fresh rig for each case keeps advice and friends from one code out of the next.
    SocialRig rig;
    rig.session.Start();
    ASSERT_TRUE(rig.Settle());
    rig.session.AddFriendByCode(c.code);
    ASSERT_TRUE(rig.Settle());
    EXPECT_EQ(rig.host.advisor, c.advisor);
    // Only DAVE44 may turn p-dave into a friend. The Settle before this line must therefore cover
    // the reloaded list as well as the answer to the code.
    EXPECT_EQ(rig.session.IsFriend("p-dave"), c.added);
    EXPECT_EQ(rig.session.GetBusy(), CSocialMapSession::BUSY_IDLE) << "the map keeps running";
    rig.ExpectNoViolations();
  }
}

TEST(OnlineSocial, AFriendsParkIsDecodedWithItsOwnerAndARandomParkIsAStrangers) {
  SocialRig rig;
  rig.session.Start();
  ASSERT_TRUE(rig.Settle());
  rig.session.VisitFriend("p-bob");
  // Sent without settling first, so the request for p-bob is still open. The call must be dropped,
  // not queued: p-carol is missing from the visits and getFriendGame is counted once.
  rig.session.VisitFriend("p-carol");  // ignored: a request is pending
  ASSERT_TRUE(rig.Settle());
  rig.session.VisitRandom();
  ASSERT_TRUE(rig.Settle());
  EXPECT_EQ(rig.host.visits, (std::vector<std::string>{"p-bob friend", "p-dave stranger"}));
  // Each visit overwrites ownerNick, so this is the nickname decoded from the second park, the
  // stranger's.
  EXPECT_EQ(rig.host.ownerNick, "Owner");
  EXPECT_EQ(rig.server.GetCounters().perMethod["getFriendGame"], 1);
  rig.ExpectNoViolations();
}

TEST(OnlineSocial, UnreadableParksAreRefusedAndEmptyOnesIgnored) {
  // The flag separates a damaged park, which is reported, from an absent one, which is passed over
  // silently; a rawData of the wrong type counts as absent. Decoding has to be strict: "QUJD=" has
  // five characters, and a line break between two valid groups is refused too. The truncated case
  // keeps 40 characters, a multiple of four, so its length alone does not give it away.
  const struct {
    const char* name;
    std::string data;
    bool error;
  } cases[] = {
      {"version 4", "{\"rawData\":\"" + online_test::MakeParkBase64("p-bob", {.version = 4}) + "\"}", true},
      {"no park", "{\"rawData\":\"" + online_test::MakeParkBase64("p-bob", {.withPark = false}) + "\"}",
       true},
      {"not base64", R"({"rawData":"@@@@"})", true},
      {"length not a multiple of four", R"({"rawData":"QUJD="})", true},
      {"line breaks", R"({"rawData":"QUJD\nREVG"})", true},
      {"truncated", "{\"rawData\":\"" + online_test::MakeParkBase64("p-bob").substr(0, 40) + "\"}", true},
      {"empty", R"({"rawData":""})", false},
      {"null data", "null", false},
      {"number", R"({"rawData":12})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SocialRig rig;
    rig.session.Start();
    ASSERT_TRUE(rig.Settle());
    // Armed once the friend list has loaded, so that only the visit meets the altered answer.
    rig.server.Arm("getFriendGame", 1, Fault::Data(c.data));
    rig.session.VisitFriend("p-bob");
    ASSERT_TRUE(rig.Settle());
    // Holds for each case: bad data must be stopped before the host is asked to show anything.
    EXPECT_TRUE(rig.host.visits.empty());
    EXPECT_EQ(rig.host.advisor,
              c.error ? std::vector<std::string>{"1:social_network_error"} : std::vector<std::string>{});
  }
}

// A park that decodes but whose grid or simulator the park state refuses is not shown either.
TEST(OnlineSocial, AParkTheParkStateRefusesIsAnError) {
  SocialRig rig;
  // Here the data decodes and VisitPark is called, but its false result must lead to the same
  // advice as undecodable data.
  rig.host.parksRead = false;
  rig.session.Start();
  ASSERT_TRUE(rig.Settle());
  rig.session.VisitFriend("p-bob");
  ASSERT_TRUE(rig.Settle());
  EXPECT_EQ(rig.host.advisor, std::vector<std::string>{"1:social_network_error"});
  rig.ExpectNoViolations();
}

TEST(OnlineSocial, AGiftIsBookedAndReachesTheFriend) {
  SocialRig rig;
  rig.session.Start();
  ASSERT_TRUE(rig.Settle());
  rig.session.SendCash("p-bob", 2000);
  ASSERT_TRUE(rig.Settle());
  EXPECT_EQ(rig.host.expenses, (std::vector<int32_t>{2000}));
  // GetPlayer's result is kept as a local copy, so it is taken only after Settle, when the gift
  // has reached the server.
  const gameserver::Player bob = rig.server.GetPlayer("p-bob");
  ASSERT_EQ(bob.notifications.size(), 1u);
  EXPECT_EQ(bob.notifications[0].type, "gift_cash");
  EXPECT_EQ(bob.notifications[0].payload["amount"], 2000);
  rig.ExpectNoViolations();
}

// A gift above the player's cash never leaves; one the player could afford when sending is booked
// when the server has it, but never beyond the cash left by then.
TEST(OnlineSocial, NoGiftAboveTheCashIsSentOrBooked) {
  SocialRig rig;
  rig.host.cash = 500;
  rig.session.Start();
  ASSERT_TRUE(rig.Settle());
  // With 500 in cash a gift of 5000 is turned down on the spot. The session stays idle and the
  // server counts no sendCash.
  EXPECT_FALSE(rig.session.SendCash("p-bob", 5000));
  EXPECT_EQ(rig.session.GetBusy(), CSocialMapSession::BUSY_IDLE);
  ASSERT_TRUE(rig.Settle());
  EXPECT_EQ(rig.server.GetCounters().perMethod["sendCash"], 0);
  EXPECT_TRUE(rig.server.GetPlayer("p-bob").notifications.empty());
  EXPECT_EQ(rig.host.cash, 500);

  rig.host.cash = 2000;
  // The slow answer leaves time to change the cash between sending and booking.
  rig.server.Arm("sendCash", 1, Fault::Drip(5, "null"));
  // A gift equal to the whole cash is allowed; only a larger one is refused.
  ASSERT_TRUE(rig.session.SendCash("p-bob", 2000));
  rig.host.cash = 300;  // spent in the park while the answer travels
  ASSERT_TRUE(rig.Settle());
  // The booking is capped at what is left: of the 2000 sent, 300 is booked, and the cash ends at 0
  // rather than at -1700.
  EXPECT_EQ(rig.host.expenses, (std::vector<int32_t>{300}));
  EXPECT_EQ(rig.host.cash, 0);
}

TEST(OnlineSocial, FailuresEndTheMapOfflineWithoutBookingAnything) {
  SocialRig rig;
  rig.server.Arm("getFriends", 1, Fault::Http(502));
  rig.session.Start();
  ASSERT_TRUE(rig.Settle());
  EXPECT_EQ(rig.session.GetBusy(), CSocialMapSession::BUSY_OFFLINE);
  EXPECT_EQ(rig.host.advisor, (std::vector<std::string>{"1:social_network_error"}));

  // The second rig loads its list normally, so the failure falls on the gift alone.
  SocialRig gift;
  gift.session.Start();
  ASSERT_TRUE(gift.Settle());
  gift.server.Arm("sendCash", 1, Fault::Stall());
  // The host starts with 10000, so 5000 is affordable and the empty expenses below come from the
  // lost answer, not from a refusal.
  gift.session.SendCash("p-bob", 5000);
  ASSERT_TRUE(gift.Settle());
  EXPECT_TRUE(gift.host.expenses.empty());
  EXPECT_EQ(gift.session.GetBusy(), CSocialMapSession::BUSY_OFFLINE);
}

TEST(OnlineSocial, AnAnswerArrivingAfterTheMapClosedChangesNothing) {
  SocialRig rig;
  rig.server.Arm("getFriends", 1, Fault::Drip(5, R"([{"id":"p-zed","name":"Zed","score":1}])"));
  rig.session.Start();
  // One frame lets the request get going before the map closes.
  rig.Frame();
  rig.session.End();
  ASSERT_TRUE(rig.PumpIdle());
  // Proves that the request did reach the server. Without this the last check would also pass if
  // nothing had been sent.
  ASSERT_EQ(rig.server.Log().size(), 1u);
  EXPECT_FALSE(rig.session.IsFriend("p-zed"));
}

TEST(OnlineSocial, OddFriendEntriesAreSkippedOrCleaned) {
  SocialRig rig;
  // Entries that are not objects or lack an id are dropped, and so is the second p-bob. A numeric
  // id becomes the text "7", and "12abc" counts as 12 from its leading digits.
  rig.server.Arm(
      "getFriends", 1,
      Fault::Data(
          R"([1,"x",{"name":"NoId"},{"id":"p-bob","name":"Bob","score":"12abc"},{"id":"p-bob","name":"Again"},)"
          R"({"id":7,"name":"Numeric","score":-5},{"id":"p-tag","name":"{cash}"}])"));
  rig.session.Start();
  ASSERT_TRUE(rig.Settle());
  // Bob, 7 and p-tag survive in that order and are listed in reverse, which puts 7 at index 2 and
  // p-bob at index 3.
  EXPECT_EQ(rig.Ids(), (std::vector<std::string>{"dummy_user", "p-tag", "7", "p-bob", "dummy_addfriend",
                                                 "dummy_random"}));
  EXPECT_EQ(rig.session.GetFriends()[2].score, 0) << "a negative score shows as 0";
  EXPECT_EQ(rig.session.GetFriends()[3].score, 12);
}

}  // namespace
