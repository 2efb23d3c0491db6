/*
 * Runs CSave against real files in a fake platform's folder and checks which copy a load picks
 * after saves that succeed, fail or stop halfway. A save goes to ".tmp" first, the earlier ".dat"
 * is kept as ".old", and a rename puts the new file in place; a damaged file is set aside as
 * ".bad". Most tests mark their saves with a generation number in the chunk "gen", so reading that
 * number back tells which save survived. Failures come from a hook that stops a save after a given
 * step, from a file layer that refuses reads or writes, or from bytes changed by hand.
 */
#include "base/save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/chunk_fast_parser.h"
#include "base/chunk_parser.h"
#include "base/file_utils.h"
#include "base/save_record.h"
#include "base/save_schema.h"
#include "support/fake_platform.h"
#include "support/faulty_files.h"

namespace {

using namespace Quorvane;

// Adds a chunk of count copies of value, replacing one of the same name. It takes 16 bytes of
// header and 4 for each copy: 20 bytes for one, 48 for eight. The count matters because SaveToDisk
// refuses a save with only 20 bytes of data.
void AddFast(CSave& save, const char* name, uint32_t value, uint32_t count = 1) {
  CChunkFastParser writer(name);
  for (uint32_t i = 0; i < count; ++i) writer.U32(value);
  save.AddChunk(writer.GetChunk(), true);
}

// Reads the first number of the chunk, so the result does not depend on how many copies AddFast
// wrote.
uint32_t FastValue(const CSave& save, const char* name) {
  return CChunkFastParser(save.FindChunk(name)).U32();
}

// Lists the chunks in stored order by stepping from header to header; GetTotalSize counts the
// header too. A tail shorter than a header ends the walk.
std::vector<std::string> Names(const CSave& save) {
  std::vector<std::string> names;
  for (size_t at = 0; at + kChunkHeaderSize <= save.GetDataSize();) {
    auto* chunk = reinterpret_cast<const SSaveChunk*>(save.GetData() + at);
    // The length is bounded because a name that fills its field has no ending NUL.
    names.emplace_back(chunk->m_Name, strnlen(chunk->m_Name, kChunkNameSize));
    at += chunk->GetTotalSize();
  }
  return names;
}

// The members are public because callbacks without captures reach them through a SaveTest pointer
// or reference, and a derived test class may not use protected members that way.
class SaveTest : public ::testing::Test {
 public:
  // The hook is static and outlives the test: left set, it would stop the saves of the tests that
  // follow. The platform is a member, so it still exists while CFileUtils shuts down.
  void TearDown() override {
    CSave::s_TestStopAfterStep = nullptr;
    CFileUtils::Shut();
  }
  std::string Real(const char* path) { return CFileUtils::GetPlatformPath(path); }
  std::vector<uint8_t> Disk(const char* path) {
    std::vector<uint8_t> bytes;
    fake.Files().ReadAll(Real(path), bytes);
    return bytes;
  }
  // A failed ASSERT leaves only this helper; the test that called it runs on.
  void PutDisk(const char* path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(fake.Files().WriteAll(Real(path), bytes.data(), bytes.size()));
  }
  // A half-written file under that name. It is a new file: the backup may be a second name of the
  // save itself, which a kill during its making never shortens.
  void Truncate(const char* path, size_t size) {
    const std::string real = Real(path);
    // The bytes must be in memory before the file is removed. A size beyond the end keeps the
    // whole text.
    std::string bytes = fake.ReadText(real).substr(0, size);
    std::filesystem::remove(real);
    fake.Files().WriteAll(real, bytes.data(), bytes.size());
  }
  // A save holding a generation number, written to the default file.
  void WriteGeneration(uint32_t generation) {
    // Eight copies make a 48-byte chunk. With 20 bytes of "savever" and a 20-byte trailer the file
    // has 88 bytes, which is what the cut sizes in the tests below are measured against.
    CSave save(false, 3);
    AddFast(save, "gen", generation, 8);
    ASSERT_TRUE(save.SaveToDisk(nullptr, false, true));
  }
  testing_support::FakePlatform fake;
};

TEST_F(SaveTest, AddChunkReplacesInPlace) {
  CSave save(false, 3);
  EXPECT_FALSE(save.HasData());
  EXPECT_EQ(save.FindChunk("a"), nullptr);
  AddFast(save, "a", 1);
  AddFast(save, "b", 2);
  AddFast(save, "c", 3);
  AddFast(save, "b", 9, 5);  // longer: "c" moves up by 16 bytes
  EXPECT_EQ(Names(save), (std::vector<std::string>{"a", "b", "c"}));
  // "b" now has five numbers, 16 + 20 = 36 bytes, between two chunks of 20.
  EXPECT_EQ(save.GetDataSize(), 20u + 36u + 20u);
  EXPECT_EQ(FastValue(save, "b"), 9u);
  EXPECT_EQ(FastValue(save, "c"), 3u);
  // Replacing with a shorter chunk closes the gap: 76 - 16 = 60.
  AddFast(save, "b", 4);
  EXPECT_EQ(save.GetDataSize(), 60u);

  // A chunk without a body is not stored, and neither is a null one; both leave the size at 60.
  CChunkFastParser empty("e");
  save.AddChunk(empty.GetChunk(), true);
  save.AddChunk(nullptr, true);
  EXPECT_EQ(save.GetDataSize(), 60u);
  CChunkFastParser again("a");
  again.U32(5);
  save.AddChunk(again.GetChunk(), false);  // without replace: appended
  EXPECT_EQ(Names(save).size(), 4u);
  // With two chunks named "a", FindChunk returns the first, so the appended 5 stays hidden behind
  // the 1.
  EXPECT_EQ(FastValue(save, "a"), 1u);
  EXPECT_TRUE(save.CheckSize());
}

TEST_F(SaveTest, SaveAndLoadRoundTrip) {
  CSave save(false, 3);
  CChunkParser options("options");
  uint32_t ver = 1;
  options.Write(&ver, 4, "ver");
  save.AddChunk(options.GetChunk(), true);
  ASSERT_TRUE(save.SaveToDisk(nullptr, false, true));
  std::vector<uint8_t> disk = Disk(CSave::kSavePath);
  // The file is the data in memory plus a 20-byte trailer. GetDataSize is read after the save
  // because SaveToDisk has put "savever" into the object itself.
  ASSERT_EQ(disk.size(), save.GetDataSize() + 20);
  EXPECT_EQ(std::memcmp(disk.data(), save.GetData(), save.GetDataSize()), 0);
  EXPECT_FALSE(CFileUtils::Exists(CSave::kTempPath));
  EXPECT_EQ(Names(save), (std::vector<std::string>{"options", "savever"}));

  int calls = 0;
  CSave loaded(false, 3);
  // The callback cannot capture, so its state comes through the user pointer. Its result counts:
  // returning false fails the load, as the last case here shows.
  loaded.RegisterAfterLoad(&calls, [](void* user, CSave* s) {
    ++*static_cast<int*>(user);
    return s->FindChunk("options") != nullptr;
  });
  EXPECT_TRUE(loaded.Exists());
  EXPECT_TRUE(loaded.LoadFromDisk(nullptr));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(loaded.CheckSum(), 1);
  EXPECT_EQ(loaded.GetLoadedFile(), CSave::kSavePath);
  EXPECT_EQ(CChunkParser(loaded.FindChunk("options"), true).U32("ver"), 1u);

  // A callback that disagrees makes the load fail.
  CSave refused(false, 3);
  refused.RegisterAfterLoad(nullptr, [](void*, CSave*) { return false; });
  EXPECT_FALSE(refused.LoadFromDisk(nullptr));
}

TEST_F(SaveTest, SecondSaveKeepsTheFirstAsBackup) {
  WriteGeneration(1);
  WriteGeneration(2);
  CSave old(true, 3);
  ASSERT_TRUE(old.LoadFromDisk(CSave::kBackupPath));
  EXPECT_EQ(FastValue(old, "gen"), 1u);
  CSave current(true, 3);
  ASSERT_TRUE(current.LoadFromDisk(nullptr));
  EXPECT_EQ(FastValue(current, "gen"), 2u);
}

// A version 3 build that loads a version 2 save goes on writing 2 until SetUpgradeFlag is called.
// Only the save after that writes 3, and GetLoadedVersion then follows it.
TEST_F(SaveTest, VersionFollowsTheUpgradeFlag) {
  CSave old(false, 2);
  AddFast(old, "x", 1);
  ASSERT_TRUE(old.SaveToDisk(nullptr, false, true));

  CSave save(false, 3);
  ASSERT_TRUE(save.LoadFromDisk(nullptr));
  EXPECT_EQ(save.GetLoadedVersion(), 2u);
  ASSERT_TRUE(save.SaveToDisk(nullptr, false, true));
  EXPECT_EQ(FastValue(save, "savever"), 2u);
  save.SetUpgradeFlag();
  ASSERT_TRUE(save.SaveToDisk(nullptr, false, true));
  EXPECT_EQ(FastValue(save, "savever"), 3u);
  EXPECT_EQ(save.GetLoadedVersion(), 3u);
  // Without the version chunk, nothing is added.
  CSave bare(false, 3);
  // Two copies give 24 bytes, enough to be written without the help of a version chunk.
  AddFast(bare, "x", 1, 2);
  ASSERT_TRUE(bare.SaveToDisk("ram://bare.dat", false, false));
  EXPECT_EQ(bare.FindChunk("savever"), nullptr);
}

TEST_F(SaveTest, NothingIsWrittenWhenItCannotBe) {
  CSave small(false, 3);
  AddFast(small, "a", 1);  // 20 bytes of data
  EXPECT_FALSE(small.SaveToDisk(nullptr, false, false));
  EXPECT_FALSE(CFileUtils::Exists(CSave::kSavePath));

  CSave readOnly(true, 3);
  // Four copies make 32 bytes, so the size is no reason to refuse; the read-only flag given to the
  // constructor is.
  AddFast(readOnly, "a", 1, 4);
  EXPECT_FALSE(readOnly.SaveToDisk(nullptr, true, true));
  EXPECT_FALSE(CFileUtils::Exists(CSave::kSavePath));

  // A path whose folder is missing: the error is shown only when asked for.
  CSave save(false, 3);
  AddFast(save, "a", 1, 4);
  EXPECT_FALSE(save.SaveToDisk("ram://no/dir/save.dat", false, true));
  EXPECT_TRUE(fake.UI().MessageBoxes().empty());
  EXPECT_FALSE(save.SaveToDisk("ram://no/dir/save.dat", true, true));
  ASSERT_EQ(fake.UI().MessageBoxes().size(), 1u);
  EXPECT_EQ(fake.UI().MessageBoxes()[0].title, "File error");
  EXPECT_EQ(fake.UI().MessageBoxes()[0].text, "Could not write save file.");
}

TEST_F(SaveTest, FailedRenameKeepsTheOldSave) {
  WriteGeneration(1);
  // A directory where the save should go cannot be replaced by the new file.
  std::filesystem::remove(Real(CSave::kSavePath));
  // The write to ".tmp" still succeeds and just the final rename fails, which is why the message
  // differs from the one for a failed write.
  std::filesystem::create_directory(Real(CSave::kSavePath));
  CSave save(false, 3);
  AddFast(save, "gen", 2, 8);
  EXPECT_FALSE(save.SaveToDisk(nullptr, true, true));
  ASSERT_FALSE(fake.UI().MessageBoxes().empty());
  EXPECT_EQ(fake.UI().MessageBoxes().back().text, "Can't write new saved game!");
  // The directory has to go before the load: something unreadable in place of the save stops a
  // load instead of letting it move on to ".tmp".
  std::filesystem::remove(Real(CSave::kSavePath));
  // The new save waits whole in ".tmp", the previous one in ".old".
  CSave loaded(true, 3);
  ASSERT_TRUE(loaded.LoadFromDisk(nullptr));
  EXPECT_EQ(FastValue(loaded, "gen"), 2u);
  EXPECT_EQ(loaded.GetLoadedFile(), CSave::kTempPath);
}

TEST_F(SaveTest, TheNewNameIsMadeDurable) {
  WriteGeneration(1);
  // Made after the first save, so the journal can hold only the steps of the second.
  testing_support::FaultyFiles files;
  WriteGeneration(2);
  const std::vector<std::string>& journal = files.Journal();
  const std::string rename = "rename " + Real(CSave::kTempPath) + " " + Real(CSave::kSavePath);
  const std::string sync = "sync " + fake.Files().WritableDir();
  const auto renamed = std::find(journal.begin(), journal.end(), rename);
  ASSERT_NE(renamed, journal.end()) << "the save was not renamed into place";
  // The search starts at the rename, since a sync before it says nothing about the new name.
  EXPECT_TRUE(std::find(renamed, journal.end(), sync) != journal.end())
      << "the save directory must be synced after \"" << rename << "\", or a power cut can lose the new name";
}

TEST_F(SaveTest, AFullDiskKeepsTheSaveAndLeavesNoScratchFile) {
  WriteGeneration(1);
  // Taken before the failing save, so that the old file can be compared byte for byte afterwards.
  const std::vector<uint8_t> before = Disk(CSave::kSavePath);
  testing_support::FaultyFiles files;
  files.FailWritesEndingWith("savegame.tmp");
  CSave save(false, 3);
  AddFast(save, "gen", 2, 8);
  EXPECT_FALSE(save.SaveToDisk(nullptr, false, true));
  EXPECT_FALSE(CFileUtils::Exists(CSave::kTempPath))
      << "a save that failed left a savegame.tmp of " << CFileUtils::GetSize(CSave::kTempPath)
      << " bytes: delete what the failed write left";
  EXPECT_EQ(Disk(CSave::kSavePath), before) << "the failed save touched the previous one";
  EXPECT_EQ(save.GetLastError(), "Could not write save file.");

  files.FailWritesEndingWith("");
  EXPECT_TRUE(save.SaveToDisk(nullptr, false, true));
  EXPECT_EQ(save.GetLastError(), "") << "a save that worked must clear the last error";
}

TEST_F(SaveTest, BackgroundSavesReachTheDiskInOrderAndTheNewestWaitingWins) {
  WriteGeneration(1);
  CSave save(false, 3);
  // Each call takes its own image of the data, so "gen" may change again at once. An image still
  // waiting when a newer one arrives may be dropped, but the last must be written.
  for (uint32_t generation : {2u, 3u, 4u}) {
    AddFast(save, "gen", generation, 8);
    ASSERT_TRUE(save.SaveToDiskInBackground(true)) << save.GetLastError();
  }
  ASSERT_TRUE(save.FinishBackgroundSave()) << save.GetLastError();
  bool saved = false;
  // False here means there is no result left to collect, not that a save failed; a failure is told
  // through the argument.
  EXPECT_FALSE(save.PollBackgroundSave(saved)) << "every write was already collected";

  CSave loaded(true, 3);
  ASSERT_TRUE(loaded.LoadFromDisk(nullptr));
  EXPECT_EQ(loaded.GetLoadedFile(), CSave::kSavePath);
  EXPECT_EQ(FastValue(loaded, "gen"), 4u) << "the last image handed to the writer must be the one on disk";
  CSave backup(true, 3);
  ASSERT_TRUE(backup.LoadFromDisk(CSave::kBackupPath)) << "the backup must be a whole earlier save";
  // Which generation is the backup depends on how far the worker got between the calls: 1, 2 or 3
  // are all right.
  EXPECT_LT(FastValue(backup, "gen"), 4u);

  // A save of the game's own thread waits for the writer, so the files never go back in time.
  AddFast(save, "gen", 5, 8);
  ASSERT_TRUE(save.SaveToDiskInBackground(true));
  AddFast(save, "gen", 6, 8);
  ASSERT_TRUE(save.SaveToDisk(nullptr, false, true));
  ASSERT_TRUE(loaded.LoadFromDisk(nullptr));
  EXPECT_EQ(FastValue(loaded, "gen"), 6u);
}

TEST_F(SaveTest, AFailedBackgroundSaveIsReportedAndKeepsThePreviousSave) {
  WriteGeneration(1);
  const std::vector<uint8_t> before = Disk(CSave::kSavePath);
  testing_support::FaultyFiles files;
  files.FailWritesEndingWith("savegame.tmp");
  CSave save(false, 3);
  AddFast(save, "gen", 2, 8);
  ASSERT_TRUE(save.SaveToDiskInBackground(true)) << "the image is taken even when the disk will refuse it";
  // Starts as true so that the false expected below can only come from PollBackgroundSave. The
  // loop ends once the worker's result has been collected.
  bool saved = true;
  while (!save.PollBackgroundSave(saved)) std::this_thread::yield();
  EXPECT_FALSE(saved) << "a write that failed on the worker must be reported when it is collected";
  EXPECT_EQ(save.GetLastError(), "Could not write save file.");
  EXPECT_EQ(Disk(CSave::kSavePath), before) << "the failed write touched the previous save";
  EXPECT_FALSE(CFileUtils::Exists(CSave::kTempPath)) << "a failed write left its savegame.tmp";

  files.FailWritesEndingWith("");
  ASSERT_TRUE(save.SaveToDiskInBackground(true));
  EXPECT_TRUE(save.FinishBackgroundSave()) << "writing works again: " << save.GetLastError();
}

// A kill after each step of a save, with the file being written at that step possibly cut short:
// the next start must find the previous or the new save whole.
TEST_F(SaveTest, KillAtEveryStepLeavesAWholeSave) {
  // The hook takes a lambda without captures, which can still use static locals; that is how the
  // step, the cut flag and the fixture reach it.
  static int s_stopAt;
  static bool s_cut;
  static SaveTest* s_test;
  for (int step = 1; step <= CSave::SAVE_STEP_COUNT; ++step) {
    for (bool cut : {false, true}) {
      SCOPED_TRACE("step " + std::to_string(step) + (cut ? " cut" : ""));
      // Files left by the round before would decide what the load finds, so each round starts from
      // generation 1 in ".old" and 2 in ".dat".
      for (const char* path : {CSave::kSavePath, CSave::kTempPath, CSave::kBackupPath, CSave::kDamagedPath})
        std::filesystem::remove(Real(path));
      WriteGeneration(1);
      WriteGeneration(2);

      s_stopAt = step;
      s_cut = cut;
      s_test = this;
      // Returning true stops the save after that step, as a kill would. Steps that write neither
      // ".tmp" nor ".old" have nothing to cut, so both values of cut run alike there.
      CSave::s_TestStopAfterStep = [](int at) {
        if (at != s_stopAt) return false;
        // A kill in the middle of a write leaves that file short.
        const char* written = at == CSave::SAVE_STEP_TEMP_WRITTEN     ? CSave::kTempPath
                              : at == CSave::SAVE_STEP_BACKUP_WRITTEN ? CSave::kBackupPath
                                                                      : nullptr;
        // Of 37 bytes the last 20 count as the trailer. The 17 left are a chunk header and one
        // byte of its 32-byte body, so this copy cannot pass as whole.
        if (s_cut && written) s_test->Truncate(written, 37);
        return true;
      };
      CSave save(false, 3);
      AddFast(save, "gen", 3, 8);
      EXPECT_FALSE(save.SaveToDisk(nullptr, false, true));
      // Cleared before anything else is saved, or the save after the restart would stop too.
      CSave::s_TestStopAfterStep = nullptr;

      CSave next(false, 3);
      EXPECT_TRUE(next.LoadFromDisk(nullptr));
      const uint32_t generation = FastValue(next, "gen");
      EXPECT_TRUE(generation == 2 || generation == 3) << generation;
      // Once renamed, the new file carries the save's own name, so going back to generation 2
      // would be a loss.
      if (step == CSave::SAVE_STEP_RENAMED) {
        EXPECT_EQ(generation, 3u);
      }

      // And the save after the restart still leaves a good backup.
      AddFast(next, "gen", 4, 8);
      ASSERT_TRUE(next.SaveToDisk(nullptr, false, true));
      CSave backup(true, 3);
      ASSERT_TRUE(backup.LoadFromDisk(CSave::kBackupPath));
      // The backup must be the very save the restart loaded, be it 2 or 3, even when that one came
      // from ".tmp".
      EXPECT_EQ(FastValue(backup, "gen"), generation);
    }
  }
}

// The first save of a park killed before its rename leaves ".tmp" as the only copy: a kill at any
// step of the next save still leaves a whole one.
TEST_F(SaveTest, TheOnlyCopyInTheTempFileOutlivesTheNextSave) {
  static int s_stopAt;
  for (int step = 1; step <= CSave::SAVE_STEP_COUNT; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    for (const char* path : {CSave::kSavePath, CSave::kTempPath, CSave::kBackupPath, CSave::kDamagedPath})
      std::filesystem::remove(Real(path));
    {
      CSave first(false, 3);
      AddFast(first, "gen", 1, 8);
      // Written straight to ".tmp" with a version chunk. Without "savever" the load would take the
      // file for an unfinished one and pass over it.
      ASSERT_TRUE(first.SaveToDisk(CSave::kTempPath, false, true));
    }
    CSave save(false, 3);
    ASSERT_TRUE(save.LoadFromDisk(nullptr));
    ASSERT_EQ(save.GetLoadedFile(), CSave::kTempPath);
    AddFast(save, "gen", 2, 8);
    s_stopAt = step;
    CSave::s_TestStopAfterStep = [](int at) { return at == s_stopAt; };
    // The result is left unchecked, because what counts is what the next load finds on disk.
    save.SaveToDisk(nullptr, false, true);
    CSave::s_TestStopAfterStep = nullptr;

    CSave next(false, 3);
    ASSERT_TRUE(next.LoadFromDisk(nullptr)) << "no whole copy is left";
    const uint32_t generation = FastValue(next, "gen");
    EXPECT_TRUE(generation == 1 || generation == 2) << generation;
  }
}

// A file that is there but cannot be read, or that a newer build wrote, is never taken for "no
// save" nor passed over for a backup: the load stops and says which file and why.
TEST_F(SaveTest, AFileThatMustNotBeTouchedStopsTheLoad) {
  struct SCase {
    const char* what;
    // A plain function pointer, so each case gets the fixture and the file layer as arguments.
    void (*prepare)(SaveTest& self, testing_support::FaultyFiles& files);
    const char* said;
  } const cases[] = {
      {"a directory in place of the save",
       [](SaveTest& self, testing_support::FaultyFiles&) {
         std::filesystem::remove(self.Real(CSave::kSavePath));
         // The inner folder makes the directory non-empty, so a plain remove or a rename cannot
         // replace it. The clean-up needs remove_all for the same reason.
         std::filesystem::create_directories(self.Real(CSave::kSavePath) + "/inside");
       },
       "cannot read"},
      {"a read error",
       [](SaveTest&, testing_support::FaultyFiles& files) { files.FailReadsEndingWith("savegame.dat"); },
       "cannot read"},
      {"a save of version 4",
       [](SaveTest& self, testing_support::FaultyFiles&) {
         // The second constructor argument is the version a build writes, so an object made with 4
         // plays the newer build.
         CSave newer(false, 4);
         AddFast(newer, "gen", 3, 8);
         ASSERT_TRUE(newer.SaveToDisk(CSave::kSavePath, false, true));
         (void)self;
       },
       "holds save version 4, written by a newer build; this build is older"},
      {"only a temporary copy of version 9",
       [](SaveTest& self, testing_support::FaultyFiles&) {
         // With no ".dat" the load comes to ".tmp" next. Its version must stop the load there,
         // although a good ".old" exists.
         std::filesystem::remove(self.Real(CSave::kSavePath));
         CSave newer(false, 9);
         AddFast(newer, "gen", 3, 8);
         ASSERT_TRUE(newer.SaveToDisk(CSave::kTempPath, false, true));
       },
       "holds save version 9"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* path : {CSave::kSavePath, CSave::kTempPath, CSave::kBackupPath})
      std::filesystem::remove_all(Real(path));
    WriteGeneration(1);
    WriteGeneration(2);  // a good backup beside it
    // Made anew for each case, so a read failure set up by one does not reach the next.
    testing_support::FaultyFiles files;
    c.prepare(*this, files);
    CSave save(false, 3);
    EXPECT_TRUE(save.Exists());
    EXPECT_FALSE(save.LoadFromDisk(nullptr));
    EXPECT_FALSE(save.HasData()) << "something was loaded";
    EXPECT_NE(save.GetRefusal().find(c.said), std::string::npos) << save.GetRefusal();
    // "savegame." fits the save as well as its copies, because the last case refuses the ".tmp"
    // file.
    EXPECT_NE(save.GetRefusal().find("savegame."), std::string::npos) << "the file is not named";
  }
  std::filesystem::remove_all(Real(CSave::kSavePath));
  std::filesystem::remove_all(Real(CSave::kTempPath));
  CSave save(false, 3);
  EXPECT_TRUE(save.LoadFromDisk(nullptr)) << "the backup alone is an ordinary start";
  EXPECT_EQ(save.GetRefusal(), "");
}

TEST_F(SaveTest, LoadFallsBackToWholeCopies) {
  WriteGeneration(1);
  WriteGeneration(2);
  // Generation 2 as written, used to restore ".dat" for each case. ".old" holds generation 1
  // throughout, as the loop only loads.
  std::vector<uint8_t> current = Disk(CSave::kSavePath);

  struct Case {
    const char* name;
    bool removeSave;
    // Cut to 50 bytes, the 88-byte file keeps 30 of data, too few for the 48-byte "gen" chunk. Cut
    // to 20 it is a trailer with no chunks.
    size_t cutSaveTo;  // 0: keep
    bool tmpIsCopy;
    uint32_t expected;
    const char* from;
  } const cases[] = {
      {"no .dat: .old", true, 0, false, 1, CSave::kBackupPath},
      {"cut .dat: .old", false, 50, false, 1, CSave::kBackupPath},
      {"empty .dat: .old", false, 20, false, 1, CSave::kBackupPath},
      {"no .dat: whole .tmp first", true, 0, true, 2, CSave::kTempPath},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutDisk(CSave::kSavePath, current);
    std::filesystem::remove(Real(CSave::kTempPath));
    // This copy is generation 2 and ".old" is 1, so the expected 2 proves that ".tmp" is tried
    // first.
    if (c.tmpIsCopy) PutDisk(CSave::kTempPath, current);
    if (c.removeSave) std::filesystem::remove(Real(CSave::kSavePath));
    if (c.cutSaveTo) Truncate(CSave::kSavePath, c.cutSaveTo);
    CSave save(false, 3);
    EXPECT_TRUE(save.Exists());
    EXPECT_TRUE(save.LoadFromDisk(nullptr));
    EXPECT_EQ(FastValue(save, "gen"), c.expected);
    EXPECT_EQ(save.GetLoadedFile(), c.from);
  }

  // A ".tmp" without "savever" was never finished: it is not trusted.
  std::filesystem::remove(Real(CSave::kSavePath));
  CSave unfinished(false, 3);
  AddFast(unfinished, "gen", 9, 8);
  // The last argument leaves "savever" out. The chunks are whole, but generation 9 must lose to
  // the backup's 1.
  ASSERT_TRUE(unfinished.SaveToDisk(CSave::kTempPath, false, false));
  CSave save(false, 3);
  EXPECT_TRUE(save.LoadFromDisk(nullptr));
  EXPECT_EQ(FastValue(save, "gen"), 1u);
}

TEST_F(SaveTest, DamagedSaveNeverReplacesTheBackup) {
  WriteGeneration(1);
  WriteGeneration(2);
  std::filesystem::remove(Real(CSave::kBackupPath));
  Truncate(CSave::kSavePath, Disk(CSave::kSavePath).size() - 24);  // trailer and 4 bytes cut

  // Only the damaged copy: it loads padded and reports failure.
  CSave save(false, 3);
  // 64 of 88 bytes remain, 44 of them data: "savever" is gone and "gen" has 28 of its 32 body
  // bytes. The load pads the missing 4 with zeros and returns false, yet the first number still
  // reads as 2.
  EXPECT_FALSE(save.LoadFromDisk(nullptr));
  EXPECT_EQ(save.CheckSum(), 1);
  EXPECT_EQ(FastValue(save, "gen"), 2u);
  ASSERT_TRUE(save.SaveToDisk(nullptr, false, true));
  // The damaged file went aside, not over ".old".
  EXPECT_FALSE(CFileUtils::Exists(CSave::kBackupPath));
  EXPECT_TRUE(CFileUtils::Exists(CSave::kDamagedPath));
  CSave again(false, 3);
  EXPECT_TRUE(again.LoadFromDisk(nullptr));

  // Only a damaged backup: the next saves would rotate it away, so it is kept aside at once.
  std::filesystem::remove(Real(CSave::kDamagedPath));
  std::filesystem::rename(Real(CSave::kSavePath), Real(CSave::kBackupPath));
  Truncate(CSave::kBackupPath, Disk(CSave::kBackupPath).size() - 24);
  // Taken before the load, so the file kept aside is compared with the damaged bytes themselves
  // and not with a padded version.
  const std::vector<uint8_t> damaged = Disk(CSave::kBackupPath);
  CSave fromBackup(false, 3);
  EXPECT_FALSE(fromBackup.LoadFromDisk(nullptr));
  EXPECT_EQ(fromBackup.GetLoadedFile(), CSave::kBackupPath);
  ASSERT_TRUE(fromBackup.SaveToDisk(nullptr, false, true));
  // There is no ".dat" at the first save. The second is the one that has a file to back up, and it
  // would write over ".old".
  ASSERT_TRUE(fromBackup.SaveToDisk(nullptr, false, true));
  EXPECT_EQ(Disk(CSave::kDamagedPath), damaged) << "the damaged backup was lost";
}

TEST_F(SaveTest, AFileWhoseRecordsDoNotReadIsPassedOverAndKeptAside) {
  struct SRecord {
    uint8_t m_Value = 1;
  };
  static const TTaggedRecord<SRecord> record("rec", 1, EVersionRule::Exact, {{"v", &SRecord::m_Value}});
  CSaveSchema schema;
  schema.Add(record.Description(), true);
  for (uint32_t generation : {1u, 2u}) {
    CSave save(false, 3);
    save.SetSchema(&schema);
    // The record goes in first so that it lies at the start of the file, where the offset used
    // below expects it.
    record.Write(SRecord{}, save);
    AddFast(save, "gen", generation, 8);
    ASSERT_TRUE(save.SaveToDisk(nullptr, false, true));
  }
  // The record's version becomes 0: every chunk still fits, but the record's reader refuses it.
  std::vector<uint8_t> damaged = Disk(CSave::kSavePath);
  // Byte 24 is the value of the record's first entry, its version: 16 bytes of header, 4 of key
  // and 4 of size come before it. The Exact rule takes 1 and nothing else.
  WriteU32LE(damaged.data() + kChunkHeaderSize + 8, 0);
  PutDisk(CSave::kSavePath, damaged);
  const std::vector<uint8_t> backup = Disk(CSave::kBackupPath);

  CSave unaware(false, 3);
  EXPECT_TRUE(unaware.LoadFromDisk(nullptr));
  EXPECT_EQ(unaware.GetLoadedFile(), CSave::kSavePath) << "without a schema only the chunks are judged";

  CSave save(false, 3);
  save.SetSchema(&schema);
  EXPECT_TRUE(save.LoadFromDisk(nullptr));
  EXPECT_EQ(save.GetLoadedFile(), CSave::kBackupPath) << "a save whose record does not read must not win";
  EXPECT_EQ(FastValue(save, "gen"), 1u);
  EXPECT_TRUE(fake.UI().Logged("Save: ram://savegame.dat is not used: chunk \"rec\": version 0"));
  // The unreadable ".dat" is still on disk at this point. The save must move it to ".bad", since
  // making it the backup would destroy the copy just loaded.
  ASSERT_TRUE(save.SaveToDisk(nullptr, false, true));
  EXPECT_EQ(Disk(CSave::kBackupPath), backup) << "the unreadable save replaced the backup";
  EXPECT_EQ(Disk(CSave::kDamagedPath), damaged) << "the unreadable save was not kept as savegame.bad";
}

TEST_F(SaveTest, HostileFilesLoadSafely) {
  // Adds the zero trailer, so each case describes its chunks alone.
  auto image = [](std::vector<uint8_t> data) {
    data.resize(data.size() + 20, 0);
    return data;
  };
  // One whole chunk built by hand: the name at byte 0, the body size at byte 12 and four body
  // bytes, 20 in all.
  std::vector<uint8_t> good(16, 0);
  std::memcpy(good.data(), "a", 1);
  WriteU32LE(good.data() + 12, 4);
  good.resize(20, 7);

  std::vector<uint8_t> huge = good;
  // The sum would be exactly 2^32, or 0 in 32 bits. Checked that way the chunk would seem to fit,
  // so the load must drop it and keep no data.
  WriteU32LE(huge.data() + 12, 0xFFFFFFF0u);  // 16 + size wraps in 32 bits
  std::vector<uint8_t> overClaim = good;
  overClaim.resize(40, 0);
  std::memcpy(overClaim.data() + 20, "b", 1);
  // The second chunk starts at byte 20, so its size field is at 32. The load keeps the 20 bytes of
  // "a" and drops "b" rather than padding it to the claimed size.
  WriteU32LE(overClaim.data() + 32, 100u << 20);  // 100 MiB claimed in a tiny file
  std::vector<uint8_t> smallClaim = good;
  // The chunk claims 16 + 10 = 26 bytes and 20 are there. A small shortage is filled up, so the
  // data ends at 26 although the load reports failure.
  WriteU32LE(smallClaim.data() + 12, 10);  // 6 bytes missing: padded

  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    bool ok;
    size_t dataSize;
  } const cases[] = {
      {"empty", {}, false, 0},
      {"20 bytes", std::vector<uint8_t>(20, 0), false, 0},
      {"whole", image(good), true, 20},
      {"wrapping size", image(huge), false, 0},
      {"huge claim", image(overClaim), false, 20},
      {"short claim", image(smallClaim), false, 26},
      {"cut header", image(std::vector<uint8_t>(good.begin(), good.begin() + 10)), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutDisk("ram://case.dat", c.file);
    CSave save(false, 3);
    EXPECT_EQ(save.LoadFromDisk("ram://case.dat"), c.ok);
    EXPECT_EQ(save.GetDataSize(), c.dataSize);
    EXPECT_TRUE(save.CheckSize());  // mended
    CSave memory(false, 3);
    // The same bytes given from memory must get the same verdict and leave the same amount of data
    // as the file did.
    EXPECT_EQ(memory.LoadFromMemory(c.file.data(), c.file.size()), c.ok);
    EXPECT_EQ(memory.GetDataSize(), c.dataSize);
  }
  CSave missing(false, 3);
  EXPECT_FALSE(missing.LoadFromDisk("ram://none.dat"));
  // 0 means nothing was read. The damaged save in the test above that loads padded still gives 1,
  // so this value does not tell a whole file from a mended one.
  EXPECT_EQ(missing.CheckSum(), 0);
  EXPECT_FALSE(missing.Exists());
}

TEST_F(SaveTest, Base64RoundTripAndRefusals) {
  CSave save(false, 3);
  // The version travels as an ordinary chunk: the copy learns from it that it holds version 2,
  // though it was made with 3.
  AddFast(save, "savever", 2);
  AddFast(save, "x", 42, 3);
  uint32_t length = 0;
  char* text = save.SaveToB64(&length);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(length, std::strlen(text));
  EXPECT_EQ(length % 4, 0u);

  CSave copy(false, 3);
  int calls = 0;
  copy.RegisterAfterLoad(&calls, [](void* user, CSave*) { return ++*static_cast<int*>(user) > 0; });
  EXPECT_TRUE(copy.LoadFromB64(text));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(copy.GetLoadedVersion(), 2u);
  EXPECT_EQ(copy.GetDataSize(), save.GetDataSize());
  EXPECT_EQ(std::memcmp(copy.GetData(), save.GetData(), save.GetDataSize()), 0);

  // A text whose chunks do not fill it, broken Base64, or nothing: refused, data kept.
  std::string cut(text, length - 8);
  std::string stray = std::string(text) + "\n";
  std::string mangled = text;
  mangled[5] = '*';
  for (const std::string& bad : {cut, stray, mangled, std::string()}) {
    EXPECT_FALSE(copy.LoadFromB64(bad.c_str()));
    EXPECT_EQ(copy.GetDataSize(), save.GetDataSize());
  }
  EXPECT_FALSE(copy.LoadFromB64(nullptr));
  // Still 1: a refused text does not reach the callback.
  EXPECT_EQ(calls, 1);
  // The caller owns the text from SaveToB64 and releases it with free, not delete.
  std::free(text);

  CSave none(false, 3);
  EXPECT_EQ(none.SaveToB64(&length), nullptr);
  none.LoadFromDisk("ram://missing");  // clears the valid flag
  AddFast(none, "a", 1);
  EXPECT_EQ(none.SaveToB64(&length), nullptr);
}

TEST_F(SaveTest, CallbacksRunInOrder) {
  // Static because the callbacks cannot capture; cleared first, since it would keep its numbers if
  // the test ran again in one process.
  static std::vector<int> s_order;
  s_order.clear();
  CSave save(false, 3);
  save.RegisterBeforeSave(nullptr, [](void*, CSave* s) {
    s_order.push_back(1);
    // The object is empty until this runs, so the chunk reaches the file only if the callbacks
    // come before the data is measured and written.
    AddFast(*s, "late", 1, 2);
  });
  save.RegisterBeforeSave(nullptr, [](void*, CSave*) { s_order.push_back(2); });
  ASSERT_TRUE(save.SaveToDisk(nullptr, false, true));
  EXPECT_EQ(s_order, (std::vector<int>{1, 2}));
  EXPECT_NE(save.FindChunk("late"), nullptr);
}

}  // namespace
