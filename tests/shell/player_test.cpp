/*
 * Checks how the player's profile and the game options travel through a save, and how loading
 * copes with odd or edited data. Serialize puts a "play" or "options" chunk into the save and
 * Deserialize finds it there by name. Chunks that the game itself would not write are put together
 * by hand with CChunkParser and added to the same save. Money is masked inside the chunk and plain
 * through the getters, so hand-made amounts must go through Mask first.
 */
#include "shell/player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "base/chunk_parser.h"
#include "base/save.h"
#include "shell/game_options.h"
#include "support/fake_platform.h"

namespace {

using Quorvane::CChunkParser;
using Quorvane::CSave;

class PlayerTest : public ::testing::Test {
 protected:
  testing_support::FakePlatform platform;
  CSave save{false, 3};
};

TEST_F(PlayerTest, NewProfileShowsPlainStartValuesButStoresMaskedWords) {
  CPlayer player;
  EXPECT_EQ(player.GetCash(), 5000);
  EXPECT_EQ(player.GetAP(), 0);
  EXPECT_EQ(player.m_Flags, 0x60000u);
  player.Serialize(&save);
  CChunkParser chunk(save.FindChunk("play"), true);
  EXPECT_EQ(chunk.S32("ver"), 1);
  // The stored word must differ from the amount, and Unmask must bring the amount back.
  EXPECT_NE(chunk.S32("wm"), 5000);
  EXPECT_EQ(CPlayer::Unmask(chunk.S32("wm")), 5000);
}

// Builds the expected chunk entry by entry and compares it with the written one byte for byte, so
// a moved key or a changed size fails.
TEST_F(PlayerTest, PlayChunkKeepsItsLayout) {
  CPlayer player;
  player.m_Nickname = "Ada";
  player.m_FriendCode = "F1";
  player.m_CoppaUnder = 1;
  player.Serialize(&save);

  CChunkParser expected("play");
  auto i32 = [&](int32_t value, const char* key) { expected.Write(&value, 4, key); };
  i32(1, "ver");
  expected.String("Ada", "nick");
  i32(CPlayer::Mask(5000), "wm");
  i32(CPlayer::Mask(0), "sm");
  i32(0, "sc");
  i32(0x60000, "lk");
  // Serialize raises the counter before writing it, so a first save already holds 1.
  i32(1, "savecounter");
  // The fake clock is not stepped in this test, so the saved date and this one agree.
  expected.F64(double(platform.Clock().WallSeconds()), "savedate");
  for (const char* key : {"sid", "token", "email", "fbid", "fbtoken", "googleid", "googletoken"})
    expected.String("", key);
  expected.String("F1", "friendcode");
  const uint8_t permit = 0, under = 1;
  expected.Write(&permit, 1, "coppaprmt");
  expected.Write(&under, 1, "coppaund");

  const Quorvane::SSaveChunk* written = save.FindChunk("play");
  ASSERT_NE(written, nullptr);
  const auto* a = reinterpret_cast<const uint8_t*>(written);
  const auto* b = reinterpret_cast<const uint8_t*>(expected.GetChunk());
  EXPECT_EQ(std::vector<uint8_t>(a, a + written->GetTotalSize()),
            std::vector<uint8_t>(b, b + expected.GetChunk()->GetTotalSize()))
      << "the \"play\" chunk must keep its keys, their order and their sizes: older saves depend on it";
}

TEST_F(PlayerTest, RoundTripAndSaveCounter) {
  CPlayer player;
  player.m_Nickname = "Ada";
  player.m_ServerId = "s-1";
  player.m_ServerToken = "tok";
  player.m_FriendCode = "ABCDE";
  player.AddCash(1234);
  player.AddAP(7);
  player.m_Flags |= CPlayer::kFlagRated;
  player.m_CoppaUnder = 1;
  player.Serialize(&save);
  // The second save must win over the first: the loaded counter below is 2, not 1.
  player.Serialize(&save);
  EXPECT_EQ(player.m_SaveCounter, 2);

  CPlayer loaded;
  loaded.Deserialize(&save);
  EXPECT_STREQ(loaded.m_Nickname.GetData(), "Ada");
  EXPECT_STREQ(loaded.m_ServerToken.GetData(), "tok");
  EXPECT_STREQ(loaded.m_FriendCode.GetData(), "ABCDE");
  // The 5000 of a new profile plus 1234.
  EXPECT_EQ(loaded.GetCash(), 6234);
  EXPECT_EQ(loaded.GetAP(), 7);
  // The starting flags 0x60000 with the rated bit, 2, added.
  EXPECT_EQ(loaded.m_Flags, 0x60002u);
  EXPECT_EQ(loaded.m_SaveCounter, 2);
  EXPECT_EQ(loaded.m_SaveDate, double(platform.Clock().WallSeconds()));
  EXPECT_EQ(loaded.m_CoppaUnder, 1);

  // A save may hold the largest count already: it stays there rather than overflow.
  loaded.m_SaveCounter = INT32_MAX;
  loaded.Serialize(&save);
  EXPECT_EQ(loaded.m_SaveCounter, INT32_MAX) << "the save counter must stop at its largest value";
}

TEST_F(PlayerTest, RestoreKeepsTheLocalIdentityButTakesTheMoney) {
  CPlayer server;
  server.m_Nickname = "Remote";
  server.m_ServerId = "remote-id";
  server.SetCash(42);
  server.Serialize(&save);

  CPlayer local;
  local.m_Nickname = "Local";
  local.m_ServerId = "local-id";
  // Must be set before Deserialize, which then leaves the name and server id alone but still takes
  // the cash and the save counter.
  local.m_TakeIdentityFromSave = false;
  local.Deserialize(&save);
  EXPECT_STREQ(local.m_Nickname.GetData(), "Local");
  EXPECT_STREQ(local.m_ServerId.GetData(), "local-id");
  EXPECT_EQ(local.GetCash(), 42);
  EXPECT_EQ(local.m_SaveCounter, 1);
}

TEST_F(PlayerTest, AnyNonZeroVersionReadsAlikeAndZeroChangesNothing) {
  // Both rounds use one save, so the chunk of version 0 has to replace that of version 2. If the
  // older one were still found, the cash would be 77 instead of 5000.
  for (int32_t version : {2, 0}) {
    CChunkParser chunk("play");
    chunk.Write(&version, 4, "ver");
    int32_t cash = CPlayer::Mask(77);
    chunk.Write(&cash, 4, "wm");
    save.AddChunk(chunk.GetChunk(), true);
    CPlayer player;
    player.Deserialize(&save);
    EXPECT_EQ(player.GetCash(), version ? 77 : 5000) << version;
  }
}

TEST_F(PlayerTest, MoneySaturatesAndEditedSavesComeBackIntoRange) {
  CPlayer player;
  // Added to the starting 5000 this would pass the 32-bit limit, so the sum stops there.
  player.AddCash(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(player.GetCash(), std::numeric_limits<int32_t>::max());
  // The amount does not fit in 32 bits, and the balance stops at 0 instead of going negative.
  player.AddCash(-int64_t(1) << 40);
  EXPECT_EQ(player.GetCash(), 0);

  CChunkParser chunk("play");
  // Masked like a real entry, so that loading unmasks it to -500 and then has to lift it to 0.
  int32_t version = 1, negative = CPlayer::Mask(-500);
  chunk.Write(&version, 4, "ver");
  chunk.Write(&negative, 4, "sm");
  save.AddChunk(chunk.GetChunk(), true);
  player.Deserialize(&save);
  EXPECT_EQ(player.GetAP(), 0);
}

TEST_F(PlayerTest, TextWithoutItsNulIsCutAtTheEntry) {
  CChunkParser chunk("play");
  int32_t version = 1;
  chunk.Write(&version, 4, "ver");
  // Only three bytes are stored, so the reader must end the text by the entry's size and not look
  // for a NUL beyond it.
  chunk.Write("abcdef", 3, "nick");  // no NUL inside the entry
  save.AddChunk(chunk.GetChunk(), true);
  CPlayer player;
  player.Deserialize(&save);
  EXPECT_STREQ(player.m_Nickname.GetData(), "abc");
}

TEST_F(PlayerTest, OptionsChunkLayoutAndVersionCheck) {
  SGameOptions options;
  options.m_MusicOn = 0;
  options.Serialize(&save);
  const Quorvane::SSaveChunk* chunk = save.FindChunk("options");
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(chunk->GetTotalSize(), 52u);
  SGameOptions loaded;
  loaded.Deserialize(&save);
  EXPECT_EQ(loaded.m_MusicOn, 0);
  EXPECT_EQ(loaded.m_SoundOn, 1);

  CChunkParser other("options");
  // Unlike the "play" chunk, the options ignore version 2: the stored 0 is not taken and sound
  // stays at its default of 1.
  int32_t version = 2;
  uint8_t off = 0;
  other.Write(&version, 4, "ver");
  other.Write(&off, 1, "son");
  save.AddChunk(other.GetChunk(), true);
  SGameOptions untouched;
  untouched.Deserialize(&save);
  EXPECT_EQ(untouched.m_SoundOn, 1);
}

}  // namespace
