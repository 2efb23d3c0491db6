// Downloads into the temporary directory: one after another, the first failure stops the rest,
// error pages are no files, and clearing deletes what was fetched.
#include "online/download_manager.h"

#include <gtest/gtest.h>

#include "base/file_utils.h"
#include "support/fake_platform.h"

namespace {

using Quorvane::CFileUtils;
using testing_support::FakePlatform;

// Steps the download manager by hand over a fake HTTP layer, so a test decides what each request
// is answered and when. Files are queued with AddDownload, Run starts the first, and each Answer
// settles the open request and updates the manager, which may then open the next one. The outcome
// is read from the manager's state, the number of requests made and the files written. The
// addresses of a, b and c serve as keys for finding a finished download.
struct DownloadRig {
  // Answers the one request in flight and runs the next frame.
  void Answer(long code, const std::string& body) {
    const auto pending = fake.Http().Pending();
    // A failed ASSERT leaves this helper at once, so pending[0] is not read from an empty list.
    ASSERT_EQ(pending.size(), 1u) << "downloads run one at a time";
    fake.Http().Respond(pending[0], code, body);
    fake.Step(1);
    downloads.Update(1.f / 60);
  }
  FakePlatform fake;
  CDownloadManager downloads;
  int a = 0, b = 0, c = 0;
};

TEST(OnlineDownloads, FilesComeOneAfterAnotherAndClearingDeletesThem) {
  DownloadRig rig;
  ASSERT_TRUE(rig.downloads.AddDownload("https://h/a.png", "ann/a.png", &rig.a));
  ASSERT_TRUE(rig.downloads.AddDownload("https://h/b.png", "ann/b.png", &rig.b));
  ASSERT_TRUE(rig.downloads.AddDownload("https://h/c.png", "ann/c.png", &rig.c));
  rig.downloads.Run();
  rig.Answer(200, "AAA");
  // With one file of three in, the value is 1/3 * 0.5, about 0.167, and not the plain share of
  // files fetched. At the finish it is 1.
  EXPECT_FLOAT_EQ(rig.downloads.GetCompletion(), 1.f / 3 * 0.5f);
  rig.Answer(200, "BBB");
  rig.Answer(200, "CCC");
  EXPECT_EQ(rig.downloads.GetState(), CDownloadManager::STATE_FINISHED);
  EXPECT_FLOAT_EQ(rig.downloads.GetCompletion(), 1.f);
  ASSERT_NE(rig.downloads.FindFinished(&rig.b), nullptr);
  // The path is copied out before Clear, so it can still be checked once the downloads are gone.
  const std::string b = rig.downloads.FindFinished(&rig.b)->download->GetTarget();
  EXPECT_EQ(rig.fake.ReadText(CFileUtils::GetPlatformPath(b.c_str())), "BBB");
  rig.downloads.Clear();
  EXPECT_FALSE(CFileUtils::Exists(b.c_str()));
}

TEST(OnlineDownloads, AnErrorPageFailsTheManagerAndLaterFilesNeverStart) {
  // 302 stands beside the real error codes: a redirect fails the run just as a 404 does.
  for (long code : {404L, 500L, 302L}) {
    SCOPED_TRACE(code);
    DownloadRig rig;
    rig.downloads.AddDownload("https://h/a.png", "ann/a.png", &rig.a);
    rig.downloads.AddDownload("https://h/b.png", "ann/b.png", &rig.b);
    rig.downloads.Run();
    rig.Answer(code, "<html>not found</html>");
    EXPECT_EQ(rig.downloads.GetState(), CDownloadManager::STATE_FAILED);
    EXPECT_EQ(rig.fake.Http().Requests().size(), 1u);
  }
}

TEST(OnlineDownloads, PathsOutsideTheTemporaryDirectoryAreRefused) {
  DownloadRig rig;
  // A target that climbs out with "..", one of 300 characters and an empty one are turned down by
  // AddDownload itself, before Run.
  EXPECT_FALSE(rig.downloads.AddDownload("https://h/a", "../save/savegame.dat", &rig.a));
  EXPECT_FALSE(rig.downloads.AddDownload("https://h/a", std::string(300, 'x'), &rig.a));
  EXPECT_FALSE(rig.downloads.AddDownload("https://h/a", "", &rig.a));
}

TEST(OnlineDownloads, ATargetThatCannotBeWrittenFailsTheManager) {
  DownloadRig rig;
  // A folder where the file should go: it cannot be opened for writing.
  CFileUtils::MakeDirs("tmp://ann/a.png");
  rig.downloads.AddDownload("https://h/a.png", "ann/a.png", &rig.a);
  rig.downloads.AddDownload("https://h/b.png", "ann/b.png", &rig.b);
  rig.downloads.Run();
  // The answer is a good 200, so the failure can come only from storing the file.
  rig.Answer(200, "AAA");
  EXPECT_EQ(rig.downloads.GetState(), CDownloadManager::STATE_FAILED);
  EXPECT_EQ(rig.fake.Http().Requests().size(), 1u) << "the next file never starts";
}

}  // namespace
