// Notifications against the loopback server: gifts credited once when opened and acknowledged only
// then, loan requests handed to the park and answered, loan answers stored, and bad payloads
// crediting nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "online/notification_hooks.h"
#include "online/notification_manager.h"
#include "online/notification_payload.h"
#include "online/online_rig.h"

namespace {

using gameserver::Fault;
using gameserver::Json;
using online_test::OnlineRig;

// Stands in for the game and records what the manager asks of it, so tests can check the credits,
// the mails and the saving separately.
struct RecordingHost : INotificationHost {
  void CreditGift(int32_t amount) override { gifts.push_back(amount); }
  void StoreBorrowed(const std::string& udid, const std::string& folder, CJSONObject*) override {
    stored.push_back(folder + ":" + udid);
  }
  // A fixed length, which must come back in the mail of an accepted loan.
  int32_t GetLoanLength() override { return 3; }
  void AddMailEntry() override { ++entries; }
  // Sets the count to zero instead of lowering it, since a single removal clears the entry for all
  // the mails.
  void RemoveMailEntry() override { entries = 0; }
  void ShowMail(const SMail& mail) override { mails.push_back(mail); }
  // The hook runs inside the call, so a test can look at the server at the very moment of saving.
  // The returned flag decides whether the manager may treat the credit as saved.
  bool KeepCredited(const std::string& ids) override {
    kept.push_back(ids);
    if (onKeep) onKeep();
    return canSave;
  }
  std::vector<std::string> kept;
  std::function<void()> onKeep;
  bool canSave = true;
  std::vector<int32_t> gifts;
  std::vector<std::string> stored;
  std::vector<SMail> mails;
  int entries = 0;
};

// Joins a logged-in client, a recording host and a manager that is updated on every frame. Tests
// that bring their own manager must point the frame hook at it, and clear the hook before that
// manager is destroyed.
struct NotificationRig : OnlineRig {
  explicit NotificationRig(gameserver::World world = gameserver::World::Default())
      : OnlineRig(std::move(world)) {
    LogIn();
    each = [this] { manager.Update(1.f / 60); };
  }
  // A poll now, and its answer taken in.
  bool Poll() {
    // With the timer at zero the next update polls at once instead of waiting out the interval.
    manager.m_PollTimer = 0;
    Frame();
    return Settle();
  }
  // Every mail opened and closed, and their acknowledgements answered.
  bool OpenAll() {
    // Showing opens the first mail and each closing leads on to the next, until the state is no
    // longer showing. The acknowledgements follow after that.
    manager.ShowNotifications();
    while (manager.GetState() == CNotificationManager::STATE_SHOWING) manager.OnMailClosed();
    return Settle();
  }
  // Idle alone is not enough, because just after the last mail closes the ids may still wait with
  // nothing sent. So either the list is empty or at least one acknowledgement has reached the
  // server. That counter runs for the whole life of the rig, so a test that expects a second round
  // must wait for the number itself.
  bool Settle() {
    return PumpUntil([this] {
      return manager.GetState() == CNotificationManager::STATE_IDLE && !client->IsBusy() &&
             (manager.GetUnacknowledged().empty() || server.GetCounters().perMethod["ackNotification"] > 0);
    });
  }
  int Acks() { return server.GetCounters().perMethod["ackNotification"]; }
  RecordingHost host;
  // Declared after the host, so it is destroyed first and its pointer to the host stays valid for
  // its whole life.
  CNotificationManager manager{*client, &host};
};

TEST(OnlineNotifications, GiftInfoAndLoanAnswerAreCreditedOnceWhenOpened) {
  NotificationRig rig;
  ASSERT_TRUE(rig.Poll());
  // The default world holds three notifications for this player: a cash gift, an info and a loan
  // answer.
  EXPECT_EQ(rig.manager.GetReady().size(), 3u);
  EXPECT_EQ(rig.host.entries, 3);
  EXPECT_TRUE(rig.host.gifts.empty()) << "nothing is credited before the mail is opened";
  EXPECT_EQ(rig.Acks(), 0) << "nothing is acknowledged before it is credited";
  ASSERT_TRUE(rig.OpenAll());
  EXPECT_EQ(rig.host.gifts, (std::vector<int32_t>{2000}));
  EXPECT_EQ(rig.host.stored, (std::vector<std::string>{"animals:animals_cat01"}));
  ASSERT_EQ(rig.host.mails.size(), 3u);
  EXPECT_EQ(rig.host.mails[0].messageKey, "notification_mail_message_cash_gift");
  EXPECT_EQ(rig.host.mails[0].sender, "Bob");
  EXPECT_EQ(rig.host.mails[1].objectText, "News");
  EXPECT_EQ(rig.host.mails[1].message, "Welcome back!");
  EXPECT_EQ(rig.host.mails[2].messageKey, "notification_mail_loan_response_ok");
  EXPECT_EQ(rig.host.mails[2].loanLength, 3);
  EXPECT_EQ(rig.host.entries, 0) << "closing the last mail removes the mail entry";

  EXPECT_EQ(rig.Acks(), 3);
  EXPECT_TRUE(rig.manager.GetUnacknowledged().empty());

  // The server holds them acknowledged: the next poll brings nothing again.
  ASSERT_TRUE(rig.Poll());
  EXPECT_TRUE(rig.manager.GetReady().empty());
  // Still the one gift from before, so the second poll has not credited it again.
  EXPECT_EQ(rig.host.gifts.size(), 1u);
  rig.ExpectNoViolations();
}

TEST(OnlineNotifications, ARepeatedUnopenedNotificationIsKeptOnce) {
  NotificationRig rig;
  const std::string list = R"([{"id":"x1","type":"info","fromName":"A","message":"m","data":{}}])";
  // Armed for two answers, so both polls bring the same id.
  rig.server.Arm("getNotifications", 2, Fault::Data(list));
  ASSERT_TRUE(rig.Poll());
  ASSERT_TRUE(rig.Poll());
  EXPECT_EQ(rig.manager.GetReady().size(), 1u);
  // The repeat must not announce itself to the host either, or the entry would be counted twice.
  EXPECT_EQ(rig.host.entries, 1);
}

// A server that refuses every acknowledgement is asked again after the next poll, not every frame,
// and nothing is credited again meanwhile.
TEST(OnlineNotifications, ARefusedAcknowledgementWaitsForTheNextPoll) {
  NotificationRig rig;
  rig.server.Arm("ackNotification", 1000, Fault::Error(40));
  ASSERT_TRUE(rig.Poll());
  ASSERT_TRUE(rig.OpenAll());
  // Two hundred frames with a short sleep give the server time to see any repeats. Trying again on
  // each frame would push the count far above three.
  for (int i = 0; i < 200; ++i) {
    rig.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(rig.Acks(), 3) << "three notifications, one try each";
  EXPECT_EQ(rig.manager.GetUnacknowledged().size(), 3u) << "nothing is lost";
  ASSERT_TRUE(rig.Poll());
  // Three refused tries before this poll and three after it make six.
  ASSERT_TRUE(rig.PumpUntil([&] { return rig.Acks() == 6 && !rig.client->IsBusy(); }));
  EXPECT_EQ(rig.host.gifts.size(), 1u);
}

// Quitting before the mail is opened loses nothing: the server was not told, and sends it again.
TEST(OnlineNotifications, AMailIsAcknowledgedOnlyOnceCreditedAndSaved) {
  NotificationRig rig;
  {
    // A manager that is destroyed with its mails unopened plays the part of the quitting game.
    CNotificationManager quitting(*rig.client, &rig.host);
    rig.each = [&] { quitting.Update(1.f / 60); };
    quitting.m_PollTimer = 0;
    ASSERT_TRUE(rig.PumpUntil([&] { return quitting.GetReady().size() == 3 && !rig.client->IsBusy(); }));
    // The hook refers to the manager in this scope and must be cleared before it is gone.
    rig.each = nullptr;
  }
  EXPECT_EQ(rig.Acks(), 0);
  EXPECT_TRUE(rig.host.gifts.empty());
  // Back to the rig's own manager, which saw nothing of the first poll and depends on the server
  // sending all three again.
  rig.each = [&] { rig.manager.Update(1.f / 60); };
  // -1 means not yet recorded. Only the first saving counts, because later ones may come after
  // acknowledgements have gone out.
  int acksWhenKept = -1;
  rig.host.onKeep = [&] {
    if (acksWhenKept < 0) acksWhenKept = rig.Acks();
  };
  ASSERT_TRUE(rig.Poll());
  ASSERT_TRUE(rig.OpenAll());
  EXPECT_EQ(rig.host.gifts, (std::vector<int32_t>{2000}));
  EXPECT_EQ(acksWhenKept, 0) << "the credit was saved before the server heard of it";
  ASSERT_FALSE(rig.host.kept.empty());
  // Each saving hands over the complete list of credited ids, separated by spaces, so the last one
  // holds all three.
  EXPECT_EQ(rig.host.kept.back(), "n1 n2 n3");
  EXPECT_EQ(rig.Acks(), 3);
}

// A gift the server sends again after it was credited (its acknowledgement lost, in this run or
// before a restart) is acknowledged again and never credited twice. A mail whose credit could not
// be saved is not acknowledged until it comes back.
TEST(OnlineNotifications, ACreditedGiftSentAgainIsNeverCreditedTwice) {
  // The payload is a string that itself contains JSON, which is why its inner quotes are escaped.
  const std::string gift =
      R"([{"id":"g1","type":"gift_cash","fromName":"Bob","data":{"data":"{\"amount\":1000}"}}])";
  const struct {
    const char* name;
    bool restart;
    bool canSave;
  } cases[] = {
      {"same run", false, true},
      {"after a restart", true, true},
      {"the save failed", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NotificationRig rig;
    rig.host.canSave = c.canSave;
    rig.server.Arm("getNotifications", 2, Fault::Data(gift));
    // One failed answer makes the first acknowledgement count as lost, though the server has seen
    // the request.
    rig.server.Arm("ackNotification", 1, Fault::Http(502));
    ASSERT_TRUE(rig.Poll());
    ASSERT_TRUE(rig.OpenAll());
    // With the credit saved, one acknowledgement was tried. When saving failed, none may have been
    // sent, although the gift was credited in memory.
    EXPECT_EQ(rig.Acks(), c.canSave ? 1 : 0);
    CNotificationManager restarted(*rig.client, &rig.host);
    CNotificationManager& next = c.restart ? restarted : rig.manager;
    if (c.restart) {
      // The last text the host was given to keep stands for what a restarted game reads from its
      // save.
      restarted.LoadCredited(rig.host.kept.back());
      rig.each = [&] { restarted.Update(1.f / 60); };
    }
    next.m_PollTimer = 0;
    // After a successful save the lost try and its repeat make two. After a failed save the first
    // acknowledgement goes out only now, which makes one.
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Acks() == (c.canSave ? 2 : 1) && !rig.client->IsBusy(); }));
    // Had the gift been taken in again, showing would open it and credit a second 1000.
    next.ShowNotifications();
    EXPECT_EQ(rig.host.gifts, (std::vector<int32_t>{1000}));
    EXPECT_TRUE(next.GetReady().empty());
    // The hook may refer to the restarted manager, which is destroyed before the rig, so it is
    // cleared first.
    rig.each = nullptr;
  }
}

TEST(OnlineNotifications, TheCreditedIdsKeptAreBoundedOldestFirst) {
  NotificationRig rig;
  std::string ids;
  // Fifty ids more than are kept, with two spaces after each, so loading must also skip the empty
  // parts.
  for (size_t i = 0; i < CNotificationManager::kCreditedKept + 50; ++i) ids += "n" + std::to_string(i) + "  ";
  rig.manager.LoadCredited(ids);
  const std::string kept = rig.manager.GetCreditedText();
  // The fifty oldest, n0 to n49, are dropped and the rest are written back with single spaces.
  EXPECT_EQ(kept.rfind("n50 n51 ", 0), 0u) << kept.substr(0, 40);
  EXPECT_EQ(std::count(kept.begin(), kept.end(), ' ') + 1, long(CNotificationManager::kCreditedKept));
  // The ids run up to n249, so this literal holds only while 200 ids are kept; a change of the
  // limit must change it too.
  EXPECT_EQ(kept.substr(kept.size() - 5), " n249");
}

TEST(OnlineNotifications, BadPayloadsCreditNothing) {
  // 2147483648 is one more than a signed 32-bit number can hold. 2000000000 does fit, so it must
  // fail a separate limit on plausible amounts. A number written as text is refused and not
  // converted.
  const struct {
    const char* name;
    std::string data;
  } cases[] = {
      {"negative", R"({\"amount\":-500})"},
      {"beyond 32 bits", R"({\"amount\":2147483648})"},
      {"absurd", R"({\"amount\":2000000000})"},
      {"text", R"({\"amount\":\"2000\"})"},
      {"missing", R"({})"},
      {"not json", R"(amount 2000)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NotificationRig rig;
    rig.server.Arm("getNotifications", 1,
                   Fault::Data(R"([{"id":"g","type":"gift_cash","fromName":"Bob","data":{"data":")" + c.data +
                               R"("}}])"));
    // The id is made up for this test, so its acknowledgement gets a prepared success and does not
    // depend on what the server holds.
    rig.server.Arm("ackNotification", 1, Fault::Data("null"));
    ASSERT_TRUE(rig.Poll());
    ASSERT_TRUE(rig.OpenAll());
    EXPECT_TRUE(rig.host.gifts.empty());
    // A bad payload still gives a mail, with an amount of 0, so the player can open and close it
    // and it does not stay in the queue.
    ASSERT_EQ(rig.host.mails.size(), 1u);
    EXPECT_EQ(rig.host.mails[0].amount, 0);
  }
}

TEST(OnlineNotifications, LoanAnswersStoreByFolder) {
  // The folder is the text before the underscore, so "animals_cat01" goes to "animals". Without an
  // underscore nothing is stored. An overlong folder is cut short while the id itself is stored
  // whole.
  const struct {
    const char* udid;
    std::vector<std::string> stored;
  } cases[] = {
      {"animals_cat01", {"animals:animals_cat01"}},
      {"decorations_bench", {"decorations:decorations_bench"}},
      {"nounderscore", {}},
      {"averyveryveryveryverylongfolderfortyxx_cat",
       {"averyveryveryveryverylongfolder:averyveryveryveryverylongfolderfortyxx_cat"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.udid);
    NotificationRig rig;
    rig.server.Arm(
        "getNotifications", 1,
        Fault::Data(
            std::string(
                R"([{"id":"l","type":"loan_response","fromName":"Bob","data":{"data":"{\"accepted\":true,\"udid\":\")") +
            c.udid + R"(\"}"}}])"));
    rig.server.Arm("ackNotification", 1, Fault::Data("null"));
    ASSERT_TRUE(rig.Poll());
    ASSERT_TRUE(rig.OpenAll());
    EXPECT_EQ(rig.host.stored, c.stored);
  }
}

// Carol asks to borrow one of Alice's animals; Alice's park gets the request, Alice accepts, and
// Carol receives the accepted answer.
TEST(OnlineNotifications, ALoanAskedOfThePlayerIsAnsweredToTheAsker) {
  NotificationRig rig;
  // The request is made on the server in the other player's name, without passing through this
  // client.
  Json asked = rig.server.Act("p-carol", "askLoan",
                              {{"to", "p-alice"}, {"instanceId", "42"}, {"udid", "animals_cat01"}});
  ASSERT_TRUE(asked["success"].get<bool>());
  ASSERT_TRUE(rig.Poll());
  // Loan requests wait in a list of their own, because they need an answer and not just to be
  // opened.
  ASSERT_EQ(rig.manager.GetLoanAsks().size(), 1u);
  CJSONObject* ask = rig.manager.GetLoanAsks()[0];
  EXPECT_EQ(ReadNotificationPayload(*ask).instanceId, 42u);
  // The answer needs the request's data, so it has to be given before the request is removed from
  // the list; the pointer must not be used after that.
  rig.manager.RespondNotification(ask, true);
  rig.manager.RemoveLoan(ask);
  EXPECT_TRUE(rig.manager.GetLoanAsks().empty());
  ASSERT_TRUE(rig.PumpIdle());
  const gameserver::Player carol = rig.server.GetPlayer("p-carol");
  ASSERT_EQ(carol.notifications.size(), 1u);
  EXPECT_EQ(carol.notifications[0].type, "loan_response");
  EXPECT_EQ(carol.notifications[0].payload["accepted"], true);
  EXPECT_EQ(carol.notifications[0].payload["udid"], "animals_cat01");
  rig.ExpectNoViolations();
}

// The first value is the largest that fits and the second is one more. A stray letter refuses the
// whole text, so "12a" does not read as 12, and an empty text gives no id instead of 0.
TEST(OnlineNotifications, InstanceIdsAreReadOnlyWhenTheyFitSixtyFourBits) {
  EXPECT_EQ(ParseInstanceId("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(ParseInstanceId("18446744073709551616"), std::nullopt);
  EXPECT_EQ(ParseInstanceId("1234567890123456789012345"), std::nullopt);
  EXPECT_EQ(ParseInstanceId("12a"), std::nullopt);
  EXPECT_EQ(ParseInstanceId(""), std::nullopt);
}

// Offline every acknowledgement fails inside its call: the manager must come back to idle, not
// stay acknowledging for ever, and keep what it could not acknowledge.
TEST(OnlineNotifications, OfflineAcknowledgingReturnsToIdle) {
  NotificationRig rig;
  ASSERT_TRUE(rig.Poll());
  ASSERT_EQ(rig.manager.GetReady().size(), 3u);
  // The connection is cut only after the mails have arrived, so just the acknowledgements meet the
  // failure.
  rig.SetOnline(false);
  rig.manager.ShowNotifications();
  while (rig.manager.GetState() == CNotificationManager::STATE_SHOWING) rig.manager.OnMailClosed();
  // A single frame has to be enough, since no answer from the network is awaited.
  rig.Frame();
  EXPECT_EQ(rig.manager.GetState(), CNotificationManager::STATE_IDLE);
  // All three ids stay listed, so they can be acknowledged later.
  EXPECT_EQ(rig.manager.GetUnacknowledged().size(), 3u);
}

}  // namespace
