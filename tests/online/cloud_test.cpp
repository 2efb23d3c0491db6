// The cloud save against the loopback server: the whole save goes up as the server checks it,
// one upload at a time, and nothing goes up offline.
#include <gtest/gtest.h>

#include "online/fixture_saves.h"
#include "online/online_rig.h"
#include "online/web_save_manager.h"

namespace {

using gameserver::Fault;
using online_test::OnlineRig;

// Drives the cloud save through a logged-in rig and judges it from two sides: the state the
// manager reports and the save the loopback server holds for p-alice. Save only starts an upload,
// so frames must be pumped until the manager is idle again before the server's copy can be read.
// Each test builds its own rig, so the upload counts don't carry over.
TEST(OnlineCloud, TheWholeSaveGoesUpWithItsDescription) {
  OnlineRig rig;
  rig.LogIn();
  CWebSaveManager cloud(*rig.client);
  const Quorvane::CSave save = online_test::MakeParkSave("p-alice");
  cloud.Save(save, 12, {.popularity = 340, .playTimeCycles = 5021, .ticketPrice = 15});
  // No frame runs between the two calls, so this one meets an upload still in flight and adds no
  // request of its own.
  cloud.Save(save, 12, {.popularity = 340, .playTimeCycles = 5021, .ticketPrice = 15});
  EXPECT_EQ(cloud.GetState(), CWebSaveManager::STATE_UPLOADING);
  ASSERT_TRUE(rig.PumpUntil([&] { return cloud.GetState() == CWebSaveManager::STATE_IDLE; }));
  EXPECT_EQ(rig.server.GetCounters().perMethod["saveGame"], 1) << "two saves in one frame make one upload";
  const gameserver::Player alice = rig.server.GetPlayer("p-alice");
  ASSERT_TRUE(alice.save.has_value());
  EXPECT_EQ(alice.save->rawData, online_test::ToBase64(save));
  EXPECT_EQ(alice.save->hash, std::string(40, '0'));
  EXPECT_EQ(alice.save->saveCounter, 12);
  // The single popularity of 340 fills both the score and the park's own entry. Comparing the
  // dumped text also pins the order of the keys.
  EXPECT_EQ(alice.save->meta.dump(),
            R"({"score":340,"playtimecycles":5021,"parks":[{"popularity":340,"ticketprice":15}]})");
  rig.ExpectNoViolations();  // the server walked the chunks of rawData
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
  EXPECT_FALSE(rig.server.GetPlayer("p-alice").save.has_value());

  rig.SetOnline(false);
  cloud.Save(online_test::MakeParkSave("p-alice"), 1, {});
  // Checked straight after the call, with no frame pumped: an offline save must not even enter the
  // uploading state.
  EXPECT_EQ(cloud.GetState(), CWebSaveManager::STATE_IDLE);
  Quorvane::CSave empty(false, 3);
  // Back online first, so that only the missing chunks can be what stops this save.
  rig.SetOnline(true);
  cloud.Save(empty, 1, {});
  EXPECT_EQ(cloud.GetState(), CWebSaveManager::STATE_IDLE) << "an empty save is never uploaded";
  // The upload answered with 503 still counts as a call, hence one and not zero.
  EXPECT_EQ(rig.server.GetCounters().perMethod["saveGame"], 1);
}

}  // namespace
