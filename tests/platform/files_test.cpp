/*
 * Checks where the POSIX file system puts its directories, and how it reads, writes, renames and
 * refuses files on a real disk. The layout functions are tested as plain path arithmetic, while
 * the constructor tests create directories and read the outcome from the ok flag and Error. The
 * remaining tests work through FakePlatform, which gives each test its own directory tree and
 * removes it at the end. Absolute paths are used as given and relative ones are looked up in the
 * package, so saves are always addressed through WritableDir.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/common/posix_file_system.h"
#include "support/fake_platform.h"

namespace {

using platform::PosixFileSystem;
using testing_support::FakePlatform;

TEST(PosixFileSystemLayout, XdgDirectoriesAndFallbacks) {
  auto set = PosixFileSystem::XdgLayout("/opt/pkg", "menagerie", "/x/data", "/x/cache", "/home/u");
  // Each directory ends in a slash, added where the input has none, so callers can append a file
  // name directly.
  EXPECT_EQ(set.package, "/opt/pkg/");
  EXPECT_EQ(set.save, "/x/data/menagerie/");
  EXPECT_EQ(set.cache, "/x/cache/menagerie/");
  EXPECT_EQ(set.temp, "/x/cache/menagerie/tmp/");
  // Unset, empty and relative variables are ignored, as the XDG rules say.
  for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    // The same unusable value goes in for data and cache, so both fall back to the home directory
    // in one pass.
    auto fallback = PosixFileSystem::XdgLayout("pkg/", "menagerie", unusable, unusable, "/home/u");
    EXPECT_EQ(fallback.save, "/home/u/.local/share/menagerie/");
    EXPECT_EQ(fallback.cache, "/home/u/.cache/menagerie/");
    EXPECT_EQ(fallback.temp, "/home/u/.cache/menagerie/tmp/");
  }
  auto home = PosixFileSystem::HomeLayout("/opt/pkg/", "/runs/a");
  EXPECT_EQ(home.save, "/runs/a/save/");
  EXPECT_EQ(home.cache, "/runs/a/cache/");
  EXPECT_EQ(home.temp, "/runs/a/tmp/");
}

TEST(PosixFileSystem, CreatesPrivateDirectoriesUnderHome) {
  FakePlatform fake;
  bool ok = false;
  PosixFileSystem files(fake.Root() + "package", fake.Root() + "profile/a", "menagerie", &ok);
  ASSERT_TRUE(ok) << files.Error();
  // The last entry is the parent of the chosen home. It did not exist either, so the constructor
  // has to create it with the same private mode.
  for (const std::string& dir :
       {files.WritableDir(), files.CacheDir(), files.TempDir(), fake.Root() + "profile"}) {
    struct stat st {};
    ASSERT_EQ(stat(dir.c_str(), &st), 0) << dir;
    // The mask strips the file type from st_mode and leaves only the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << dir;
  }
  EXPECT_EQ(files.TempDir().back(), '/');
  EXPECT_EQ(files.PackageName(), "menagerie");
}

TEST(PosixFileSystem, UnwritableHomeIsReported) {
  // Permission bits do not stop root, so the constructor would succeed and the test would fail for
  // no reason.
  if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  FakePlatform fake;
  std::string locked = fake.Root() + "locked";
  ASSERT_EQ(mkdir(locked.c_str(), 0500), 0);
  // Starts as true, so the check below proves that the constructor clears it on failure.
  bool ok = true;
  PosixFileSystem files(fake.Root() + "package", locked + "/home", "menagerie", &ok);
  EXPECT_FALSE(ok);
  EXPECT_NE(files.Error().find(locked), std::string::npos) << files.Error();
  // Gives the write permission back before the fake removes its tree.
  chmod(locked.c_str(), 0700);
}

TEST(PosixFileSystem, HomeThatIsAFileIsReported) {
  FakePlatform fake;
  // A regular file stands where the home directory should be, so no directory can be made beneath
  // it.
  std::string file = fake.WriteSaveFile("plain", "x");
  bool ok = true;
  PosixFileSystem files(fake.Root() + "package", file, "menagerie", &ok);
  EXPECT_FALSE(ok);
  EXPECT_NE(files.Error().find("cannot create"), std::string::npos) << files.Error();
}

TEST(PosixFileSystem, WholeFilesReplaceAndRenameReplaces) {
  FakePlatform fake;
  auto& files = fake.Files();
  const std::string save = files.WritableDir() + "savegame.dat";
  ASSERT_TRUE(files.WriteAll(save, "first version", 13));
  // The second text is shorter on purpose: 6 bytes over 13. If the file were not cut to length,
  // the tail of the first version would remain.
  ASSERT_TRUE(files.WriteAll(save, "second", 6));
  EXPECT_EQ(fake.ReadText(save), "second");
  EXPECT_EQ(files.Size(save), 6u);

  const std::string tmp = files.WritableDir() + "savegame.tmp";
  // The usual way to replace a save: write a second file in full, rename it over the first, then
  // sync the directory so that the new name lasts.
  ASSERT_TRUE(files.WriteAll(tmp, "third!", 6));
  ASSERT_TRUE(files.Rename(tmp, save));
  EXPECT_EQ(fake.ReadText(save), "third!");
  EXPECT_FALSE(files.Exists(tmp));
  EXPECT_TRUE(files.SyncDirectory(files.WritableDir())) << "the rename could not be made durable";

  // A null pointer is accepted with a length of 0 and leaves an empty file, not a missing one.
  EXPECT_TRUE(files.WriteAll(save, nullptr, 0));
  EXPECT_TRUE(files.Exists(save));
  EXPECT_EQ(files.Size(save), 0u);
}

TEST(PosixFileSystem, MissingFilesAndDirectories) {
  FakePlatform fake;
  auto& files = fake.Files();
  // Filled beforehand, so the check below shows that a failed read empties the buffer and leaves
  // no stale bytes.
  std::vector<uint8_t> bytes{1, 2, 3};
  const std::string missing = files.WritableDir() + "nothing.dat";
  EXPECT_FALSE(files.ReadAll(missing, bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(files.Exists(missing));
  // A missing file and an empty one both have size 0; only Exists tells them apart.
  EXPECT_EQ(files.Size(missing), 0u);
  EXPECT_FALSE(files.Remove(missing));
  EXPECT_FALSE(files.Rename(missing, missing + ".old"));
  EXPECT_EQ(files.FullPath(missing), "");
  // WriteAll does not create missing parent directories; MakeDirs has to come first.
  EXPECT_FALSE(files.WriteAll(files.WritableDir() + "no/such/dir/file", "x", 1));
  EXPECT_FALSE(files.SyncDirectory(files.WritableDir() + "no/such/dir/"));
  EXPECT_FALSE(files.SyncDirectory(missing)) << "a missing directory cannot have been synced";
  EXPECT_FALSE(files.Occupied(missing));
  // A directory is not a file, but it stands under its name.
  EXPECT_FALSE(files.Exists(files.WritableDir()));
  EXPECT_TRUE(files.Occupied(files.WritableDir()));
  EXPECT_FALSE(files.ReadAll(files.CacheDir(), bytes));
  // So does a link to nothing.
  const std::string dangling = files.WritableDir() + "dangling.dat";
  // Exists follows the link and finds nothing, while Occupied looks at the name itself, which is
  // taken.
  std::filesystem::create_symlink(missing, dangling);
  EXPECT_FALSE(files.Exists(dangling));
  EXPECT_TRUE(files.Occupied(dangling));
}

TEST(PosixFileSystem, ReadsOnlyRegularFilesWithinTheLimitOfTheirKind) {
  FakePlatform fake;
  auto& files = fake.Files();
  const std::string hundred = fake.WriteSaveFile("hundred.dat", std::string(100, 'h'));
  std::vector<uint8_t> bytes;
  // The limit is inclusive: 100 bytes pass a limit of 100 and fail one of 99.
  EXPECT_TRUE(files.ReadAll(hundred, bytes, 100));
  EXPECT_EQ(bytes.size(), 100u);
  EXPECT_FALSE(files.ReadAll(hundred, bytes, 99)) << "a file over the limit of its kind must not be read";
  EXPECT_TRUE(bytes.empty());

  // Sparse: the disk holds none of it, but a read would take all of it in memory.
  const std::string huge = fake.WriteSaveFile("huge.dat", "");
  // One byte more than 2 GiB, and read below without an explicit limit, so the default one has to
  // stop it.
  std::filesystem::resize_file(huge, (uint64_t(1) << 31) + 1);
  EXPECT_FALSE(files.ReadAll(huge, bytes))
      << "a 2 GiB file was read whole: every read needs a limit (" << platform::IFileSystem::kMaxReadBytes
      << " bytes unless its kind says less)";

  // Neither a FIFO nor a device is waited on.
  const std::string fifo = files.WritableDir() + "fifo";
  // Opening a FIFO for reading normally blocks until a writer appears, and none does here. A
  // mistake would show as a hanging test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(files.ReadAll(fifo, bytes));
  // This device never reaches an end, so reading until end of file would not finish.
  EXPECT_FALSE(files.ReadAll("/dev/zero", bytes));
}

TEST(PosixFileSystem, RelativePathsAreInThePackage) {
  FakePlatform fake;
  auto& files = fake.Files();
  fake.WritePackageFile("notc/480/ui/a.itx", "data");
  // This file really exists at the place the climbing paths below lead to, so their failure comes
  // from the refusal and not from a missing file.
  fake.WriteSaveFile("secret.dat", "mine");
  EXPECT_TRUE(files.Exists("notc/480/ui/a.itx"));
  EXPECT_EQ(files.FullPath("notc/480/ui/a.itx"), files.PackageDir() + "notc/480/ui/a.itx");
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(files.ReadAll("notc/480/ui/a.itx", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "data");
  // Relative paths never climb out of the package.
  EXPECT_FALSE(files.Exists("../save/secret.dat"));
  EXPECT_FALSE(files.ReadAll("notc/../../save/secret.dat", bytes));
  EXPECT_TRUE(files.MakeDirs(files.TempDir() + "a/b/c"));
  // Repeated on purpose: directories that already exist count as success.
  EXPECT_TRUE(files.MakeDirs(files.TempDir() + "a/b/c"));
  EXPECT_TRUE(std::filesystem::is_directory(files.TempDir() + "a/b/c"));
}

TEST(FakePlatformFiles, EachFakeHasItsOwnDirectoryRemovedAfterwards) {
  std::string root;
  {
    FakePlatform a;
    FakePlatform b;
    EXPECT_NE(a.Root(), b.Root());
    root = a.Root();
    a.WriteSaveFile("x", "1");
    // The same name in the other fake reads as empty text, so the two trees do not overlap.
    EXPECT_EQ(b.ReadText(b.Files().WritableDir() + "x"), "");
  }
  // The inner scope has destroyed both fakes by now, and the directory must have gone with them.
  EXPECT_FALSE(std::filesystem::exists(root));
}

}  // namespace
