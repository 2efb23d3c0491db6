// Answers of the game server, as bytes off the wire, fed to every online feature's handler in
// turn: the profile, notifications and mails, the social map, announcements and banners, the
// cloud upload and restore. The input's files are the answers, used one per request in order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/save.h"
#include "online/announce_manager.h"
#include "online/cloud_restore.h"
#include "online/connection_manager.h"
#include "online/game_server.h"
#include "online/notification_hooks.h"
#include "online/notification_manager.h"
#include "online/profile_requests.h"
#include "online/social_map_hooks.h"
#include "online/social_map_session.h"
#include "online/web_save_manager.h"
#include "platform/main_thread.h"
#include "shell/player.h"
#include "support/fuzz_engine.h"

using fuzz_support::Engine;
using fuzz_support::Fail;

namespace {

// Answers every request, at the next frame, with the next of the input's answers; an empty one
// stands for no answer at all.
class ScriptedHttp : public platform::IHttpClient {
 public:
  // The callback does not run here: the request is queued and answered by the next Deliver. The
  // body is picked and copied now, going round the answers in order, so with three answers the
  // fourth request gets the first one again. With no answers at all the body is empty.
  platform::HttpHandle SendImmediate(platform::HttpRequest,
                                     std::function<void(const platform::HttpResponse*)> done) override {
    const platform::HttpHandle handle = ++m_next;
    std::string body =
        m_answers.empty() ? std::string() : std::string(m_answers[m_used++ % m_answers.size()]);
    m_pending.push_back({handle, std::move(body), std::move(done)});
    return handle;
  }
  // The entry stays in the queue with its callback cleared, and Deliver skips it. An unknown
  // handle changes nothing.
  void Cancel(platform::HttpHandle handle) override {
    for (auto& p : m_pending)
      if (p.handle == handle) p.done = nullptr;
  }
  void Deliver() {
    // The batch is moved out first because a callback may send a new request, and growing the
    // vector being walked would invalidate the loop. Such requests wait for the next Deliver.
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (auto& p : pending) {
      if (!p.done) continue;
      platform::HttpResponse response;
      response.code = 200;
      response.body.assign(p.body.begin(), p.body.end());
      p.done(p.body.empty() ? nullptr : &response);
    }
  }
  // Counting restarts at zero so that each input begins with its own first answer. Handles keep
  // rising from one input to the next.
  void SetAnswers(std::vector<std::string_view> answers) {
    m_answers = std::move(answers);
    m_used = 0;
  }

 private:
  struct Pending {
    platform::HttpHandle handle;
    std::string body;
    std::function<void(const platform::HttpResponse*)> done;
  };
  // Views into the input's bytes, good only while that input is being run.
  std::vector<std::string_view> m_answers;
  size_t m_used = 0;
  platform::HttpHandle m_next = 0;
  std::vector<Pending> m_pending;
};

// One object plays all three hosts. Most callbacks do nothing or give a fixed answer; the ones
// that check their arguments turn a broken rule into a finding through Fail.
struct Hosts : INotificationHost, ISocialMapHost, ICloudRestoreHost {
  void CreditGift(int32_t amount) override {
    if (amount <= 0 || amount > CNotificationManager::kLargestGift) Fail("a gift of %d was credited", amount);
  }
  void StoreBorrowed(const std::string&, const std::string& folder, CJSONObject*) override {
    // A folder of 31 characters passes and one of 32 fails.
    if (folder.size() > 31) Fail("a folder of %zu characters", folder.size());
  }
  int32_t GetLoanLength() override { return 3; }
  void AddMailEntry() override {}
  void RemoveMailEntry() override {}
  void ShowMail(const SMail&) override {}
  void ShowAdvisor(int, const std::string&) override {}
  void OnFriendsChanged() override {}
  bool UnlockFriendItems() override { return false; }
  void ShowBonus(int) override {}
  bool VisitPark(Quorvane::CSave& save, const std::string&, bool) override {
    if (!save.FindChunk("ISOMAP")) Fail("a park without its map was visited");
    return true;
  }
  void AddExpense(int32_t amount) override {
    if (amount <= 0) Fail("an expense of %d", amount);
  }
  int32_t GetLocalPlayTime() override { return 0; }
  bool AccountChanged() override { return true; }
  bool IsAtLeastLocal(Quorvane::CSave&) override { return true; }
  bool Restore(const std::string&) override { return true; }
  void ShowRetry(const std::string&) override {}
  void Continue() override {}
};

// Built on first use and kept for the whole process, since the engine is handed its address once,
// in LLVMFuzzerInitialize.
ScriptedHttp& Http() {
  static ScriptedHttp http;
  return http;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine().UseHttpClient(&Http());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  Http().SetAnswers(fuzz_support::SplitFiles(bytes, size));
  // The flag is passed by address, so it is declared outside the block and withdrawn at the end,
  // before the variable goes away.
  int32_t online = 1;
  CConnectionManager::SetOnlineFlag(&online);
  {
    // The server and hosts are declared before the managers built on them, so they are destroyed
    // after them.
    CGameServer server("http://127.0.0.1:9/service/json", &Http(), "en");
    server.SetIdentity("p-alice", "t-alice");
    Hosts hosts;
    CPlayer player;
    CNotificationManager notifications(server, &hosts);
    CSocialMapSession social(server, &hosts);
    CAnnounceManager announcements(server);
    CCloudRestore restore(server, hosts);
    CWebSaveManager cloud(server);

    CreateOnlineProfile(server, player, "Fuzzy", nullptr);
    notifications.m_PollTimer = 0;
    social.Start();
    restore.Check();
    // Sixty frames make one second of game time. Answers are delivered first in a frame, so a
    // request sent in frame 20 is answered in frame 21. The later actions are spread out to let
    // earlier answers arrive, and the last, in frame 45, leaves 14 frames.
    for (int frame = 0; frame < 60; ++frame) {
      Http().Deliver();
      server.Update();
      notifications.Update(1.f / 60);
      announcements.Update(1.f / 60);
      if (frame == 20) {
        social.VisitFriend("p-bob");
        notifications.ShowNotifications();
        // The loop walks a copy of the list, so answering and removing a loan cannot disturb it.
        for (CJSONObject* ask : std::vector<CJSONObject*>(notifications.GetLoanAsks())) {
          notifications.RespondNotification(ask, true);
          notifications.RemoveLoan(ask);
        }
      }
      if (frame == 30) social.AddFriendByCode("BOB222");
      if (frame == 40) social.SendCash("p-bob", 1000);
      if (frame == 45) social.VisitRandom();
      while (notifications.GetState() == CNotificationManager::STATE_SHOWING) notifications.OnMailClosed();
    }
    for (const auto& a : announcements.GetAnnouncements()) {
      const std::string& name = a->GetBannerFileName();
      // A banner's name must be a plain file name: one with a slash, or one that is a dot or two
      // dots, would lead out of its folder.
      if (name.find('/') != std::string::npos || name == "." || name == ".." ||
          name.size() > CAnnouncement::kMaxBannerName)
        Fail("banner file name \"%s\"", name.c_str());
    }
    social.End();
  }
  CConnectionManager::SetOnlineFlag(nullptr);
  return 0;
}
