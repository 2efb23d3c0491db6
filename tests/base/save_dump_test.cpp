#include "base/save_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "base/chunk_fast_parser.h"
#include "base/chunk_parser.h"
#include "base/file_utils.h"
#include "base/save.h"
#include "support/fake_platform.h"

namespace {

using namespace Quorvane;

class SaveDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CSave save(false, 3);
    CChunkParser options("options");
    uint32_t ver = 1;
    uint8_t on = 1;
    options.Write(&ver, 4, "ver");
    options.Write(&on, 1, "mon");
    options.String("Rex", "nick");
    options.Write("\x01\x02\x03", 3, "raw");
    save.AddChunk(options.GetChunk(), true);
    CChunkFastParser stats("STATS");
    stats.U32(0xDEADBEEF);
    save.AddChunk(stats.GetChunk(), true);
    ASSERT_TRUE(save.SaveToDisk(nullptr, false, true));
    path = CFileUtils::GetPlatformPath(CSave::kSavePath);
  }
  testing_support::FakePlatform fake;
  std::string path;
};

TEST_F(SaveDumpTest, DumpShowsChunksAndEntries) {
  std::ostringstream out;
  EXPECT_EQ(DumpSave(path, out), 0);
  const std::string text = out.str();
  for (const char* expected :
       {"chunk 0 \"options\" offset 0 size ", " tagged\n", "  key 193508946 size 4: 1\n",
        "  key 193499471 size 1: 1\n", "size 4: \"Rex\"\n", "size 3: 01 02 03\n", "\"STATS\"", " fast\n",
        "bytes: ef be ad de", "\"savever\"", "  version 3\n"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(SaveDumpTest, CheckGivesOneLineVerdicts) {
  std::ostringstream good;
  EXPECT_EQ(CheckSave(path, good), 0);
  EXPECT_NE(good.str().find("OK: 3 chunks, version 3"), std::string::npos) << good.str();

  std::ostringstream missing;
  EXPECT_NE(CheckSave(path + ".none", missing), 0);
  EXPECT_NE(missing.str().find("cannot read"), std::string::npos);

  const auto size = std::filesystem::file_size(path);
  std::filesystem::resize_file(path, size - 8);
  std::ostringstream cut;
  EXPECT_NE(CheckSave(path, cut), 0);
  EXPECT_NE(cut.str().find("chunk header cut at offset"), std::string::npos) << cut.str();

  std::filesystem::resize_file(path, 12);
  std::ostringstream tiny;
  EXPECT_NE(CheckSave(path, tiny), 0);
  EXPECT_NE(tiny.str().find("holds no chunks"), std::string::npos);
  std::ostringstream dump;
  EXPECT_NE(DumpSave(path, dump), 0);
}

TEST_F(SaveDumpTest, BrokenTaggedEntryAndCutTrailer) {
  std::vector<uint8_t> image;
  fake.Files().ReadAll(path, image);
  // The first entry of "options" claims more than its chunk holds.
  WriteU32LE(image.data() + 16 + 4, 1000);
  std::ostringstream out;
  EXPECT_NE(CheckSaveImage(image, out), 0);
  EXPECT_NE(out.str().find("broken entry at body offset 0"), std::string::npos) << out.str();

  fake.Files().ReadAll(path, image);
  image.back() = 1;
  std::ostringstream trailer;
  EXPECT_NE(CheckSaveImage(image, trailer), 0);
  EXPECT_NE(trailer.str().find("trailer"), std::string::npos);
}

}  // namespace
