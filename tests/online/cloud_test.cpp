// The cloud save against the loopback server: the whole save goes up as the server checks it,
// one upload at a time, and nothing goes up offline.
#include <gtest/gtest.h>

#include "base/save_record.h"
#include "online/fixture_saves.h"
#include "online/online_rig.h"
#include "online/web_save_manager.h"
#include "shell/player.h"

namespace {

using gameserver::Fault;
using online_test::OnlineRig;

TEST(OnlineCloud, TheWholeSaveGoesUpWithItsDescription) {
  OnlineRig rig;
  rig.LogIn();
  CWebSaveManager cloud(*rig.client);
  const Quorvane::CSave save = online_test::MakeParkSave("p-alice");
  cloud.Save(save, 12, {.popularity = 340, .playTimeCycles = 5021, .ticketPrice = 15});
  // This second call comes before any frame has been pumped. The expected count of one upload
  // rests on that, so nothing may run a frame between the two calls.
  cloud.Save(save, 12, {.popularity = 340, .playTimeCycles = 5021, .ticketPrice = 15});
  EXPECT_EQ(cloud.GetState(), CWebSaveManager::STATE_UPLOADING);
  ASSERT_TRUE(rig.PumpUntil([&] { return cloud.GetState() == CWebSaveManager::STATE_IDLE; }));
  EXPECT_EQ(rig.server.GetCounters().perMethod["saveGame"], 1) << "two saves in one frame make one upload";
  const gameserver::Player alice = rig.server.GetPlayer("p-alice");
  ASSERT_TRUE(alice.save.has_value());
  // The fixture sets only the server id and the nickname, so stripping the profile has nothing to
  // remove and the text must match a fresh encoding of the same save.
  EXPECT_EQ(alice.save->rawData, online_test::ToBase64(save)) << "a save without secrets goes up unchanged";
  EXPECT_EQ(alice.save->hash, std::string(40, '0'));
  EXPECT_EQ(alice.save->saveCounter, 12);
  // Comparing the whole text pins the key order too. The popularity of 340 appears twice, as the
  // score and inside the single park entry, while the ticket price appears only in the park.
  EXPECT_EQ(alice.save->meta.dump(),
            R"({"score":340,"playtimecycles":5021,"parks":[{"popularity":340,"ticketprice":15}]})");
  rig.ExpectNoViolations();  // the server walked the chunks of rawData
}

// Friends and strangers download the uploaded save to visit the park: the profile's secrets stay on
// the device, while every key, the nickname and the chunks' order go up unchanged.
TEST(OnlineCloud, TheUploadedSaveHoldsNoSecrets) {
  OnlineRig rig;
  rig.LogIn();
  Quorvane::CSave save = online_test::MakeParkSave("p-alice");
  CPlayer owner;
  // Reading the fixture's profile first keeps its id and nickname, so writing it back below only
  // adds the tokens, the address and the friend code.
  owner.Deserialize(&save);
  owner.m_ServerToken = "t-secret";
  owner.m_SocialToken = "fb-secret";
  owner.m_GamesServiceToken = "g-secret";
  owner.m_Email = "alice@example.org";
  owner.m_FriendCode = "ALICE1";
  owner.Serialize(&save);
  CWebSaveManager cloud(*rig.client);
  cloud.Save(save, 3, {});
  ASSERT_TRUE(rig.PumpIdle());
  const gameserver::Player alice = rig.server.GetPlayer("p-alice");
  ASSERT_TRUE(alice.save.has_value());
  // The save is rebuilt from the text the server stored, so the checks see what a visitor would
  // decode and not the client's own copy.
  Quorvane::CSave uploaded(true, 3);
  ASSERT_TRUE(uploaded.LoadFromB64(alice.save->rawData.c_str()));
  CPlayer shared;
  shared.Deserialize(&uploaded);
  EXPECT_STREQ(shared.m_ServerToken.GetData(), "");
  EXPECT_STREQ(shared.m_SocialToken.GetData(), "");
  EXPECT_STREQ(shared.m_GamesServiceToken.GetData(), "");
  EXPECT_STREQ(shared.m_Email.GetData(), "");
  EXPECT_STREQ(shared.m_Nickname.GetData(), "Owner");
  EXPECT_STREQ(shared.m_ServerId.GetData(), "p-alice");
  EXPECT_STREQ(shared.m_FriendCode.GetData(), "ALICE1");
  // A dropped key could also read back as an empty string, so the checks above cannot tell a
  // blanked value from a missing key. An empty answer here rules out the second.
  EXPECT_EQ(CPlayer::Record().Description().Check(*uploaded.FindChunk("play")), "") << "a key went missing";
  const char* order[] = {Quorvane::CSave::kVersionChunk, "play", "ISOMAP", "SIM"};
  // The walk starts at the first byte and moves on by each chunk's total size. FindChunk must
  // return exactly that address, which proves the order and that no gap lies between the chunks.
  const uint8_t* at = uploaded.GetData();
  for (const char* name : order) {
    SCOPED_TRACE(name);
    ASSERT_EQ(uploaded.FindChunk(name), reinterpret_cast<const Quorvane::SSaveChunk*>(at));
    at += uploaded.FindChunk(name)->GetTotalSize();
  }
  CPlayer local;
  local.Deserialize(&save);
  EXPECT_STREQ(local.m_ServerToken.GetData(), "t-secret") << "the device's own save keeps its token";
  rig.ExpectNoViolations();
}

TEST(OnlineCloud, ANegativePopularityIsSentAsZero) {
  OnlineRig rig;
  rig.LogIn();
  CWebSaveManager cloud(*rig.client);
  cloud.Save(online_test::MakeParkSave("p-alice"), 1,
             {.popularity = -20, .playTimeCycles = 1, .ticketPrice = 5});
  ASSERT_TRUE(rig.PumpIdle());
  const gameserver::Player alice = rig.server.GetPlayer("p-alice");
  ASSERT_TRUE(alice.save.has_value());
  // Both places that carry the popularity must be clamped: -20 becomes 0 in the score and in the
  // park entry.
  EXPECT_EQ(alice.save->meta["score"], 0);
  EXPECT_EQ(alice.save->meta["parks"][0]["popularity"], 0);
}

TEST(OnlineCloud, AFailedUploadOnlyReturnsToIdleAndOfflineNothingGoesUp) {
  OnlineRig rig;
  rig.LogIn();
  CWebSaveManager cloud(*rig.client);
  rig.server.Arm("saveGame", 1, Fault::Http(503));
  cloud.Save(online_test::MakeParkSave("p-alice"), 1, {});
  ASSERT_TRUE(rig.PumpUntil([&] { return cloud.GetState() == CWebSaveManager::STATE_IDLE; }));
  // The manager is idle after a failure just as after a success, so only the server's missing save
  // shows that the upload failed.
  EXPECT_FALSE(rig.server.GetPlayer("p-alice").save.has_value());

  rig.SetOnline(false);
  cloud.Save(online_test::MakeParkSave("p-alice"), 1, {});
  // No frame is pumped after the call, so an offline save must leave the state idle by the time it
  // returns.
  EXPECT_EQ(cloud.GetState(), CWebSaveManager::STATE_IDLE);
  Quorvane::CSave empty(false, 3);
  // The connection is back before the empty save is offered, so its emptiness is the only reason
  // left for it to stay here.
  rig.SetOnline(true);
  cloud.Save(empty, 1, {});
  EXPECT_EQ(cloud.GetState(), CWebSaveManager::STATE_IDLE) << "an empty save is never uploaded";
  // The one counted request is the upload answered with 503; neither the offline save nor the
  // empty one adds to it.
  EXPECT_EQ(rig.server.GetCounters().perMethod["saveGame"], 1);
}

}  // namespace
