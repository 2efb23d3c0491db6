/*
 * Pins the byte layout of the two chunk formats and how their readers behave on damaged data. The
 * tagged format stores a key and a length before each payload and is searched by name, while the
 * fast format stores bare values that must be read in the order written. Tests either write a
 * chunk, copy its bytes and read the copy back, or build an image by hand so that its lengths can
 * lie. The last test covers chunk names and the scan over several chunks in a row.
 */
#include "base/chunk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/chunk_fast_parser.h"
#include "base/chunk_parser.h"
#include "base/hash.h"

namespace {

using namespace Quorvane;

// Copies header and body, so the bytes can be read back apart from the writer's own buffer.
std::vector<uint8_t> Bytes(const SSaveChunk* chunk) {
  auto* p = reinterpret_cast<const uint8_t*>(chunk);
  return {p, p + chunk->GetTotalSize()};
}

// A chunk image built by hand: header, then the given body.
std::vector<uint8_t> RawChunk(const char* name, const std::vector<uint8_t>& body, uint32_t claimed) {
  // The header is 16 bytes: the name from offset 0, zero-filled, and the body size at offset 12.
  std::vector<uint8_t> out(16, 0);
  std::memcpy(out.data(), name, std::strlen(name));
  // The claimed size is free to differ from the real body, which is how the damaged chunks are
  // made.
  WriteU32LE(out.data() + 12, claimed);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// Only a view of the vector, which must stay alive and unchanged while a reader uses it.
const SSaveChunk* AsChunk(const std::vector<uint8_t>& bytes) {
  return reinterpret_cast<const SSaveChunk*>(bytes.data());
}

TEST(TaggedChunk, OptionsLayout) {
  CChunkParser writer("options");
  uint32_t ver = 1;
  uint8_t on = 1;
  writer.Write(&ver, 4, "ver");
  writer.Write(&on, 1, "mon");
  writer.Write(&on, 1, "son");
  std::vector<uint8_t> bytes = Bytes(writer.GetChunk());
  // A 16-byte header and three entries of 12: key, length, and a payload filled up to 4 bytes.
  ASSERT_EQ(bytes.size(), 52u);
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data()), "options");
  EXPECT_EQ(ReadU32LE(bytes.data() + 12), 36u);
  // The stored keys of "ver", "mon" and "son" in write order, fixed as numbers so that a change to
  // the hash shows up here.
  const uint32_t keys[] = {193508946u, 193499471u, 193506005u};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadU32LE(bytes.data() + 16 + 12 * i), keys[i]);
  EXPECT_EQ(ReadU32LE(bytes.data() + 16 + 4), 4u);
  // The length is the true payload size, 1, although the payload takes up 4 bytes.
  EXPECT_EQ(ReadU32LE(bytes.data() + 28 + 4), 1u);
  EXPECT_EQ(bytes[28 + 8], 1);
  EXPECT_EQ(bytes[28 + 9] | bytes[28 + 10] | bytes[28 + 11], 0);  // padding
}

TEST(TaggedChunk, PayloadSizes) {
  // Entry growth for payloads of 0 to 9 bytes: 8 + n + padding.
  const uint32_t growth[] = {8, 12, 12, 12, 12, 16, 16, 16, 16, 20};
  for (uint32_t n = 0; n < 10; ++n) {
    CChunkParser writer("t");
    const uint8_t payload[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    writer.Write(payload, n, "x");
    // The size leaves out the chunk header. An empty payload still costs its 8-byte entry header,
    // and 5 bytes need 3 of padding: 8 + 5 + 3 = 16.
    EXPECT_EQ(writer.GetChunk()->GetSize(), growth[n]) << n;
  }
}

TEST(TaggedChunk, ReadBackInAnyOrder) {
  CChunkParser writer("play");
  int32_t cash = -5;
  writer.Write(&cash, 4, "cash");
  writer.F32(2.5f, "f");
  writer.F64(-1.25, "d");
  writer.String("Bob", "nick");
  writer.Write(&cash, 4, nullptr);
  std::vector<uint8_t> bytes = Bytes(writer.GetChunk());

  // With true, each named read may find an entry before the last one read, so the order below
  // differs from the order written.
  CChunkParser reader(AsChunk(bytes), true);
  EXPECT_EQ(reader.F64("D"), -1.25);  // keys fold case
  EXPECT_EQ(reader.S32("cash"), -5);
  EXPECT_EQ(reader.F32("f"), 2.5f);
  uint32_t length = 0;
  EXPECT_STREQ(static_cast<const char*>(reader.Read(&length, "nick")), "Bob");
  // The stored length counts the closing NUL.
  EXPECT_EQ(length, 4u);
  EXPECT_TRUE(reader.Exists("cash"));
  EXPECT_FALSE(reader.Exists("absent"));
  EXPECT_EQ(reader.Read(&length, "absent"), nullptr);
  EXPECT_EQ(length, 0u);
  // "Bob" and its NUL are the bytes 42 6f 62 00, read with the low byte first.
  EXPECT_EQ(reader.U32("nick"), 0x00626f42u);  // payload of 4 bytes: read as a value
  EXPECT_EQ(reader.F64("cash"), 0.0);          // too short for a double

  // Forward-only reads: a key behind the cursor is not found again.
  CChunkParser forward(AsChunk(bytes), false);
  EXPECT_EQ(forward.F32("f"), 2.5f);
  // "cash" was written before "f", so the cursor has already passed it and the read gives 0.
  EXPECT_EQ(forward.S32("cash"), 0);
  // Unnamed reads walk entry by entry from the start.
  CChunkParser walk(AsChunk(bytes), false);
  int entries = 0;
  while (walk.Read(nullptr, nullptr)) ++entries;
  // The entry written with a null name counts too.
  EXPECT_EQ(entries, 5);
}

TEST(TaggedChunk, ReadStringIsBounded) {
  CChunkParser writer("s");
  writer.Write("abcdef", 6, "raw");  // no NUL stored
  writer.String("long name", "name");
  std::vector<uint8_t> bytes = Bytes(writer.GetChunk());
  CChunkParser reader(AsChunk(bytes), true);
  char out[5];
  EXPECT_TRUE(reader.ReadString("raw", out, sizeof out));
  // The output is cut to four characters to leave room for the NUL.
  EXPECT_STREQ(out, "abcd");
  char big[32];
  EXPECT_TRUE(reader.ReadString("raw", big, sizeof big));
  EXPECT_STREQ(big, "abcdef");
  EXPECT_FALSE(reader.ReadString("none", big, sizeof big));
  // A missing key empties the buffer, so the "abcdef" of the previous read does not remain.
  EXPECT_STREQ(big, "");
}

TEST(TaggedChunk, HostileLengthsStopTheSearch) {
  // Entry claims 0xFFFFFFF8 bytes: the search must stop, not wrap or read past the body.
  std::vector<uint8_t> body(24, 0);
  WriteU32LE(body.data(), s3eHashString("a"));
  // With the 8-byte entry header added, this length wraps to 0 in 32 bits, and an unchecked walk
  // would stay on the same entry for ever.
  WriteU32LE(body.data() + 4, 0xFFFFFFF8u);
  WriteU32LE(body.data() + 8, s3eHashString("b"));
  std::vector<uint8_t> bytes = RawChunk("x", body, 24);
  CChunkParser reader(AsChunk(bytes), true);
  // The key of "b" does stand in the body, but only behind the bad entry, where the search has to
  // end.
  EXPECT_EQ(reader.Read(nullptr, "b"), nullptr);
  // A matching key is not enough: the entry's payload must also fit in the body.
  EXPECT_EQ(reader.Read(nullptr, "a"), nullptr);
  EXPECT_EQ(reader.U32("a"), 0u);

  // A body of less than one header, and a null chunk.
  std::vector<uint8_t> tiny = RawChunk("x", {1, 2, 3, 4}, 4);
  EXPECT_EQ(CChunkParser(AsChunk(tiny), true).Read(nullptr, nullptr), nullptr);
  CChunkParser none(nullptr, true);
  EXPECT_EQ(none.Read(nullptr, "a"), nullptr);
  EXPECT_FALSE(none.Exists("a"));

  // A last payload whose padding is missing is still readable.
  std::vector<uint8_t> unpadded(9, 0);
  WriteU32LE(unpadded.data(), s3eHashString("c"));
  WriteU32LE(unpadded.data() + 4, 1);
  unpadded[8] = 7;
  // The 9 bytes are an 8-byte entry header and one payload byte, without the 3 bytes of padding a
  // writer would add.
  std::vector<uint8_t> last = RawChunk("x", unpadded, 9);
  uint32_t length = 0;
  // The parser is a temporary, so the pointer is usable below only because it points into the
  // chunk bytes held by last.
  auto* p = static_cast<const uint8_t*>(CChunkParser(AsChunk(last), true).Read(&length, "c"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(*p, 7);
}

TEST(TaggedChunk, WritingOnAReaderDoesNothing) {
  std::vector<uint8_t> bytes = RawChunk("x", {}, 0);
  CChunkParser reader(AsChunk(bytes), true);
  reader.F32(1, "a");
  // A parser made for reading has no chunk of its own to hand out.
  EXPECT_EQ(reader.GetChunk(), nullptr);
  EXPECT_FALSE(reader.Exists("a"));
}

TEST(FastChunk, LayoutAndRoundTrip) {
  CChunkFastParser writer("STATS");
  writer.U8(0xAB);
  writer.Bool(true);
  writer.S32(-2);
  writer.U32(7);
  writer.F32(0.5f);
  writer.S64(-3);
  writer.U64(0x1122334455667788ull);
  writer.F64(4.25);
  // A null source reserves the 6 bytes and returns their address for the caller to fill.
  void* object = writer.Object(nullptr, 6);
  std::memcpy(object, "abcdef", 6);
  writer.String("hi", 3);
  EXPECT_EQ(writer.Object("x", 0), nullptr);  // n = 0 writes nothing
  writer.String("ignored", 0);
  std::vector<uint8_t> bytes = Bytes(writer.GetChunk());
  // 4 * 5 + 8 * 3 + (4 + 6 + 2) + (4 + 3 + 1)
  EXPECT_EQ(AsChunk(bytes)->GetSize(), 20u + 24u + 12u + 8u);
  // The offset skips the 16-byte header, the five 4-byte values and the S64 before it.
  EXPECT_EQ(ReadU32LE(bytes.data() + 16 + 20 + 8), 0x55667788u);  // low word first

  // Values carry no keys or types here, so the reads must repeat the writes exactly.
  CChunkFastParser reader(AsChunk(bytes));
  EXPECT_EQ(reader.U8(), 0xAB);
  EXPECT_TRUE(reader.Bool());
  EXPECT_EQ(reader.S32(), -2);
  EXPECT_EQ(reader.U32(), 7u);
  EXPECT_EQ(reader.F32(), 0.5f);
  EXPECT_EQ(reader.S64(), -3);
  EXPECT_EQ(reader.U64(), 0x1122334455667788ull);
  EXPECT_EQ(reader.F64(), 4.25);
  uint32_t length = 0;
  const void* stored = reader.Object(&length);
  ASSERT_EQ(length, 6u);
  EXPECT_EQ(std::memcmp(stored, "abcdef", 6), 0);
  EXPECT_STREQ(reader.String(), "hi");
  // Past the end: zeros, null and "", never outside the chunk.
  EXPECT_EQ(reader.U32(), 0u);
  EXPECT_EQ(reader.U64(), 0u);
  EXPECT_EQ(reader.Object(&length), nullptr);
  EXPECT_STREQ(reader.String(), "");
}

TEST(FastChunk, HostileObjectLengths) {
  struct Case {
    std::vector<uint8_t> body;
    bool found;
  };
  std::vector<uint8_t> huge(8, 0);
  WriteU32LE(huge.data(), 0xFFFFFFFFu);
  std::vector<uint8_t> exact(8, 0);
  WriteU32LE(exact.data(), 4);
  std::vector<uint8_t> over(8, 0);
  WriteU32LE(over.data(), 5);
  // An 8-byte body leaves 4 bytes after the length field, so a length of 4 just fits and 5 is one
  // too many. The last two bodies are too short to hold a length at all.
  const Case cases[] = {{huge, false}, {exact, true}, {over, false}, {{1, 0}, false}, {{}, false}};
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = RawChunk("o", c.body, static_cast<uint32_t>(c.body.size()));
    CChunkFastParser reader(AsChunk(bytes));
    uint32_t length = 99;
    EXPECT_EQ(reader.Object(&length) != nullptr, c.found);
    EXPECT_EQ(reader.U32(), 0u);
  }

  // A string without a NUL inside its length comes back terminated.
  std::vector<uint8_t> body(8, 0);
  WriteU32LE(body.data(), 4);
  // The four characters fill the body to its end, leaving no zero byte behind them in the chunk.
  std::memcpy(body.data() + 4, "wxyz", 4);
  std::vector<uint8_t> bytes = RawChunk("s", body, 8);
  CChunkFastParser reader(AsChunk(bytes));
  EXPECT_STREQ(reader.String(), "wxyz");
}

TEST(Chunk, NamesAndScan) {
  CChunkFastParser longName("averyverylongname");
  longName.U32(1);
  // The name field holds 11 characters and a NUL, so longer names are cut when written. HasName
  // does not cut its argument, and the full name therefore no longer matches.
  EXPECT_TRUE(longName.GetChunk()->HasName("averyverylo"));
  EXPECT_FALSE(longName.GetChunk()->HasName("averyverylongname"));
  EXPECT_FALSE(longName.GetChunk()->HasName("averyverylon"));
  EXPECT_FALSE(longName.GetChunk()->HasName(nullptr));

  std::vector<uint8_t> data = RawChunk("a", {1, 2, 3, 4}, 4);
  std::vector<uint8_t> second = RawChunk("b", {}, 0);
  data.insert(data.end(), second.begin(), second.end());
  SChunkScan scan = ScanChunks(data.data(), data.size());
  EXPECT_EQ(scan.m_End, SChunkScan::END_EXACT);
  EXPECT_EQ(scan.m_Count, 2u);

  // The first chunk takes 20 bytes and the second 16. One byte less leaves 15, too few for the
  // second header, so only the first 20 count as whole.
  scan = ScanChunks(data.data(), data.size() - 1);
  EXPECT_EQ(scan.m_End, SChunkScan::END_CUT_HEADER);
  EXPECT_EQ(scan.m_WholeBytes, 20u);

  // 16 + 0xFFFFFFF0 wraps to 0 in 32 bits; the walk must still end.
  std::vector<uint8_t> wrap = RawChunk("w", {}, 0xFFFFFFF0u);
  scan = ScanChunks(wrap.data(), wrap.size());
  EXPECT_EQ(scan.m_End, SChunkScan::END_CUT_BODY);
  // The claim is kept in 64 bits, so the sum is reported without wrapping.
  EXPECT_EQ(scan.m_ClaimedBytes, 16ull + 0xFFFFFFF0ull);
}

}  // namespace
