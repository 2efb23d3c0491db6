// Visiting a friend's park on the real engine, headless, against the loopback game server: Bob's
// park is first built as a sample park in a home of its own and seeded on the server; then
// Alice's game, taken online by the test override, lists her friends, visits Bob's park and
// leaves a screenshot of it. Her own save must come out of the run as it went in.
//
//   visit_e2e DATA_DIR [SHOT_DIR]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "base/base64.h"
#include "base/save.h"
#include "e2e/headless_run.h"
#include "gameserver/request_checks.h"
#include "gameserver/test_server.h"
#include "map/zoo_map.h"
#include "online/online_services.h"
#include "online/social_map_game_host.h"
#include "online/social_map_session.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_app.h"
#include "shell/app_delegate.h"
#include "shell/config/game_config.h"
#include "shell/game.h"
#include "shell/game_state_controller.h"

namespace {

namespace fs = std::filesystem;
using Kind = platform::ScriptEvent::Kind;

int Fail(const std::string& what) {
  std::fprintf(stderr, "FAIL: %s\n", what.c_str());
  return 1;
}

using e2e::FindSave;
using e2e::Options;
using e2e::ReadFile;
using e2e::Run;

// The game's scene with the visit played at chosen frames before the game's own frame.
class CVisitScene : public platform::IScene {
 public:
  void OnUpdate(float elapsed) override {
    ++m_Frame;
    // The frames run far faster than a loopback round trip: while an answer is due, give the
    // server a moment, so that the plan's frames find it arrived.
    if (m_Session && m_Session->GetBusy() == CSocialMapSession::BUSY_REQUEST)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (ownerRun) {
      // Bob's own run: his profile names him, so his park's save does too.
      if (m_Frame == 5) g_GamePtr->GetPlayer()->m_ServerId = "p-bob";
      if (g_GamePtr) g_GamePtr->OnUpdate(elapsed);
      return;
    }
    if (m_Frame == 20) {
      CGameServer& server = g_GamePtr->GetOnline()->GetServer();
      server.SetIdentity("p-alice", "t-alice");
      m_Session = std::make_unique<CSocialMapSession>(server, &m_Host, &CGame::AfterLoadCallback, g_GamePtr);
      m_Session->Start();
    }
    if (m_Frame == 60) m_Session->VisitFriend("p-bob");
    if (m_Frame == 150) {
      CGameStateController* c = CGameStateController::Get();
      visiting = c->IsCurrentState(CSocialMapGameHost::kVisitState);
      auto* map = dynamic_cast<CZooMap*>(c->GetCurrentState());
      friendPark = map && map->GetParkMode() == CZooMap::PARK_FRIEND;
      friends = m_Session->GetFriends().size();
    }
    if (g_GamePtr) g_GamePtr->OnUpdate(elapsed);
  }
  void OnRender(platform::IRenderer& renderer, const platform::Mat4& parent, uint32_t flags) override {
    if (g_GamePtr) g_GamePtr->OnRender(renderer, parent, flags);
  }
  void OnCleanup() override {
    m_Session.reset();
    if (g_GamePtr) g_GamePtr->OnCleanup();
  }
  bool ownerRun = false;
  bool visiting = false, friendPark = false;
  size_t friends = 0;

 private:
  int64_t m_Frame = 0;
  CSocialMapGameHost m_Host;
  std::unique_ptr<CSocialMapSession> m_Session;
};

class CVisitDelegate : public platform::IAppDelegate {
 public:
  // samplePark: a run without a saved park builds the sample one (Bob's); Alice's starts empty.
  explicit CVisitDelegate(bool samplePark, std::string server = {})
      : m_Game(CGame::kParkState, samplePark, std::move(server)) {}
  bool OnLaunch() override {
    if (!m_Game.OnLaunch()) return false;
    platform::P().app->RunScene(scene);
    return true;
  }
  void OnEnterBackground() override { m_Game.OnEnterBackground(); }
  void OnEnterForeground() override { m_Game.OnEnterForeground(); }
  void OnDestroy() override { m_Game.OnDestroy(); }
  CVisitScene scene;

 private:
  CAppDelegate m_Game;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: visit_e2e DATA_DIR [SHOT_DIR]\n");
    return 2;
  }
  const fs::path work = argc == 3 ? fs::path(argv[2]) : fs::temp_directory_path() / "menagerie-visit";
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work / "bob", ec);
  fs::create_directories(work / "alice", ec);

  // Bob's park: the sample park, saved when his run ends.
  {
    CVisitDelegate bob(true);
    bob.scene.ownerRun = true;
    if (Run(Options(argv[1], work / "bob", 30), bob) != 0) return Fail("Bob's run did not launch");
  }
  const std::string bobFile = ReadFile(FindSave(work / "bob"));
  if (bobFile.size() <= Quorvane::CSave::kTrailerSize) return Fail("Bob's run wrote no save");
  const std::string bobData = bobFile.substr(0, bobFile.size() - Quorvane::CSave::kTrailerSize);
  std::string rawData(base64_encoded_length(bobData.size()), '\0');
  rawData.resize(
      base64_encode(reinterpret_cast<const uint8_t*>(bobData.data()), bobData.size(), rawData.data()));
  if (std::string fault = gameserver::SaveImageFault(rawData); !fault.empty())
    return Fail("Bob's save: " + fault);

  gameserver::TestServer server;
  server.WithWorld([&](gameserver::World& w) {
    gameserver::SavedGame save;
    save.rawData = rawData;
    save.meta = gameserver::Json{{"score", 120}};
    w.Find("p-bob")->save = save;
    return 0;
  });

  const fs::path shot = work / "visit_bob.png";
  platform::RunOptions options = Options(argv[1], work / "alice", 170);
  platform::ScriptEvent e;
  e.frame = 160, e.kind = Kind::Screenshot, e.text = shot.string();
  options.script.push_back(e);
  const fs::path own = work / "own_park.png";
  e.frame = 15, e.text = own.string();
  options.script.push_back(e);
  CVisitDelegate alice(false, server.Url());
  const int code = Run(options, alice);
  server.Stop();
  if (code != 0) return Fail("Alice's run did not launch");
  if (alice.scene.friends != 5)
    return Fail("the friends list holds " + std::to_string(alice.scene.friends) + " slots, not 5");
  if (!alice.scene.visiting || !alice.scene.friendPark) {
    for (const auto& r : server.Log())
      std::fprintf(stderr, "  %s -> %.200s\n", r.method.c_str(), r.answer.c_str());
    return Fail(
        std::string("Bob's park was not visited as a friend's park: ") +
        (alice.scene.visiting ? "the visit state runs another park" : "the visit state did not start"));
  }
  for (const std::string& v : server.Violations()) return Fail("protocol violation: " + v);
  if (!fs::exists(shot) || !fs::exists(own)) return Fail("no screenshots in " + work.string());

  // Alice's own save holds her own park, not Bob's: his owner record never reached it.
  const std::string aliceFile = ReadFile(FindSave(work / "alice"));
  if (aliceFile.find("p-bob") != std::string::npos) return Fail("Alice's save took Bob's identity");
  std::printf("ok: visited Bob's park, screenshots %s (own park) and %s (Bob's)\n", own.c_str(),
              shot.c_str());
  return 0;
}
