// Restoring the cloud save on a second home: the server's save is taken only when newer and
// whole, and the server's refusals lead where the game entry expects.
#include "online/cloud_restore.h"

#include <gtest/gtest.h>

#include "online/fixture_saves.h"
#include "online/online_rig.h"
#include "online/web_save_manager.h"

namespace {

using gameserver::Fault;
using gameserver::Json;
using online_test::OnlineRig;

// Answers the restore's questions from fields a test can set and records what it is told to do.
// Here newer stays true, so a refused save is refused for its play time or its content.
struct RecordingRestoreHost : ICloudRestoreHost {
  int32_t GetLocalPlayTime() override { return localTime; }
  bool AccountChanged() override { return accountChanged; }
  bool IsAtLeastLocal(Quorvane::CSave&) override { return newer; }
  bool Restore(const std::string& text) override {
    restored = text;
    return true;
  }
  void ShowRetry(const std::string& textId) override { retry = textId; }
  void Continue() override { ++continued; }
  int32_t localTime = 100;
  bool accountChanged = false, newer = true;
  std::string restored, retry;
  int continued = 0;
};

struct RestoreRig : OnlineRig {
  RestoreRig() { LogIn(); }
  // Waits for either ending, going on or offering a retry. A restored save needs no condition of
  // its own, because Continue follows it as well.
  bool Check() {
    restore.Check();
    return PumpUntil([this] { return host.continued > 0 || !host.retry.empty(); });
  }
  RecordingRestoreHost host;
  // Must stay below host: members are initialised in the order they are declared, and the restore
  // is built from it.
  CCloudRestore restore{*client, host};
};

TEST(OnlineCloudRestore, ASaveUploadedFromOneHomeIsRestoredOnAnother) {
  RestoreRig rig;
  const Quorvane::CSave save = online_test::MakeParkSave("p-alice");
  {
    // A second client with the same identity uploads the save and is gone before the restore
    // begins. The rig does not update this client, so the wait below does it on each pass.
    CGameServer firstHome(rig.server.Url(), &rig.http, "en");
    firstHome.SetIdentity("p-alice", "t-alice");
    CWebSaveManager cloud(firstHome);
    cloud.Save(save, 3, {.popularity = 10, .playTimeCycles = 5000, .ticketPrice = 5});
    ASSERT_TRUE(rig.PumpUntil([&] {
      firstHome.Update();
      return cloud.GetState() == CWebSaveManager::STATE_IDLE;
    }));
  }
  ASSERT_TRUE(rig.Check());
  EXPECT_EQ(rig.host.restored, online_test::ToBase64(save));
  EXPECT_EQ(rig.host.continued, 1);
  // Both clients talk to the same server, so this counts the calls of the upload and the restore
  // together.
  EXPECT_EQ(rig.server.GetCounters().perMethod["getMySaveGame"], 2);
  rig.ExpectNoViolations();
}

TEST(OnlineCloudRestore, OnlyANewerWholeSaveIsTaken) {
  // The server's save has a play time of 5000. Against a local 9000 it is older and is taken only
  // when the account changed. The rows with 10 pass that comparison, so only the content can
  // refuse them.
  const struct {
    const char* name;
    int32_t localTime;
    bool accountChanged;
    std::string raw;
    bool taken;
  } cases[] = {
      {"older on the server", 9000, false, online_test::MakeParkBase64("p-alice"), false},
      {"older, but another account", 9000, true, online_test::MakeParkBase64("p-alice"), true},
      {"version 4", 10, false, online_test::MakeParkBase64("p-alice", {.version = 4}), false},
      {"no park", 10, false, online_test::MakeParkBase64("p-alice", {.withPark = false}), false},
      {"truncated", 10, false, online_test::MakeParkBase64("p-alice").substr(0, 60), false},
      {"not base64", 10, false, "%%%%", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestoreRig rig;
    rig.server.WithWorld([&](gameserver::World& w) {
      gameserver::SavedGame s;
      s.rawData = c.raw;
      s.meta = Json{{"playtimecycles", 5000}};
      w.Find("p-alice")->save = s;
      return 0;
    });
    rig.host.localTime = c.localTime;
    rig.host.accountChanged = c.accountChanged;
    ASSERT_TRUE(rig.Check());
    EXPECT_EQ(!rig.host.restored.empty(), c.taken);
    // A refused save must still let the game go on, and exactly once.
    EXPECT_EQ(rig.host.continued, 1);
  }
}

TEST(OnlineCloudRestore, RefusalsContinueQuietlyOrOfferARetry) {
  // Codes 4, 5 and 18 mean there is no save to fetch, so the game goes on quietly. Another code or
  // silence leaves that open, and a retry is offered.
  const struct {
    const char* name;
    Fault fault;
    std::string retry;
  } cases[] = {
      {"no save 4", Fault::Error(4), ""},
      {"no save 5", Fault::Error(5), ""},
      {"no save 18", Fault::Error(18), ""},
      {"other code", Fault::Error(1), "webview_checksave_fail"},
      {"no answer", Fault::Stall(), "webview_checksave_fail"},
      {"meta missing", Fault::Data("{}"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestoreRig rig;
    rig.server.Arm("getMySaveGame", 1, c.fault);
    ASSERT_TRUE(rig.Check());
    // An empty text also shows that Continue ended the wait, since Check returns true only after
    // one of the two.
    EXPECT_EQ(rig.host.retry, c.retry);
    EXPECT_TRUE(rig.host.restored.empty());
  }
}

TEST(OnlineCloudRestore, OfflineContinuesWithoutAsking) {
  RestoreRig rig;
  rig.SetOnline(false);
  // Calls the restore directly instead of the rig's Check, so nothing is pumped and the game must
  // go on within this very call.
  rig.restore.Check();
  EXPECT_EQ(rig.host.continued, 1);
  EXPECT_EQ(rig.server.GetCounters().connections, 0);
}

}  // namespace
