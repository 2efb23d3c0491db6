// The save folder as the game finds it at start-up. The input holds
//   one byte saying which of "savegame.dat", "savegame.tmp" and "savegame.old" exist (bits 0, 1, 2),
//   then the bytes of those files in that order, separated by kFileSeparator
// (a file without its part is empty; parts beyond the last file are ignored).
// The game is launched on that folder straight into the main menu, as the engine launches it once
// the splash is over: it chooses the file to load and reads the profile and the options from it.
// It then goes to the background from the main menu, which saves, and is launched again: the
// second launch must find what the first one saved. A start the save refuses leaves the folder
// as it was.
// `save dump` and `save check` look at every file too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/save_dump.h"
#include "shell/app_delegate.h"
#include "shell/game.h"
#include "shell/game_state_controller.h"
#include "support/fuzz_engine.h"

namespace {

using fuzz_support::Engine;

constexpr const char* kSaveFiles[] = {"savegame.dat", "savegame.tmp", "savegame.old"};
// One of the states the game saves from; started first, it reads the profile as the end of the
// splash does.
constexpr const char* kMainMenu = "mainmenu";

// What the save keeps of the profile and the options.
struct SProfile {
  std::string nickname, serverId, serverToken, email, socialId, socialToken, gamesId, gamesToken, friendCode;
  int32_t cash = 0, ap = 0, score = 0, saveCounter = 0;
  uint32_t flags = 0;
  double saveDate = 0;
  uint8_t coppaPermit = 0, coppaUnder = 0, musicOn = 0, soundOn = 0;

  explicit SProfile(CGame& game) {
    const CPlayer& player = *game.GetPlayer();
    nickname = player.m_Nickname.GetData(), serverId = player.m_ServerId.GetData();
    serverToken = player.m_ServerToken.GetData(), email = player.m_Email.GetData();
    socialId = player.m_SocialId.GetData(), socialToken = player.m_SocialToken.GetData();
    gamesId = player.m_GamesServiceId.GetData(), gamesToken = player.m_GamesServiceToken.GetData();
    friendCode = player.m_FriendCode.GetData();
    cash = player.GetCash(), ap = player.GetAP(), score = player.m_Score;
    saveCounter = player.m_SaveCounter, flags = player.m_Flags, saveDate = player.m_SaveDate;
    coppaPermit = player.m_CoppaPermit, coppaUnder = player.m_CoppaUnder;
    musicOn = game.GetOptions().m_MusicOn, soundOn = game.GetOptions().m_SoundOn;
  }
  bool operator==(const SProfile&) const = default;
};

void WriteSaveFolder(const uint8_t* data, size_t size) {
  const std::string folder = Engine().Files().WritableDir();
  fuzz_support::EmptyDirectory(folder);
  if (size == 0) return;
  const std::vector<std::string_view> parts = fuzz_support::SplitFiles(data + 1, size - 1);
  size_t part = 0;
  for (size_t i = 0; i < std::size(kSaveFiles); ++i) {
    if (!(data[0] & (1u << i))) continue;
    const std::string_view bytes = part < parts.size() ? parts[part] : std::string_view();
    ++part;
    fuzz_support::PutFile(folder + kSaveFiles[i], bytes);
  }
}

// Every file of the save folder with its bytes.
std::map<std::string, std::string> FolderContents() {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(Engine().Files().WritableDir(), ec)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

void LookWithTheSaveTools() {
  const std::string folder = Engine().Files().WritableDir();
  for (const char* name : kSaveFiles) {
    std::ostringstream out;
    Quorvane::DumpSave(folder + name, out);
    Quorvane::CheckSave(folder + name, out);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteSaveFolder(data, size);
  Engine().UI().ClearLog();
  LookWithTheSaveTools();

  // A save the game must not load (unreadable, or written by a newer build) stops the start, and
  // the folder stays exactly as it was.
  const std::map<std::string, std::string> before = FolderContents();
  CAppDelegate delegate(kMainMenu);
  if (!delegate.OnLaunch()) {
    if (FolderContents() != before) fuzz_support::Fail("the start was refused, but the save folder changed");
    return 0;
  }
  if (!CGameStateController::Get()->IsCurrentState(kMainMenu))
    fuzz_support::Fail("the game did not start in the main menu");
  delegate.OnEnterBackground();
  const SProfile saved(*g_GamePtr);
  delegate.OnDestroy();

  if (!delegate.OnLaunch()) fuzz_support::Fail("the game did not launch a second time");
  const SProfile loaded(*g_GamePtr);
  delegate.OnDestroy();
  if (!(loaded == saved))
    fuzz_support::Fail(
        "the profile saved on going to the background (\"%s\", %d cash, save %d) came back as "
        "(\"%s\", %d cash, save %d) at the next launch: the save or the choice of file lost it",
        saved.nickname.c_str(), saved.cash, saved.saveCounter, loaded.nickname.c_str(), loaded.cash,
        loaded.saveCounter);
  return 0;
}
