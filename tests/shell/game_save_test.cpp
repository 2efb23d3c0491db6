#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "base/chunk_fast_parser.h"
#include "base/chunk_parser.h"
#include "base/file_utils.h"
#include "base/save.h"
#include "shell/game.h"
#include "shell/game_state_controller.h"
#include "support/fake_platform.h"
#include "support/faulty_files.h"

namespace {

using Quorvane::CFileUtils;
using Quorvane::CSave;
using testing_support::FakePlatform;

// Adds a chunk holding only its version.
void AddVersionChunk(CSave& save, const char* name) {
  Quorvane::CChunkParser chunk(name);
  int32_t version = 1;
  chunk.Write(&version, 4, "ver");
  save.AddChunk(chunk.GetChunk(), true);
}

// The smallest whole park: an empty grid of 2 x 4 free tiles and the simulator's version.
void AddParkChunks(CSave& save) {
  Quorvane::CChunkFastParser park("ISOMAP");
  park.U32(2);
  park.U32(4);
  // Object is given no source data, only a size of 2 * 4 * 4 = 32 bytes, and returns where they
  // lie in the chunk. The eight tile words are filled in there, before GetChunk hands the chunk
  // over.
  auto* tiles = static_cast<uint8_t*>(park.Object(nullptr, 2 * 4 * 4));
  for (int i = 0; i < 8; ++i) Quorvane::WriteU32LE(tiles + 4 * i, 1);
  save.AddChunk(park.GetChunk(), true);
  Quorvane::CChunkParser simulator("SIM");
  uint32_t version = 3;
  simulator.Write(&version, 4, "version");
  save.AddChunk(simulator.GetChunk(), true);
}

// The save as the server sends it.
std::string AsBase64(CSave& save) {
  uint32_t length = 0;
  // The buffer belongs to the caller and is released with free. A null result becomes an empty
  // string, which the callers assert against before they use the text.
  char* text = save.SaveToB64(&length);
  std::string copy = text ? text : "";
  free(text);
  return copy;
}

// Never done, so a state entered by name stays current until the test enters another one.
struct IdleState : IGameState {
  void Update() override {}
  void Draw() override {}
  void Start() override {}
  void End(const char*) override {}
  bool IsDone() override { return false; }
};

class GameSaveTest : public ::testing::Test {
 protected:
  // A fresh game scene over the same files, as a restart of the game would be.
  void Boot() {
    if (game) game->Shut();
    game = std::make_unique<CGame>();
    game->Initialize(CGame::kEngineTestState);
    platform.App().RunScene(*game);
    CGameStateController::Get()->RegisterState(&menu, "mainmenu");
    CGameStateController::Get()->RegisterState(&other, "socialmap");
  }
  void TearDown() override {
    if (game) game->Shut();
  }
  void Enter(const char* state) { CGameStateController::Get()->Start(state); }
  std::string SaveBytes() { return platform.ReadText(platform.Files().WritableDir() + "savegame.dat"); }

  FakePlatform platform;
  std::unique_ptr<CGame> game;
  IdleState menu, other;
};

TEST_F(GameSaveTest, ProfileAndOptionsSurviveARestart) {
  Boot();
  Enter("mainmenu");
  game->GetPlayer()->m_Nickname = "Zoe";
  game->GetPlayer()->AddCash(250);
  game->GetOptions().m_MusicOn = 0;
  game->OnDevicePause();  // going to the background saves
  ASSERT_FALSE(SaveBytes().empty());

  Boot();
  EXPECT_STREQ(game->GetPlayer()->m_Nickname.GetData(), "Zoe");
  // The 250 added before the restart come on top of the 5000 a new player starts with.
  EXPECT_EQ(game->GetPlayer()->GetCash(), 5250);
  EXPECT_EQ(game->GetOptions().m_MusicOn, 0);
  EXPECT_EQ(game->GetOptions().m_SoundOn, 1);
  EXPECT_EQ(game->GetPlayer()->m_SaveCounter, 1);
}

TEST_F(GameSaveTest, AutomaticSaveEverySixtyOneSecondsWhereSavingIsAllowed) {
  Boot();
  Enter("socialmap");
  // The wall clock is moved without running frames; the steps after it give the game its chance to
  // notice that a save is due.
  platform.AdvanceWall(61);
  platform.Step(3);
  EXPECT_FALSE(game->CanSave());
  EXPECT_TRUE(SaveBytes().empty());

  Enter("mainmenu");  // skipped saves are retried every frame
  platform.Step(1);
  // The write runs in the background, so the file can be examined only after this call has waited
  // for it.
  ASSERT_TRUE(game->GetSave()->FinishBackgroundSave()) << "the timed save is written away from the frame";
  EXPECT_FALSE(SaveBytes().empty());
  EXPECT_EQ(game->GetPlayer()->m_SaveCounter, 1);

  // The count starts again at the last save: 30 s are too few, and the 31 s that follow make the
  // full 61.
  platform.AdvanceWall(30);
  platform.Step(1);
  EXPECT_EQ(game->GetPlayer()->m_SaveCounter, 1);
  platform.AdvanceWall(31);
  platform.Step(1);
  EXPECT_EQ(game->GetPlayer()->m_SaveCounter, 2);
}

TEST_F(GameSaveTest, ClockSetBackStillSaves) {
  Boot();
  Enter("mainmenu");
  // A day back makes the time since the last save negative. A plain "at least 61 s" test would
  // then hold back saving for a whole day.
  platform.AdvanceWall(-86400);
  platform.Step(1);
  EXPECT_EQ(game->GetPlayer()->m_SaveCounter, 1);
}

TEST_F(GameSaveTest, StartUpFallsBackToTheBackupWhenTheSaveIsGone) {
  Boot();
  Enter("mainmenu");
  game->GetPlayer()->m_Nickname = "Backup";
  game->AutoSave(false);
  game->AutoSave(false);  // the first write is now the ".old" copy
  const std::string dir = platform.Files().WritableDir();
  ASSERT_TRUE(platform.Files().Remove(dir + "savegame.dat"));
  Boot();
  EXPECT_STREQ(game->GetPlayer()->m_Nickname.GetData(), "Backup");
}

// A save the game must not touch (of a newer build, or one it cannot read) stops the start before
// any state runs: Initialize says so, and the save folder is left byte for byte as it was.
TEST_F(GameSaveTest, ASaveItMustNotTouchStopsTheStartAndLeavesTheFolderAlone) {
  Boot();
  Enter("mainmenu");
  game->GetPlayer()->m_Nickname = "Kept";
  game->AutoSave(false);
  game->AutoSave(false);
  game->Shut();
  game.reset();
  const std::string dir = platform.Files().WritableDir();
  auto folder = [&] {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
      files[entry.path().string()] =
          entry.is_regular_file() ? platform.ReadText(entry.path().string()) : "dir";
    return files;
  };
  struct SCase {
    const char* what;
    void (*prepare)(FakePlatform& platform, const std::string& dir);
    const char* said;
  } const cases[] = {
      {"a save of version 4",
       [](FakePlatform& platform, const std::string& dir) {
         std::string image = platform.ReadText(dir + "savegame.dat");
         // "savever" is the last chunk: its value is the four bytes before the trailer.
         Quorvane::WriteU32LE(reinterpret_cast<uint8_t*>(image.data() + image.size() - 24), 4);
         platform.Files().WriteAll(dir + "savegame.dat", image.data(), image.size());
       },
       "holds save version 4"},
      {"a directory in place of the save",
       [](FakePlatform&, const std::string& dir) {
         std::filesystem::remove(dir + "savegame.dat");
         std::filesystem::create_directories(dir + "savegame.dat/inside");
       },
       "cannot read"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare(platform, dir);
    const auto before = folder();
    game = std::make_unique<CGame>();
    EXPECT_EQ(game->Initialize("mainmenu"), CGame::kSaveRefusedStatus);
    EXPECT_TRUE(g_SaveRefused);
    EXPECT_TRUE(platform.UI().Logged(c.said)) << "the player is not told why";
    EXPECT_TRUE(platform.UI().Logged("savegame.dat")) << "the file is not named";
    game->Shut();
    game.reset();
    EXPECT_EQ(folder(), before) << "the save folder was touched";
  }
}

// One damaged byte in the profile: the chunks still fit together, but the "play" chunk is not one the
// player's reader takes. The backup must win, and must still be the backup after the next save.
TEST_F(GameSaveTest, ADamagedProfileNeverWinsOverTheBackup) {
  Boot();
  Enter("mainmenu");
  game->GetPlayer()->m_Nickname = "Keep";
  game->AutoSave(false);
  game->AutoSave(false);  // ".old" is now a whole save too
  const std::string dir = platform.Files().WritableDir();
  const std::string good = SaveBytes();
  ASSERT_EQ(good.compare(0, 4, "play"), 0) << "the profile is expected to open the save";
  // The "play" body: "ver" (key, length, payload) at 16, then "nick" at 28.
  auto with = [&](size_t at, uint32_t value) {
    std::string bytes = good;
    // Writes the value low byte first. In the "ver" entry the key is at 16, the length at 20 and
    // the payload at 24, so with(24, 0) clears the version; "nick" has its key at 28 and its
    // length at 32, which with(32, 5000) overstates.
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(value >> (8 * i));
    return bytes;
  };
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a renamed chunk", "plax" + good.substr(4)},
      {"\"play\" with version 0", with(24, 0)},
      {"a nickname longer than the body", with(32, 5000)},
      {"a file of zeros", std::string(16 * 20 + 20, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are laid out again for each case, and the ".bad" copy is removed, since the save
    // at the end of the previous round changed them.
    platform.WriteSaveFile("savegame.old", good);
    platform.WriteSaveFile("savegame.dat", c.bytes);
    platform.Files().Remove(dir + "savegame.bad");
    Boot();
    EXPECT_STREQ(game->GetPlayer()->m_Nickname.GetData(), "Keep")
        << "the profile should come from savegame.old, not from the damaged savegame.dat";
    Enter("mainmenu");
    game->AutoSave(false);
    // The strings are compared inside EXPECT_TRUE, so a failure prints the message and not the raw
    // bytes of two saves.
    EXPECT_TRUE(platform.ReadText(dir + "savegame.old") == good)
        << "the save after the start replaced the good savegame.old";
    EXPECT_TRUE(platform.ReadText(dir + "savegame.bad") == c.bytes)
        << "the damaged savegame.dat should have been kept as savegame.bad";
  }
}

TEST_F(GameSaveTest, ServerSaveRestoreChecksTheTextFirst) {
  Boot();
  Enter("mainmenu");
  game->GetPlayer()->m_Nickname = "Local";
  game->AutoSave(false);
  const std::string before = SaveBytes();

  EXPECT_FALSE(game->LoadGameSaveFromB64("%%% not base64 %%%"));
  EXPECT_FALSE(game->LoadGameSaveFromB64(""));
  EXPECT_EQ(SaveBytes(), before);

  // A whole save, but without a park, is refused too.
  CSave noPark(false, 3);
  // A "play" chunk alone makes the text decode to a proper save, so the refusal must come from the
  // missing park.
  AddVersionChunk(noPark, "play");
  const std::string text = AsBase64(noPark);
  ASSERT_FALSE(text.empty());
  EXPECT_FALSE(game->LoadGameSaveFromB64(text.c_str()));
  EXPECT_EQ(SaveBytes(), before);
}

TEST_F(GameSaveTest, ServerSaveRestoreKeepsTheLocalIdentityAndASpareCopy) {
  Boot();
  Enter("mainmenu");
  game->GetPlayer()->m_Nickname = "Local";
  game->AutoSave(false);

  CSave remote(false, 3);
  CPlayer remotePlayer;
  remotePlayer.m_Nickname = "Remote";
  remotePlayer.SetCash(99);
  remotePlayer.Serialize(&remote);
  AddParkChunks(remote);
  // Without the version that ends every save it would not be taken at the next start either.
  EXPECT_FALSE(game->LoadGameSaveFromB64(AsBase64(remote).c_str()));
  Quorvane::CChunkFastParser version(CSave::kVersionChunk);
  version.U32(3);
  remote.AddChunk(version.GetChunk(), true);
  const std::string text = AsBase64(remote);
  ASSERT_FALSE(text.empty());
  EXPECT_TRUE(game->LoadGameSaveFromB64(text.c_str()));
  EXPECT_STREQ(game->GetPlayer()->m_Nickname.GetData(), "Local");
  EXPECT_EQ(game->GetPlayer()->GetCash(), 99);
  EXPECT_TRUE(CFileUtils::Exists(CGame::kRestoreBackupPath));
}

TEST_F(GameSaveTest, AFailingSaveIsToldOnceAndAgainOnQuit) {
  Boot();
  Enter("mainmenu");
  testing_support::FaultyFiles files;
  // A save is first written under this temporary name, so failing it makes the save fail.
  files.FailWritesEndingWith("savegame.tmp");  // the disk is full
  // Searches the whole log on each call, so the counts add up over the test.
  auto count = [&](const std::string& part) {
    const auto& lines = platform.UI().LogLines();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.find(part) != std::string::npos; });
  };
  for (int i = 0; i < 3; ++i) game->AutoSave(false);
  EXPECT_EQ(count("Save failed: Could not write save file."), 1)
      << "three failed saves in a row should give one log line, not none or one each";
  EXPECT_TRUE(g_LastSaveFailed) << "the run must know its last save failed, to exit non-zero";

  files.FailWritesEndingWith("");  // room again
  game->AutoSave(false);
  EXPECT_EQ(count("Save: writing works again"), 1);
  EXPECT_FALSE(g_LastSaveFailed) << "a save that worked must clear the failure";

  files.FailWritesEndingWith("savegame.tmp");
  game->AutoSave(false);
  // One line from the first run of failures and one from this run; the successful save in between
  // is what allowed the second.
  EXPECT_EQ(count("Save failed: "), 2) << "a new run of failures is told again";
  game->Shut();
  EXPECT_EQ(count("the last save failed"), 1) << "quitting after a failed save must say so, once";
}

TEST_F(GameSaveTest, ShutDoesNotBringTheControllerBack) {
  Boot();
  game->Shut();
  EXPECT_FALSE(game->CanSave());
  // Peek is used because Get would create a new controller and hide the very thing being checked.
  EXPECT_EQ(CGameStateController::Peek(), nullptr);
}

}  // namespace
