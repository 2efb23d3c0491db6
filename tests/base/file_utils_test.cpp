/*
 * Runs CFileUtils against a fake platform whose folders are real directories on disk, so bytes
 * written through one side can be read back through the other. A path first has its prefix swapped
 * for a platform folder, then Open hands out a MemoryFile that holds the bytes and a position
 * until Close or Shut writes them out. The set of open files is static and shared by the tests,
 * which is why the fixture empties it after each of them.
 */
#include "base/file_utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "support/fake_platform.h"

namespace {

using Quorvane::CFileUtils;
using Quorvane::MemoryFile;

class FileUtilsTest : public ::testing::Test {
 protected:
  // Runs before the fake member is destroyed, so files a test left open are flushed while the
  // platform they are written to still exists.
  void TearDown() override { CFileUtils::Shut(); }
  std::string SaveDir() { return fake.Files().WritableDir(); }
  testing_support::FakePlatform fake;
};

TEST_F(FileUtilsTest, Prefixes) {
  EXPECT_EQ(CFileUtils::GetPlatformPath("ram://savegame.dat"), SaveDir() + "savegame.dat");
  EXPECT_EQ(CFileUtils::GetPlatformPath("cache://a/b"), fake.Files().CacheDir() + "a/b");
  EXPECT_EQ(CFileUtils::GetPlatformPath("tmp://x"), fake.Files().TempDir() + "x");
  // The rom prefix maps to no folder at all: it is stripped and the rest stays a relative path.
  EXPECT_EQ(CFileUtils::GetPlatformPath("rom://catalog.dat"), "catalog.dat");
  EXPECT_EQ(CFileUtils::GetPlatformPath("plain/file"), "plain/file");
  EXPECT_EQ(CFileUtils::GetPlatformPath(nullptr), "");
  // A prefix in the middle of a path is replaced too.
  EXPECT_EQ(CFileUtils::GetPlatformPath("a/tmp://x"), "a/" + fake.Files().TempDir() + "x");
  // The mapping joins folder and rest with nothing between them, so each folder has to bring its
  // own final slash.
  for (const std::string& dir :
       {CFileUtils::GetPlatformSaveDirectory(), CFileUtils::GetPlatformCacheDirectory(),
        CFileUtils::GetPlatformTempDirectory()})
    EXPECT_EQ(dir.back(), '/');
}

TEST_F(FileUtilsTest, InitLogsAndCreatesDirectories) {
  CFileUtils::Init();
  EXPECT_TRUE(fake.UI().Logged("SavePath=" + SaveDir()));
  EXPECT_TRUE(fake.UI().Logged("CachePath="));
  EXPECT_TRUE(fake.UI().Logged("TempPath="));
}

TEST_F(FileUtilsTest, ReadWriteAndClose) {
  EXPECT_EQ(CFileUtils::Open("ram://missing", "rb"), nullptr);
  MemoryFile* out = CFileUtils::Open("ram://a.bin", "wb");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(CFileUtils::Write("hello", 5, out), 5u);
  EXPECT_EQ(CFileUtils::Write("x", 0, out), 0u);
  EXPECT_EQ(CFileUtils::GetSize(out), 5u);
  EXPECT_TRUE(CFileUtils::Close(out));
  EXPECT_EQ(fake.ReadText(SaveDir() + "a.bin"), "hello");
  EXPECT_EQ(CFileUtils::GetSize("ram://a.bin"), 5u);
  EXPECT_TRUE(CFileUtils::Exists("ram://savegame.dat") == false);

  MemoryFile* in = CFileUtils::Open("ram://a.bin", "rb");
  ASSERT_NE(in, nullptr);
  char buffer[8] = {};
  EXPECT_EQ(CFileUtils::Read(buffer, 3, in), 3u);
  // Three of the five bytes are already consumed, so a request for eight is cut to the two that
  // remain.
  EXPECT_EQ(CFileUtils::Read(buffer + 3, 8, in), 2u);
  EXPECT_STREQ(buffer, "hello");
  EXPECT_EQ(CFileUtils::Write("zz", 2, in), 0u);  // not writable
  EXPECT_TRUE(CFileUtils::Close(in));
  // The pointer is stale by now, so Close may compare it with the open files but must not read
  // through it.
  EXPECT_FALSE(CFileUtils::Close(in));  // already gone: refused, not freed twice

  // Append mode starts after the five bytes already on disk and keeps them.
  MemoryFile* append = CFileUtils::Open("ram://a.bin", "ab");
  CFileUtils::Write("!", 1, append);
  CFileUtils::Close(append);
  EXPECT_EQ(fake.ReadText(SaveDir() + "a.bin"), "hello!");
}

TEST_F(FileUtilsTest, WriteWithoutBytesLeavesTheFile) {
  fake.WriteSaveFile("keep.txt", "old");
  MemoryFile* file = CFileUtils::Open("ram://keep.txt", "wb");
  EXPECT_TRUE(CFileUtils::Close(file));
  EXPECT_EQ(fake.ReadText(SaveDir() + "keep.txt"), "old");
  // Opening for writing does not truncate by itself; the first written byte does. One "n" then
  // replaces all of "old" and does not leave "nld".
  file = CFileUtils::Open("ram://keep.txt", "wb");
  CFileUtils::Write("n", 1, file);
  CFileUtils::Close(file);
  EXPECT_EQ(fake.ReadText(SaveDir() + "keep.txt"), "n");
}

TEST_F(FileUtilsTest, SharedFileLivesUntilTheLastClose) {
  fake.WriteSaveFile("shared.txt", "abcdef");
  MemoryFile* first = CFileUtils::Open("ram://shared.txt", "rb");
  MemoryFile* second = CFileUtils::Open("ram://shared.txt", "rb");
  // The same path with the same access yields the same object, so both holders also share one read
  // position.
  ASSERT_EQ(first, second);
  EXPECT_TRUE(CFileUtils::Close(first));
  EXPECT_EQ(CFileUtils::OpenCount(), 1u);
  char buffer[7] = {};
  EXPECT_EQ(CFileUtils::Read(buffer, 6, second), 6u);  // still alive for the second holder
  EXPECT_STREQ(buffer, "abcdef");
  EXPECT_TRUE(CFileUtils::Close(second));
  EXPECT_EQ(CFileUtils::OpenCount(), 0u);

  // Another access gets its own file, never the reader's.
  MemoryFile* reader = CFileUtils::Open("ram://shared.txt", "rb");
  MemoryFile* writer = CFileUtils::Open("ram://shared.txt", "wb");
  ASSERT_NE(reader, writer);
  EXPECT_EQ(CFileUtils::Write("new", 3, writer), 3u);
  EXPECT_TRUE(CFileUtils::Close(writer));
  EXPECT_EQ(fake.ReadText(SaveDir() + "shared.txt"), "new");
  // The reader keeps the six bytes it loaded, although the file on disk now holds three.
  EXPECT_EQ(CFileUtils::GetSize(reader), 6u);
  CFileUtils::Close(reader);
}

TEST_F(FileUtilsTest, CloseReportsAFailedWrite) {
  MemoryFile* file = CFileUtils::Open("ram://no/such/dir/file", "wb");
  // Nothing touches the disk at this point, so a missing folder goes unnoticed until Close.
  // Callers that write must therefore check what Close returns.
  ASSERT_NE(file, nullptr);
  CFileUtils::Write("x", 1, file);
  EXPECT_FALSE(CFileUtils::Close(file));
}

TEST_F(FileUtilsTest, OverwriteInsideKeepsTheLength) {
  MemoryFile* file = CFileUtils::Open("ram://w.txt", "wb");
  CFileUtils::Write("abcdef", 6, file);
  // Two bytes written at position 1 end at 3, which is below the length of 6, so the size must not
  // change.
  file->m_Position = 1;
  CFileUtils::Write("XY", 2, file);
  EXPECT_EQ(CFileUtils::GetSize(file), 6u);
  CFileUtils::Close(file);
  EXPECT_EQ(fake.ReadText(SaveDir() + "w.txt"), "aXYdef");
}

TEST_F(FileUtilsTest, ShutFlushesOpenFiles) {
  MemoryFile* file = CFileUtils::Open("ram://late.txt", "wb");
  CFileUtils::Write("late", 4, file);
  // Shut closes on behalf of the holder, after which the pointer is dead. TearDown calls Shut
  // again, so a second call with nothing open must do no harm.
  CFileUtils::Shut();
  EXPECT_EQ(fake.ReadText(SaveDir() + "late.txt"), "late");
  EXPECT_EQ(CFileUtils::OpenCount(), 0u);
}

TEST_F(FileUtilsTest, FileOperations) {
  fake.WriteSaveFile("src.txt", "data");
  fake.WriteSaveFile("empty.txt", "");
  // The destination comes first here, whereas Rename below takes the old path first.
  EXPECT_TRUE(CFileUtils::CopyFile("ram://dst.txt", "ram://src.txt"));
  EXPECT_EQ(fake.ReadText(SaveDir() + "dst.txt"), "data");
  EXPECT_FALSE(CFileUtils::CopyFile("ram://src.txt", "ram://src.txt"));
  EXPECT_FALSE(CFileUtils::CopyFile("ram://x.txt", "ram://missing.txt"));
  fake.WriteSaveFile("dst.txt", "old");
  // Copying an empty source does empty the destination, unlike a "wb" open that is closed without
  // a write.
  EXPECT_TRUE(CFileUtils::CopyFile("ram://dst.txt", "ram://empty.txt"));
  EXPECT_EQ(fake.ReadText(SaveDir() + "dst.txt"), "");
  EXPECT_FALSE(CFileUtils::CopyFile("ram://no/dir/x", "ram://src.txt"));

  EXPECT_TRUE(CFileUtils::Rename("ram://src.txt", "ram://moved.txt"));
  EXPECT_FALSE(CFileUtils::Exists("ram://src.txt"));
  EXPECT_TRUE(CFileUtils::Delete("ram://moved.txt"));
  EXPECT_FALSE(CFileUtils::Exists("ram://moved.txt"));
  EXPECT_TRUE(CFileUtils::MakeDirs("ram://a/b"));
  EXPECT_FALSE(CFileUtils::Exists(nullptr));
  EXPECT_EQ(CFileUtils::Open(nullptr, "rb"), nullptr);
  EXPECT_EQ(CFileUtils::Read(nullptr, 1, nullptr), 0u);
}

TEST_F(FileUtilsTest, DotDotIsRefusedWhateverThePrefix) {
  const std::string root = fake.Root();
  for (const char* prefix : {"ram://", "tmp://", "cache://", "rom://", ""}) {
    // The rule looks at the parts and not at where the path ends up: "a/.." would stay inside its
    // folder and is refused all the same.
    for (const std::string rest : {"../escape.dat", "a/../../escape.dat", "..", "a/.."}) {
      const std::string path = prefix + rest;
      SCOPED_TRACE(path);
      EXPECT_EQ(CFileUtils::GetPlatformPath(path.c_str()), "") << "a path with a '..' part must be refused";
      MemoryFile* file = CFileUtils::Open(path.c_str(), "wb");
      EXPECT_EQ(file, nullptr) << path << " was opened for writing: '..' leaves the folder of its prefix";
      // Reached only when the refusal failed. Writing a byte then leaves a real file behind for
      // the search after the loops to find.
      if (file) {
        CFileUtils::Write("x", 1, file);
        CFileUtils::Close(file);
      }
      EXPECT_FALSE(CFileUtils::MakeDirs(path.c_str()));
      EXPECT_FALSE(CFileUtils::CopyFile(path.c_str(), "ram://keep.txt"));
      EXPECT_FALSE(CFileUtils::Rename("ram://keep.txt", path.c_str()));
    }
  }
  for (const std::string& dir : {root, root + "save/", root + "cache/", root + "tmp/", root + "package/"})
    EXPECT_FALSE(std::filesystem::exists(dir + "escape.dat")) << "a file was written at " << dir;
  // Dots that are not a whole part are names like any other.
  fake.WriteSaveFile("a..b/...", "ok");
  EXPECT_TRUE(CFileUtils::Exists("ram://a..b/..."));
}

TEST_F(FileUtilsTest, ReadsAreCappedByTheirKind) {
  fake.WritePackageFile("hundred.dat", std::string(100, 'h'));
  MemoryFile* file = CFileUtils::Open("rom://hundred.dat", "rb", 100);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(CFileUtils::GetSize(file), 100u);
  CFileUtils::Close(file);
  // The limit is inclusive: 100 bytes pass a limit of 100 and fail one of 99.
  EXPECT_EQ(CFileUtils::Open("rom://hundred.dat", "rb", 99), nullptr);
  EXPECT_TRUE(fake.UI().Logged("File: rom://hundred.dat is larger than 99 bytes: not read"))
      << "a refused file must say why in the log";

  // Sparse: nothing on the disk, but a read would hold it all in memory.
  const std::string big = fake.WritePackageFile("catalog.dat", "");
  std::filesystem::resize_file(big, CFileUtils::kMaxDataBytes + 1);
  // No limit is passed, so the default one applies, and a single byte over kMaxDataBytes is enough
  // to be refused.
  EXPECT_EQ(CFileUtils::Open("rom://catalog.dat", "rb"), nullptr)
      << "data over " << CFileUtils::kMaxDataBytes << " bytes was read whole";

  // A file that cannot be read is never replaced by what is appended to it.
  const std::string saved = fake.WriteSaveFile("log.txt", std::string(200, 'l'));
  // Appending has to load the old 200 bytes first. Starting from an empty file instead would lose
  // them at Close, so Open gives null.
  EXPECT_EQ(CFileUtils::Open("ram://log.txt", "ab", 100), nullptr);
  EXPECT_EQ(std::filesystem::file_size(saved), 200u);
}

}  // namespace
