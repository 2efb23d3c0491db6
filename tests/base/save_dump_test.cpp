/*
 * Writes a small save through CSave on a fake platform, then runs the dump and check functions
 * over it and looks for phrases in what they print. Both return 0 for a good save and something
 * else for a bad one, so the tests look at the result as well as the text. Some tests damage a
 * byte at a fixed offset, which rests on a 16-byte chunk header followed by entries of key, size
 * and value.
 */
#include "base/save_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "base/chunk_fast_parser.h"
#include "base/chunk_parser.h"
#include "base/file_utils.h"
#include "base/save.h"
#include "base/save_record.h"
#include "base/save_schema.h"
#include "support/fake_platform.h"

namespace {

using namespace Quorvane;

class SaveDumpTest : public ::testing::Test {
 protected:
  // Leaves three chunks on disk: the two built here and "savever", which SaveToDisk adds because
  // its last argument is true. The null path stands for CSave::kSavePath.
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
  // Looks for each phrase anywhere in the text, so their order is not tested. A fast chunk has no
  // keys, so its number shows as raw bytes, low byte first: 0xDEADBEEF gives ef be ad de.
  for (const char* expected :
       {"chunk 0 \"options\" offset 0 size ", " tagged\n", "  key 193508946 size 4: 1\n",
        "  key 193499471 size 1: 1\n", "size 4: \"Rex\"\n", "size 3: 01 02 03\n", "\"STATS\"", " fast\n",
        "bytes: ef be ad de", "\"savever\"", "  version 3\n"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

struct SMoney {
  int32_t m_Masked = 0;
  double m_When = 0;
  TDynString<> m_Token;
};

// The division is on ints: a stored 84 gives "42", and so would 85.
std::string Doubled(double stored) {
  return std::to_string(int(stored) / 2);
}

TEST_F(SaveDumpTest, ASchemaNamesItsKeysAndChecksItsRecords) {
  using Record = TTaggedRecord<SMoney>;
  static const Record money("money", 1, EVersionRule::Exact,
                            {
                                {"wm", &SMoney::m_Masked, 0, &Doubled},
                                {"when", &SMoney::m_When, 0, &UtcDateMeaning},
                                Record::Secret({"token", &SMoney::m_Token}),
                            });
  CSave save(false, 3);
  // 86400 * 365 is 31536000 seconds, the whole of 1970, hence the expected 1971-01-01.
  money.Write(SMoney{84, 86400 * 365, "hunter2"}, save);
  CChunkParser extra("money2");
  extra.String("xyz", "wm");
  save.AddChunk(extra.GetChunk(), true);
  CChunkFastParser version("savever");
  version.U32(3);
  save.AddChunk(version.GetChunk(), true);
  std::vector<uint8_t> image(save.GetData(), save.GetData() + save.GetDataSize());
  // The image ends in a trailer, which resize fills with zeros; a trailer holding anything else
  // fails the check.
  image.resize(image.size() + CSave::kTrailerSize, 0);

  CSaveSchema schema;
  schema.Add(money.Description(), true);
  std::ostringstream out;
  EXPECT_EQ(DumpSaveImage(image, out, &schema), 0) << out.str();
  const std::string text = out.str();
  for (const char* expected : {"  \"ver\" = 1\n", "  \"wm\" = 42 (stored 84)\n",
                               "  \"when\" = 1971-01-01 00:00:00 UTC (stored 31536000)\n",
                               "  \"token\" is hidden (7 bytes)\n", "chunk 1 \"money2\""})
    EXPECT_NE(text.find(expected), std::string::npos) << "the dump should show " << expected << "\n" << text;
  EXPECT_EQ(text.find("hunter2"), std::string::npos) << "a secret was shown:\n" << text;
  EXPECT_NE(text.find("  key 5863945 size 4: \"xyz\""), std::string::npos)
      << "a key of a chunk the schema does not describe keeps its hash:\n"
      << text;

  std::ostringstream good;
  EXPECT_EQ(CheckSaveImage(image, good, &schema), 0) << good.str();
  // The money record's version changed: its chunks still fit, but its reader would not take it.
  WriteU32LE(image.data() + kChunkHeaderSize + 8, 2);
  // The 2 went to byte 24, past 16 bytes of chunk header, 4 of key and 4 of size: the value of
  // "ver", the first entry. The Exact rule takes version 1 alone.
  std::ostringstream bad;
  EXPECT_NE(CheckSaveImage(image, bad, &schema), 0);
  EXPECT_NE(bad.str().find("damaged: chunk \"money\": version 2 is not one its reader takes"),
            std::string::npos)
      << bad.str();
}

TEST_F(SaveDumpTest, CheckGivesOneLineVerdicts) {
  std::ostringstream good;
  EXPECT_EQ(CheckSave(path, good), 0);
  EXPECT_NE(good.str().find("OK: 3 chunks, version 3"), std::string::npos) << good.str();

  std::ostringstream missing;
  EXPECT_NE(CheckSave(path + ".none", missing), 0);
  EXPECT_NE(missing.str().find("cannot read"), std::string::npos);

  const auto size = std::filesystem::file_size(path);
  // The last 20 bytes count as the trailer wherever the file ends, so the data now ends 8 bytes
  // inside "savever". That chunk is 20 bytes long and keeps 12, less than a 16-byte header.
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

// Text from a file is shown so that the dump stays readable text: valid UTF-8 as it is, anything
// else escaped.
TEST(SaveDumpText, TextIsQuotedAsValidPrintableUtf8) {
  // Invalid sequences are escaped byte by byte: \xc0\xaf is a two-byte form of "/", \xed\xa0\x80
  // is the surrogate U+D800, and \xf4\x90\x80\x80 would be U+110000, one past the last code point.
  struct SCase {
    std::string stored, shown;
  } const cases[] = {
      {"decorations_palm", "\"decorations_palm\""},
      {"say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
      {"tab\tend\x7f", "\"tab\\x09end\\x7f\""},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x98", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x98\""},
      {"raw\xff\xfe", "\"raw\\xff\\xfe\""},
      {"cut \xe2\x82", "\"cut \\xe2\\x82\""},
      {"lone \x80 and overlong \xc0\xaf", "\"lone \\x80 and overlong \\xc0\\xaf\""},
      {"surrogate \xed\xa0\x80", "\"surrogate \\xed\\xa0\\x80\""},
      {"past the top \xf4\x90\x80\x80", "\"past the top \\xf4\\x90\\x80\\x80\""},
  };
  for (const SCase& c : cases) EXPECT_EQ(QuotedForDump(c.stored), c.shown) << c.shown;
}

TEST_F(SaveDumpTest, BrokenTaggedEntryAndCutTrailer) {
  std::vector<uint8_t> image;
  fake.Files().ReadAll(path, image);
  // The first entry of "options" claims more than its chunk holds.
  WriteU32LE(image.data() + 16 + 4, 1000);
  // The 1000 went to byte 20, the entry's size field after 16 bytes of header and 4 of key. The
  // reported offset counts from the chunk's body, hence 0.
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
