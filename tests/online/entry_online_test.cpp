// The game entry online: a fresh install gets its profile from the server, a known player's save is
// checked against the cloud copy, and either way the entry goes on to the loading screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/online_game.h"
#include "online/online_services.h"
#include "shell/game.h"
#include "shell/game_entry_menu.h"
#include "shell/game_state_controller.h"
#include "shell/player.h"
#include "ui/dialog_box.h"
#include "ui/ui_button.h"

namespace {

using gameserver::Fault;
using online_test::OnlineGame;

// Runs a whole game against its own loopback server, so every case starts from a fresh player and
// an empty request log. The game waits in the engine's test state until Enter is called, which
// leaves room to set the player's identity with KnownAs and to arm faults first.
struct EntryRun {
  explicit EntryRun(gameserver::World world = gameserver::World::Default())
      : online(std::move(world), CGame::kEngineTestState) {}

  CGameEntryMenu& Enter() {
    CGameStateController* controller = CGameStateController::Get();
    controller->Start("gameEntryMenu");
    // The frames let the controller reach the entry state before its menu is fetched; the pointer
    // is dereferenced at once, so the menu must exist by then.
    online.platform.Step(2);
    return *online.game.GetGameEntryMenu();
  }
  bool ReachesLoading() {
    return online.Pump([] { return CGameStateController::Get()->IsCurrentState("updateMenu"); });
  }
  // Lists the requests the entry itself causes, in log order. A log of getAppConfig,
  // createProfile, getActivPromotions gives just createProfile: the first is skipped and the last
  // ends the walk.
  std::vector<std::string> Methods() {
    std::vector<std::string> methods;
    // Up to the loading screen's first request.
    for (const auto& r : online.server.Log()) {
      if (r.method == "getActivPromotions") break;
      if (r.method != "getAppConfig") methods.push_back(r.method);
    }
    return methods;
  }
  // Gives the local player the identity of someone the server's world already holds. The token is
  // copied from the server so that the requests are accepted, and the id must therefore exist
  // there. Call it before Enter.
  void KnownAs(const char* id, const char* nickname) {
    CPlayer& player = *online.game.GetPlayer();
    player.m_ServerId = id;
    player.m_ServerToken = online.server.GetPlayer(id).token.c_str();
    player.m_Nickname = nickname;
  }
  OnlineGame online;
};

TEST(EntryOnline, AFreshInstallGetsItsProfileFromTheServerAndGoesOnToLoading) {
  EntryRun run;
  CGameEntryMenu& entry = run.Enter();
  ASSERT_EQ(entry.GetStep(), CGameEntryMenu::STEP_NICKNAME);
  // The spaces around the name are there to be trimmed; the server must receive plain "Ann", as
  // checked below.
  ASSERT_TRUE(entry.OnNicknameInput("  Ann  "));
  EXPECT_EQ(entry.GetStep(), CGameEntryMenu::STEP_CREATE_PROFILE);
  ASSERT_TRUE(run.ReachesLoading()) << "stuck at step " << entry.GetStep();
  const CPlayer& player = *run.online.game.GetPlayer();
  EXPECT_FALSE(player.m_ServerId.IsEmpty());
  EXPECT_FALSE(player.m_FriendCode.IsEmpty());
  EXPECT_EQ(run.Methods(), std::vector<std::string>{"createProfile"});
  // Index 1 is the profile request, because the configuration request that Methods leaves out is
  // logged before it.
  EXPECT_EQ(run.online.server.Log()[1].params["name"], "Ann");
  // The identity is on disk for the next start, and goes with the next request.
  CPlayer reread;
  reread.Deserialize(run.online.game.GetSave());
  EXPECT_EQ(std::string(reread.m_ServerId.GetData()), player.m_ServerId.GetData());
  bool polled = false;
  // The flag is set only by status 0, so a refused identity leaves it false and shows up as a pump
  // that runs out.
  run.online.game.GetOnline()->GetServer().GetNotifications(
      [&](CGameServerRequest* r) { polled = r->GetStatus() == 0; }, nullptr);
  ASSERT_TRUE(run.online.Pump([&] { return polled; })) << "the new identity was not accepted";
  for (const std::string& v : run.online.server.Violations()) ADD_FAILURE() << v;
}

TEST(EntryOnline, AKnownPlayerHasTheCloudSaveCheckedAndARenameSent) {
  const struct {
    const char* name;
    const char* savedNickname;  // "" asks for a new one, which is then sent
    std::vector<std::string> methods;
  } cases[] = {
      {"same name", "Alice", {"getMySaveGame"}},
      {"new name", "", {"setProfileDetails", "getMySaveGame"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EntryRun run;
    run.KnownAs("p-alice", c.savedNickname);
    CGameEntryMenu& entry = run.Enter();
    if (!*c.savedNickname) ASSERT_TRUE(entry.OnNicknameInput("Alicia"));
    ASSERT_TRUE(run.ReachesLoading())
        << "stuck at step " << entry.GetStep() << " after " << run.Methods().size() << " requests, "
        << run.online.server.Log().back().body;
    // The order counts as well as the names: the rename has to go out before the save check.
    EXPECT_EQ(run.Methods(), c.methods);
    EXPECT_FALSE(run.online.game.GetDialogBox()->IsOpen()) << "no server save is no reason to ask";
    if (!*c.savedNickname) EXPECT_EQ(run.online.server.GetPlayer("p-alice").name, "Alicia");
  }
}

// A refused save check asks whether to try again: yes asks the server again, no plays on.
TEST(EntryOnline, AFailedSaveCheckOffersARetry) {
  // Answer 0 presses yes and answer 1 presses no; each gets its own run because the armed fault is
  // used up by the first check.
  for (const int answer : {0, 1}) {
    SCOPED_TRACE(answer == 0 ? "yes" : "no");
    EntryRun run;
    run.online.server.Arm("getMySaveGame", 1, Fault::Error(1));
    run.KnownAs("p-alice", "Alice");
    CGameEntryMenu& entry = run.Enter();
    Quorvane::CUIDialogBox& box = *run.online.game.GetDialogBox();
    ASSERT_TRUE(run.online.Pump([&] { return box.IsOpen(); }));
    EXPECT_EQ(entry.GetStep(), CGameEntryMenu::STEP_CHECK_SAVE);
    // The release callback is called directly with the chosen button. Yes is button 0 and no is
    // button 2, so the index is not the answer's own number.
    Quorvane::CUIDialogBox::OnReleaseCB(&box, box.GetButton(answer == 0 ? 0 : 2), 0, 0);
    ASSERT_TRUE(run.ReachesLoading()) << "stuck at step " << entry.GetStep();
    // Yes gives two requests, the refused check and its repeat, which meets a healthy server. No
    // leaves only the refused one.
    EXPECT_EQ(run.Methods().size(), answer == 0 ? 2u : 1u);
  }
}

}  // namespace
