/*
 * Checks two kinds of table that turn a struct into a save chunk and back. A tagged record stores
 * each field as an entry with a key and a size, so on reading an entry may be absent or too short
 * and the member just keeps its value. A fast record stores bare values, so the table order is the
 * format and reading stops at the first missing field. Both are compared byte for byte with chunks
 * built by hand, which catches a table that drifts from the stored layout.
 */
#include "base/save_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/save.h"

namespace {

using namespace Quorvane;

// The defaults equal the values HandWritten stores, so a default object must produce the same
// bytes. Change one and the other has to follow.
struct SSample {
  uint8_t m_Byte = 7;
  int32_t m_Signed = -5;
  uint32_t m_Flags = 0x60000;
  double m_Date = 1.5;
  TDynString<> m_Name = "Rex";
  TDynString<> m_Secret = "tok";
};

// A group bit: fields marked with it are left out when Read is given the same bit as its skip
// mask.
constexpr uint32_t kNamed = 1;

// Each table is built once, on the first call, and then shared by reference. Both use the same
// chunk name and version 2, but the exact one describes only "b", so it also shows that entries
// outside a table do not stop a read.
const TTaggedRecord<SSample>& SampleRecord(EVersionRule rule = EVersionRule::AnyNonZero) {
  using Record = TTaggedRecord<SSample>;
  static const Record anyVersion("sample", 2, EVersionRule::AnyNonZero,
                                 {
                                     {"b", &SSample::m_Byte},
                                     {"s", &SSample::m_Signed},
                                     {"f", &SSample::m_Flags},
                                     {"d", &SSample::m_Date},
                                     {"name", &SSample::m_Name, kNamed},
                                     Record::Secret({"secret", &SSample::m_Secret, kNamed}),
                                 });
  static const Record exactVersion("sample", 2, EVersionRule::Exact, {{"b", &SSample::m_Byte}});
  return rule == EVersionRule::Exact ? exactVersion : anyVersion;
}

// Copies the header along with the body, so comparing two results covers the chunk's name and size
// too.
std::vector<uint8_t> Bytes(const SSaveChunk* chunk) {
  const auto* begin = reinterpret_cast<const uint8_t*>(chunk);
  return std::vector<uint8_t>(begin, begin + chunk->GetTotalSize());
}

// A "sample" chunk written entry by entry, as a hand-written writer would.
CChunkParser HandWritten(int32_t version) {
  CChunkParser chunk("sample");
  const uint8_t byte = 7;
  const int32_t value = -5;
  const uint32_t flags = 0x60000;
  // The version goes first and the rest follows the order of the table in SampleRecord; another
  // order would hold the same data and still fail the byte comparison.
  chunk.Write(&version, 4, "ver");
  chunk.Write(&byte, 1, "b");
  chunk.Write(&value, 4, "s");
  chunk.Write(&flags, 4, "f");
  chunk.F64(1.5, "d");
  chunk.String("Rex", "name");
  chunk.String("tok", "secret");
  return chunk;
}

TEST(TaggedRecord, WritesWhatAHandWrittenWriterWouldAndReadsItBack) {
  CSave save(false, 3);
  SampleRecord().Write(SSample{}, save);
  const CChunkParser expected = HandWritten(2);
  EXPECT_EQ(Bytes(save.FindChunk("sample")), Bytes(expected.GetChunk()))
      << "the table must write the version entry, then its fields in table order, as bare entries";

  SSample read;
  // The defaults match what was stored, so without clearing these members a Read that did nothing
  // would pass.
  read.m_Byte = 0;
  read.m_Signed = 0;
  read.m_Flags = 0;
  read.m_Date = 0;
  read.m_Name = "";
  ASSERT_TRUE(SampleRecord().Read(read, save));
  EXPECT_EQ(read.m_Byte, 7);
  EXPECT_EQ(read.m_Signed, -5);
  EXPECT_EQ(read.m_Flags, 0x60000u);
  EXPECT_EQ(read.m_Date, 1.5);
  EXPECT_STREQ(read.m_Name.GetData(), "Rex");

  // A group left out keeps its values in memory.
  SSample local;
  local.m_Name = "Local";
  local.m_Byte = 1;
  // Both "name" and "secret" carry kNamed and are skipped, while "b" does not and goes from 1 to
  // 7.
  ASSERT_TRUE(SampleRecord().Read(local, save, kNamed));
  EXPECT_STREQ(local.m_Name.GetData(), "Local") << "a skipped group was read";
  EXPECT_EQ(local.m_Byte, 7) << "the fields outside the skipped group were not read";
}

TEST(TaggedRecord, VersionsMissingAndShortEntriesChangeNothing) {
  struct Case {
    const char* name;
    EVersionRule rule;
    int32_t stored;
    bool read;
  } const cases[] = {
      {"any rule, a newer version", EVersionRule::AnyNonZero, 3, true},
      {"any rule, version 0", EVersionRule::AnyNonZero, 0, false},
      {"exact rule, its version", EVersionRule::Exact, 2, true},
      {"exact rule, another", EVersionRule::Exact, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSave save(false, 3);
    save.AddChunk(HandWritten(c.stored).GetChunk(), true);
    SSample read;
    read.m_Byte = 0;
    EXPECT_EQ(SampleRecord(c.rule).Read(read, save), c.read);
    // The version is judged before any field is stored: a refused chunk leaves the 0 set above, an
    // accepted one brings 7.
    EXPECT_EQ(read.m_Byte, c.read ? 7 : 0);
  }

  CSave save(false, 3);
  SSample none;
  EXPECT_FALSE(SampleRecord().Read(none, save)) << "a missing chunk is not read";

  CChunkParser partial("sample");
  const int32_t version = 2;
  partial.Write(&version, 4, "ver");
  partial.Write("\x01\x02", 2, "s");  // shorter than an int32
  partial.Write("abc", 3, "name");    // no NUL: cut at the entry's end
  save.AddChunk(partial.GetChunk(), true);
  SSample read;
  // The read still succeeds although "b", "f" and "d" are absent and "s" is too short: only the
  // chunk and its version decide the result.
  ASSERT_TRUE(SampleRecord().Read(read, save));
  EXPECT_EQ(read.m_Signed, -5) << "a short entry must leave the value as it was";
  EXPECT_EQ(read.m_Flags, 0x60000u) << "a missing entry must leave the value as it was";
  EXPECT_STREQ(read.m_Name.GetData(), "abc");
}

// Check is stricter than Read. It returns an empty text for a good chunk and otherwise names the
// first thing wrong, including absent entries that Read would pass over.
TEST(TaggedRecord, CheckNamesWhatItsReaderWouldNotTake) {
  const CChunkParser good = HandWritten(2);
  const std::vector<uint8_t> whole = Bytes(good.GetChunk());
  const CTaggedDescription& record = SampleRecord().Description();
  auto check = [&](const std::vector<uint8_t>& bytes) {
    return record.Check(*reinterpret_cast<const SSaveChunk*>(bytes.data()));
  };
  EXPECT_EQ(check(whole), "");

  // Patches four bytes in a fresh copy, so the cases do not affect each other. An entry is key,
  // size and value, so 24 is the version's value, 28 the key of "b" and 32 its size.
  auto with = [&](size_t at, uint32_t value) {
    std::vector<uint8_t> bytes = whole;
    WriteU32LE(bytes.data() + at, value);
    return bytes;
  };
  CChunkParser noName("sample");
  const int32_t version = 2;
  noName.Write(&version, 4, "ver");
  // The entry "b" is present under the right key but holds four bytes, so only a check of the size
  // against the field's type can catch it.
  CChunkParser wrongSize("sample");
  wrongSize.Write(&version, 4, "ver");
  wrongSize.Write(&version, 4, "b");
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* fault;
  } const cases[] = {
      // The body starts at 16: "ver" (12 bytes), then "b" at 28.
      {"version 0", with(24, 0), "version 0 is not one its reader takes"},
      {"an entry longer than the body", with(32, 900), "the entry \"b\" claims 900 bytes but"},
      {"a key changed", with(28, 12345), "no \"b\" entry"},
      {"fields missing", Bytes(noName.GetChunk()), "no \"b\" entry"},
      {"a byte of 4 bytes", Bytes(wrongSize.GetChunk()), "\"b\" is not a byte (4 bytes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(check(c.bytes).find(c.fault), std::string::npos)
        << "the check said \"" << check(c.bytes) << "\"; it should say \"" << c.fault << "\"";
  }
}

struct SRecordOf {
  uint32_t m_Count = 0;
  uint64_t m_Id = 0;
  float m_Level = 0;
  bool m_Flag = false;
  std::vector<uint32_t> m_List;
};

// A list with its own code, and a reader told how many items it may keep.
const TFastRecord<SRecordOf, uint32_t>& FastSample() {
  using Record = TFastRecord<SRecordOf, uint32_t>;
  // The list stands between "id" and "level" here although it is the last member of the struct:
  // the order of the table decides the layout, not the order of the members.
  static const Record record{
      {"count", &SRecordOf::m_Count},
      {"id", &SRecordOf::m_Id},
      {"list", Record::SCustom{[](const SRecordOf& object, CChunkFastParser& parser) {
                                 // The count goes before the items because a fast chunk has no
                                 // sizes; the reader needs it to know where the list ends.
                                 parser.U32(static_cast<uint32_t>(object.m_List.size()));
                                 for (uint32_t item : object.m_List) parser.U32(item);
                               },
                               [](SRecordOf& object, CChunkFastParser& parser, uint32_t limit) {
                                 const uint32_t count = parser.U32();
                                 // This value stands for a count that is not there. It is tested
                                 // before the loop, so nothing is added to the list.
                                 if (count == 0xFFFFFFFFu) return EFieldRead::Missing;
                                 // Stopping at the limit as well keeps a huge stored count from
                                 // growing the vector.
                                 for (uint32_t i = 0; i < count && i < limit; ++i)
                                   object.m_List.push_back(parser.U32());
                                 return count <= limit ? EFieldRead::Whole : EFieldRead::Damaged;
                               }}},
      {"level", &SRecordOf::m_Level},
      {"flag", &SRecordOf::m_Flag},
  };
  return record;
}

TEST(FastRecord, FieldsAreStoredInTableOrderAndReadTheSameWay) {
  SRecordOf object{3, 0x1122334455ull, 0.5f, true, {8, 9}};
  CChunkFastParser writer("fast");
  FastSample().Write(object, writer);
  CChunkFastParser expected("fast");
  // These calls mirror the table line by line, with the list as its count 2 followed by 8 and 9.
  expected.U32(3);
  expected.U64(0x1122334455ull);
  expected.U32(2);
  expected.U32(8);
  expected.U32(9);
  expected.F32(0.5f);
  expected.Bool(true);
  EXPECT_EQ(Bytes(writer.GetChunk()), Bytes(expected.GetChunk()));

  std::vector<uint8_t> chunk = Bytes(writer.GetChunk());
  CChunkFastParser reader(reinterpret_cast<const SSaveChunk*>(chunk.data()));
  SRecordOf read;
  ASSERT_TRUE(FastSample().Read(read, reader, 10));
  EXPECT_EQ(read.m_Id, 0x1122334455ull);
  EXPECT_EQ(read.m_List, (std::vector<uint32_t>{8, 9}));
  EXPECT_FLOAT_EQ(read.m_Level, 0.5f);
  EXPECT_TRUE(read.m_Flag);

  // A damaged field still lets the rest be read; a missing one ends the record.
  CChunkFastParser again(reinterpret_cast<const SSaveChunk*>(chunk.data()));
  SRecordOf capped;
  // With a limit of 1 the stored count of 2 is too many: the 8 is kept, the field counts as
  // damaged and the whole read reports false.
  EXPECT_FALSE(FastSample().Read(capped, again, 1));
  EXPECT_EQ(capped.m_List.size(), 1u);

  CChunkFastParser broken("fast");
  broken.U32(1);
  broken.U64(2);
  // Sits where the list's count belongs, so the custom reader reports the field as missing.
  broken.U32(0xFFFFFFFFu);
  // A value that must not turn up: had reading gone on after the list, m_Level would be 0.25 and
  // not 0.
  broken.F32(0.25f);
  std::vector<uint8_t> brokenChunk = Bytes(broken.GetChunk());
  CChunkFastParser brokenReader(reinterpret_cast<const SSaveChunk*>(brokenChunk.data()));
  SRecordOf missing;
  EXPECT_FALSE(FastSample().Read(missing, brokenReader, 10));
  EXPECT_EQ(missing.m_Id, 2u) << "what was read before the missing field stays";
  EXPECT_EQ(missing.m_Level, 0.f) << "nothing after a missing field may be read";
}

}  // namespace
