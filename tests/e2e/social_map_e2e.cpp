// The social map played through the real interface, headless, against the loopback game server:
// Bob's sample park is seeded on the server; Alice, taken online by the test override, opens the
// social map from the park's side menu, visits Bob's park, goes back with the back key, sends
// Bob a gift and goes home to her own park. Screenshots of each step are left for a person to
// look at; her own save must come out of the run as her own.
//
//   social_map_e2e DATA_DIR [SHOT_DIR]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include "base/base64.h"
#include "base/save.h"
#include "e2e/headless_run.h"
#include "gameserver/request_checks.h"
#include "gameserver/test_server.h"
#include "hud/main_ui.h"
#include "hud/side_menu.h"
#include "map/zoo_map.h"
#include "online/online_services.h"
#include "online/social_map_session.h"
#include "online/ui/social_map.h"
#include "online/ui/ui_gift.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_app.h"
#include "quests/quest_manager.h"
#include "shell/app_delegate.h"
#include "shell/config/game_config.h"
#include "shell/game.h"
#include "shell/game_state_controller.h"
#include "shell/player.h"
#include "shell/script_probe.h"
#include "sim/simulator.h"
#include "sim/stats.h"
#include "ui/ui_button.h"

namespace {

namespace fs = std::filesystem;
using Kind = platform::ScriptEvent::Kind;

using e2e::FindSave;
using e2e::Options;
using e2e::ReadFile;
using e2e::Run;

bool IsState(const char* name) {
  return CGameStateController::Get()->IsCurrentState(name);
}

std::string Where(Quorvane::CUIObject* node) {
  if (!node) return "(none)";
  return std::to_string(node->GetX() + node->GetWidth() / 2) + "," +
         std::to_string(node->GetY() + node->GetHeight() / 2);
}

std::string g_AliceToken;

// The game's scene, with the run's checks taken at chosen frames after the game's own frame.
class CSocialScene : public platform::IScene {
 public:
  using Check = std::function<void()>;
  void OnUpdate(float elapsed) override {
    ++m_Frame;
    // Each run plays as its player of the server's world: Bob to name his park, Alice to find
    // her friends.
    if (m_Frame == 5) {
      CPlayer* player = g_GamePtr->GetPlayer();
      player->m_ServerId = ownerRun ? "p-bob" : "p-alice";
      if (!ownerRun) {
        player->m_ServerToken = g_AliceToken.c_str();
        g_GamePtr->GetOnline()->SetIdentity(*player);
      }
    }
    // The frames run far faster than a loopback round trip: while the map waits for an answer,
    // the server is given a moment so that the frames of the plan find it arrived.
    CSocialMap* map = g_GamePtr ? g_GamePtr->GetSocialMap() : nullptr;
    if (map && map->GetSession() && map->GetSession()->GetBusy() == CSocialMapSession::BUSY_REQUEST)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (g_GamePtr) g_GamePtr->OnUpdate(elapsed);
    if (auto it = checks.find(m_Frame); it != checks.end()) it->second();
  }
  void OnRender(platform::IRenderer& renderer, const platform::Mat4& parent, uint32_t flags) override {
    if (g_GamePtr) g_GamePtr->OnRender(renderer, parent, flags);
  }
  void OnCleanup() override {
    if (g_GamePtr) g_GamePtr->OnCleanup();
  }
  bool ownerRun = false;
  std::map<int64_t, Check> checks;

 private:
  int64_t m_Frame = 0;
};

class CSocialDelegate : public platform::IAppDelegate {
 public:
  explicit CSocialDelegate(bool samplePark, std::string server = {})
      : m_Game(CGame::kParkState, samplePark, std::move(server)) {}
  bool OnLaunch() override {
    if (!m_Game.OnLaunch()) return false;
    platform::P().app->RunScene(scene);
    return true;
  }
  void OnEnterBackground() override { m_Game.OnEnterBackground(); }
  void OnEnterForeground() override { m_Game.OnEnterForeground(); }
  void OnDestroy() override { m_Game.OnDestroy(); }
  CSocialScene scene;

 private:
  CAppDelegate m_Game;
};

int g_Failures = 0;

// Window pixels of the 1280 x 720 run, read off its screenshots (the run prints where the
// buttons are when they move).
constexpr float kToggleX = 1221, kToggleY = 54;
constexpr float kMapButtonX = 1220, kMapButtonY = 345;
constexpr float kVisitBobX = 964, kVisitBobY = 144;
constexpr float kGiftBobX = 964, kGiftBobY = 63;
constexpr float kFirstAmountX = 419, kFirstAmountY = 370, kGiftAcceptX = 1009, kGiftAcceptY = 508;
constexpr float kHomeX = 1228, kHomeY = 48;
constexpr float kMailEntryX = 58, kMailEntryY = 150;

void Expect(bool ok, const std::string& what) {
  if (ok) return;
  std::fprintf(stderr, "FAIL: %s\n", what.c_str());
  ++g_Failures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: social_map_e2e DATA_DIR [SHOT_DIR]\n");
    return 2;
  }
  const fs::path work = argc == 3 ? fs::path(argv[2]) : fs::temp_directory_path() / "menagerie-social";
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work / "bob", ec);
  fs::create_directories(work / "alice", ec);

  {
    CSocialDelegate bob(true);
    bob.scene.ownerRun = true;
    if (Run(Options(argv[1], work / "bob", 30), bob) != 0)
      return Expect(false, "Bob's run did not launch"), 1;
  }
  const std::string bobFile = ReadFile(FindSave(work / "bob"));
  if (bobFile.size() <= Quorvane::CSave::kTrailerSize) return Expect(false, "Bob's run wrote no save"), 1;
  const std::string bobData = bobFile.substr(0, bobFile.size() - Quorvane::CSave::kTrailerSize);
  std::string rawData(base64_encoded_length(bobData.size()), '\0');
  rawData.resize(
      base64_encode(reinterpret_cast<const uint8_t*>(bobData.data()), bobData.size(), rawData.data()));

  gameserver::TestServer server;
  server.WithWorld([&](gameserver::World& w) {
    gameserver::SavedGame save;
    save.rawData = rawData;
    w.Find("p-bob")->save = save;
    // The server's rewards are another test's: here Alice's cash moves only by the gifts.
    w.Find("p-alice")->rewards.clear();
    return 0;
  });
  g_AliceToken = server.GetPlayer("p-alice").token;

  platform::RunOptions options = Options(argv[1], work / "alice", 420);
  const auto add = [&](int64_t frame, Kind kind, float x, float y, const std::string& text = {},
                       int key = 0) {
    platform::ScriptEvent e;
    e.frame = frame, e.kind = kind, e.x = x, e.y = y, e.text = text, e.keyCode = key;
    options.script.push_back(e);
  };
  const auto shot = [&](int64_t frame, const char* name) {
    add(frame, Kind::Screenshot, 0, 0, (work / name).string());
  };
  // The plan, in window pixels of the 1280 x 720 run (taken from its screenshots).
  shot(30, "1_park.png");
  add(40, Kind::Tap, kToggleX, kToggleY);        // the side menu opens
  add(60, Kind::Tap, kMapButtonX, kMapButtonY);  // its map button leaves for the social map
  shot(55, "1b_side_menu.png");
  shot(100, "2_social_map.png");
  add(110, Kind::Tap, kVisitBobX, kVisitBobY);  // Bob's visit button
  shot(170, "3_bobs_park.png");
  add(180, Kind::Key, 0, 0, {}, platform::KeyCodeByName("back"));  // back to the social map
  shot(220, "4_back_on_the_map.png");
  add(230, Kind::Tap, kGiftBobX, kGiftBobY);  // Bob's gift button: the amounts
  shot(245, "5_gift_amounts.png");
  add(250, Kind::Tap, kFirstAmountX, kFirstAmountY);  // the first amount is chosen
  add(256, Kind::Tap, kGiftAcceptX, kGiftAcceptY);    // and sent
  add(290, Kind::Tap, kHomeX, kHomeY);                // home to the own park
  shot(320, "6_home.png");
  shot(340, "7_mail_entry.png");
  add(350, Kind::Tap, kMailEntryX, kMailEntryY);  // the mail entry: Bob's gift opens
  shot(365, "8_mail_gift.png");
  add(380, Kind::Tap, 640, 360);  // the gift's mail closes, the next one opens
  shot(395, "9_mail_news.png");
  std::sort(options.script.begin(), options.script.end(),
            [](const platform::ScriptEvent& a, const platform::ScriptEvent& b) { return a.frame < b.frame; });

  CSocialDelegate alice(false, server.Url());
  CSocialScene& s = alice.scene;
  int32_t cashBefore = 0;
  s.checks[35] = [&] {
    Expect(IsState(CGame::kParkState), "Alice's run does not start in her park");
    // Alice's park is new: its tutorial is another test's; here the advisors stay silent.
    if (CQuestManager* quests = g_GamePtr->GetQuests()) quests->DropQuests();
    g_GamePtr->GetHud()->CloseActorDialog();
    cashBefore = g_GamePtr->GetZooMap()->GetParkSimulator().GetCash();
    CUISideMenu* menu = g_GamePtr->GetHud()->GetSideMenu();
    std::fprintf(stderr, "side menu toggle at %s\n", Where(menu ? menu->GetToggle() : nullptr).c_str());
  };
  s.checks[50] = [&] {
    CUISideMenu* menu = g_GamePtr->GetHud()->GetSideMenu();
    std::fprintf(stderr, "map button at %s\n",
                 Where(menu ? menu->GetPanel()->FindChild("bt_map") : nullptr).c_str());
  };
  s.checks[100] = [&] {
    CSocialMap* map = g_GamePtr->GetSocialMap();
    Expect(IsState(CSocialMap::kStateName), "the side menu's map button did not open the social map");
    Expect(map && map->GetSession() && map->GetSession()->GetFriends().size() == 5,
           "the social map does not list the player, Bob, Carol and the two slots");
    Expect(!g_GamePtr->GetHud()->GetVisible(), "the park's HUD shows over the social map");
    // A script's "wait social" sees the map with its answers in.
    Expect(CGameScriptProbe().Holds("social", "", true) == platform::IScriptProbe::Answer::Yes,
           "a script does not see the social map ready");
    Expect(g_GamePtr->GetStats()->m_SuspendCount == 1, "the statistics count on while the social map shows");
    if (map && map->GetRoot()) {
      std::fprintf(
          stderr, "visit p-bob at %s, gift at %s, home at %s\n",
          Where(map->FindEntryNode("p-bob") ? map->FindEntryNode("p-bob")->FindChild("visit_btn") : nullptr)
              .c_str(),
          Where(map->FindEntryNode("p-bob") ? map->FindEntryNode("p-bob")->FindChild("gift_btn") : nullptr)
              .c_str(),
          Where(map->GetRoot()->FindChild("homebtn")).c_str());
    }
  };
  s.checks[170] = [&] {
    auto* park = dynamic_cast<CZooMap*>(CGameStateController::Get()->GetCurrentState());
    Expect(IsState("friendMap"), "Bob's visit button did not open his park");
    Expect(park && park->GetParkMode() == CZooMap::PARK_FRIEND, "Bob's park is not shown as a friend's park");
    Expect(CGameScriptProbe().Holds("social", "", true) == platform::IScriptProbe::Answer::No,
           "a script sees the social map over Bob's park");
  };
  s.checks[246] = [&] {
    CUIGift* gift = g_GamePtr->GetSocialMap()->GetGiftPanel();
    Expect(gift && gift->GetVisible(), "the gift button did not open the gift panel");
    if (gift)
      std::fprintf(stderr, "first gift at %s, accept at %s\n", Where(gift->GetGiftIcon(0)).c_str(),
                   Where(gift->GetAcceptButton()).c_str());
  };
  s.checks[220] = [&] {
    Expect(IsState(CSocialMap::kStateName), "the back key in Bob's park did not return to the map");
  };
  s.checks[320] = [&] {
    Expect(IsState(CGame::kParkState), "the home button did not return to the own park");
    Expect(g_GamePtr->GetHud()->GetVisible(), "the HUD is not back over the own park");
    Expect(g_GamePtr->GetStats()->m_SuspendCount == 0, "the statistics stay suspended after the social map");
    const int32_t cash = g_GamePtr->GetZooMap()->GetParkSimulator().GetCash();
    Expect(
        cash == cashBefore - int32_t(CUIGift::kAmounts[0]),
        "the gift was not booked once: cash " + std::to_string(cashBefore) + " -> " + std::to_string(cash));
  };
  s.checks[370] = [&] {
    const int32_t cash = g_GamePtr->GetZooMap()->GetParkSimulator().GetCash();
    const int32_t expected = cashBefore - int32_t(CUIGift::kAmounts[0]) + 2000;
    Expect(cash == expected, "Bob's gift of 2000 was not credited once when its mail opened: cash " +
                                 std::to_string(cash) + ", not " + std::to_string(expected));
  };
  s.checks[400] = [&] {
    const int32_t cash = g_GamePtr->GetZooMap()->GetParkSimulator().GetCash();
    const int32_t expected = cashBefore - int32_t(CUIGift::kAmounts[0]) + 2000;
    Expect(cash == expected, "closing the gift's mail credited it again: cash " + std::to_string(cash));
  };
  // The automatic save's cloud copy, as if its 181 s had gone by.
  s.checks[405] = [&] {
    g_LastCloudSaveTime -= CGame::kCloudSaveSeconds + 1;
    g_GamePtr->AutoSave(true);
  };
  const int code = Run(options, alice);
  server.Stop();
  if (code != 0) return Expect(false, "Alice's run did not launch"), 1;

  const gameserver::Player bob = server.GetPlayer("p-bob");
  size_t gifts = 0;
  for (const auto& n : bob.notifications) gifts += n.type == "gift_cash" && n.fromId == "p-alice";
  Expect(gifts == 1, "Bob received " + std::to_string(gifts) + " gifts from Alice, not 1");
  const gameserver::Player aliceOnServer = server.GetPlayer("p-alice");
  Expect(aliceOnServer.save && !aliceOnServer.save->rawData.empty(),
         "Alice's park was not copied to the server");
  if (aliceOnServer.save)
    if (std::string fault = gameserver::SaveImageFault(aliceOnServer.save->rawData); !fault.empty())
      Expect(false, "Alice's cloud copy: " + fault);
  // The two mails opened were acknowledged once credited; the third, still unread, waits.
  for (const auto& n : aliceOnServer.notifications)
    Expect(n.acked == (n.id != "n3"),
           "Alice's notification " + n.id + (n.acked ? " was" : " was not") + " acknowledged");
  for (const std::string& v : server.Violations()) Expect(false, "protocol violation: " + v);
  const std::string aliceFile = ReadFile(FindSave(work / "alice"));
  Expect(!aliceFile.empty() && aliceFile.find("p-bob") == std::string::npos, "Alice's save took Bob's park");
  if (g_Failures) return 1;
  std::printf("ok: social map, Bob's park visited and left, a gift sent; screenshots in %s\n", work.c_str());
  return 0;
}
