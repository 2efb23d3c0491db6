// The inventory in the save: the "catalog" chunk read back as written, with the stored objects, and
// damaged chunks (cut short at every byte, unknown uids, absurd counts, unknown object types) read
// as far as they are whole, never past their end.
#include <cstring>
#include <vector>

#include "base/chunk.h"
#include "base/chunk_fast_parser.h"
#include "base/save.h"
#include "catalog_fixture.h"
#include "objects/gp_decoration.h"
#include "sim/legacy_keys.h"

namespace shop_test {
namespace {

class ItemCatalogSave : public CatalogFixture {
 protected:
  // Makes an object of the given type through the park and loads it under uid. The tests pass the
  // result straight to Store and do not delete it.
  CGpObject* Stored(const char* uid, uint32_t gpType) {
    CGpObject* object = m_Park.CreateStoredObject(gpType);
    object->LoadResources(uid);
    return object;
  }

  // The chunk's bytes, header included.
  static std::vector<uint8_t> ChunkBytes(const Quorvane::CSave& save) {
    const Quorvane::SSaveChunk* chunk = save.FindChunk(CItemCatalog::kChunkName);
    // ASSERT cannot be used in a function that returns a value, so a missing chunk is recorded
    // here and the next line returns an empty vector.
    EXPECT_NE(chunk, nullptr);
    if (!chunk) return {};
    const auto* begin = reinterpret_cast<const uint8_t*>(chunk);
    return std::vector<uint8_t>(begin, begin + chunk->GetTotalSize());
  }

  // A save holding the chunk with its body cut to size bytes.
  static Quorvane::CSave WithBody(std::vector<uint8_t> bytes, uint32_t size) {
    bytes.resize(Quorvane::kChunkHeaderSize + size);
    // The size field follows the name in the header. Rewriting it makes the chunk itself claim the
    // shorter body, so the reader meets a real chunk end at the cut.
    Quorvane::WriteU32LE(bytes.data() + Quorvane::kChunkNameSize, size);
    Quorvane::CSave save(false, 3);
    save.AddChunk(reinterpret_cast<const Quorvane::SSaveChunk*>(bytes.data()), true);
    return save;
  }

  // Wraps a chunk written by hand with the parser, so a test can choose each field.
  static Quorvane::CSave WithChunk(const Quorvane::CChunkFastParser& parser) {
    Quorvane::CSave save(false, 3);
    save.AddChunk(parser.GetChunk(), true);
    return save;
  }
};

TEST_F(ItemCatalogSave, RoundTripKeepsFlagsCountsAndStoredObjects) {
  // Meets the lion's threshold exactly and leaves the ibex, at 4000, locked, so the saved records
  // do not all carry the same flags.
  m_Park.m_Popularity = 3000;
  m_Catalog.NewGame();
  m_Catalog.MarkCollected(*Logic("animals_goat"));
  m_Catalog.Store("animals_goat", Stored("animals_goat", CGpObject::GP_ANIMAL));
  // A null object raises the count alone: the goat now has count 2 and one stored object, which
  // the checks below tell apart.
  m_Catalog.Store("animals_goat", nullptr);
  m_Catalog.Store("decorations_palm", Stored("decorations_palm", CGpObject::GP_DECORATION));
  m_Catalog.Store("buildings_stand", nullptr);
  const size_t records = m_Catalog.GetRecords().size();

  Quorvane::CSave save(false, 3);
  m_Catalog.Serialize(save);
  CItemCatalog loaded;
  // The park is set before loading because it is the interface that makes stored objects.
  loaded.SetPark(&m_Park);
  loaded.Deserialize(save);

  ASSERT_EQ(loaded.GetRecords().size(), records);
  for (const auto& [key, record] : m_Catalog.GetRecords()) {
    const CItemCatalog::SItemData* read = loaded.GetItemLock(key);
    ASSERT_NE(read, nullptr) << record->m_Logic->GetUID();
    EXPECT_EQ(read->m_Logic, record->m_Logic);
    EXPECT_EQ(read->m_Type, record->m_Type);
    EXPECT_EQ(read->m_Flags, record->m_Flags) << record->m_Logic->GetUID();
    EXPECT_EQ(read->m_Count, record->m_Count);
    EXPECT_EQ(read->m_Stored.size(), record->m_Stored.size());
  }
  const CItemCatalog::SItemData* goat = loaded.GetItemLock("animals_goat");
  EXPECT_TRUE(goat->IsCollected());
  // Stops the test here if the list is empty, since front() on an empty list is undefined.
  ASSERT_EQ(goat->m_Stored.size(), 1u);
  EXPECT_EQ(goat->m_Stored.front()->GetType(), CGpObject::GP_ANIMAL);
  EXPECT_STREQ(goat->m_Stored.front()->GetLogicName(), "animals_goat");
  EXPECT_STREQ(loaded.GetItemLock("decorations_palm")->m_Stored.front()->GetLogicName(), "decorations_palm");
  // The inventory's order is rebuilt in catalogue-id order, and its size is the same.
  EXPECT_EQ(loaded.GetInventory().size(), 3u);
  // Two goats, one palm and one stand make 4, while GetInventory above lists the three kinds.
  EXPECT_EQ(loaded.GetInventorySize(), 4u);

  // Dumping takes the oldest stored object with the count.
  loaded.DumpItem(*Logic("animals_goat"));
  // The count falls from 2 to 1 and the only object goes with it, leaving a goat that is counted
  // but has no object.
  EXPECT_TRUE(loaded.GetItemLock("animals_goat")->m_Stored.empty());
  EXPECT_EQ(loaded.GetItemLock("animals_goat")->m_Count, 1u);
}

TEST_F(ItemCatalogSave, NoChunkChangesNothingAndVersionZeroEmpties) {
  m_Catalog.Store("animals_goat", nullptr);
  Quorvane::CSave empty(false, 3);
  m_Catalog.Deserialize(empty);
  EXPECT_EQ(m_Catalog.GetInventorySize(), 1u);
  Quorvane::CChunkFastParser zero(CItemCatalog::kChunkName);
  // The version is the first word of the body, so this chunk holds a version and nothing else.
  zero.U32(0);
  Quorvane::CSave save = WithChunk(zero);
  m_Catalog.Deserialize(save);
  EXPECT_TRUE(m_Catalog.GetRecords().empty());
  EXPECT_EQ(m_Catalog.GetInventorySize(), 0u);
}

TEST_F(ItemCatalogSave, ChunkCutShortAtEveryByteKeepsWholeRecords) {
  m_Catalog.NewGame();
  m_Catalog.Store("animals_goat", Stored("animals_goat", CGpObject::GP_ANIMAL));
  m_Catalog.Store("decorations_palm", Stored("decorations_palm", CGpObject::GP_DECORATION));
  // The second palm makes 2 the highest count in the save, which is the upper bound checked in the
  // loop.
  m_Catalog.Store("decorations_palm", Stored("decorations_palm", CGpObject::GP_DECORATION));
  Quorvane::CSave whole(false, 3);
  m_Catalog.Serialize(whole);
  const std::vector<uint8_t> bytes = ChunkBytes(whole);
  const uint32_t body = uint32_t(bytes.size() - Quorvane::kChunkHeaderSize);
  // Starts with an empty body, where even the version is missing, and stops one byte short of the
  // whole chunk.
  for (uint32_t size = 0; size < body; ++size) {
    Quorvane::CSave cut = WithBody(bytes, size);
    CItemCatalog loaded;
    loaded.SetPark(&m_Park);
    loaded.Deserialize(cut);
    ASSERT_LE(loaded.GetRecords().size(), m_Catalog.GetRecords().size()) << size;
    for (const CItemCatalog::SItemData* record : loaded.GetInventory()) {
      // A count may exceed the stored objects, as with items stored without one, but each object
      // must be counted.
      ASSERT_GE(record->m_Count, record->m_Stored.size()) << size;
      // A count above 2 was never saved, so it could only come from bytes read at the wrong place.
      ASSERT_LE(record->m_Count, 2u) << size;
    }
  }
}

TEST_F(ItemCatalogSave, DamagedRecordsAreDroppedOrHeld) {
  Quorvane::CChunkFastParser parser(CItemCatalog::kChunkName);
  parser.U32(CItemCatalog::kVersion);
  parser.U32(0);
  // Matches the five records written below, so the reading ends early because of the damaged goat
  // list and not because of this number.
  parser.U32(5);
  auto record = [&parser](const char* uid, uint32_t type, uint32_t flags, uint32_t count, uint32_t stored) {
    // The length includes the terminating zero.
    parser.String(uid, uint32_t(std::strlen(uid) + 1));
    parser.U32(type);
    parser.U32(flags);
    parser.U32(count);
    // Says how many object entries follow the record; only the goat announces some.
    parser.U32(stored);
  };
  record("animals_dodo", 1, 1, 3, 0);                // no such logic: dropped
  record("decorations_palm", 3, 1, 4000000000u, 0);  // absurd count: held
  record("DECORATIONS_PALM", 3, 0, 1, 0);            // the same record twice: the first stays
  record("animals_goat", 1, 1, 1, 2);                // an animal's list holding another type ends the chunk
  // The first entry of the goat's list, with a type that does not fit an animal.
  parser.U32(CGpObject::GP_DECORATION);
  // Whole in itself, but it comes after the broken list and so must not be loaded.
  record("pens_plain", 0, 1, 1, 0);
  Quorvane::CSave save = WithChunk(parser);
  m_Catalog.Deserialize(save);

  EXPECT_EQ(m_Catalog.GetItemLock("animals_dodo"), nullptr);
  // Looked up by key because the lookup by uid makes a missing record for a known item, as the
  // lock tests rely on. Only the lookup by key can show that a record was not loaded.
  const CItemCatalog::SItemData* palm = m_Catalog.GetItemLock(Logic("decorations_palm")->GetFolderKey());
  ASSERT_NE(palm, nullptr);
  EXPECT_EQ(palm->m_Count, CItemCatalog::kMaxCount);
  // The second palm record has flags 0, so being available shows that the first record was kept.
  EXPECT_TRUE(palm->IsAvailable());
  const CItemCatalog::SItemData* goat = m_Catalog.GetItemLock(Logic("animals_goat")->GetFolderKey());
  ASSERT_NE(goat, nullptr);
  EXPECT_TRUE(goat->m_Stored.empty());
  EXPECT_EQ(m_Catalog.GetItemLock(Logic("pens_plain")->GetFolderKey()), nullptr);
  // The palm held at the maximum plus one goat, which keeps its count although its object list was
  // rejected.
  EXPECT_EQ(m_Catalog.GetInventorySize(), CItemCatalog::kMaxCount + 1);
}

TEST_F(ItemCatalogSave, AbsurdRecordAndObjectCountsStopAtTheChunkEnd) {
  Quorvane::CChunkFastParser parser(CItemCatalog::kChunkName);
  parser.U32(CItemCatalog::kVersion);
  parser.U32(0);
  // Announces over four billion records while only one follows, so the end of the chunk has to
  // stop the loop.
  parser.U32(0xFFFFFFFFu);
  // 16 characters and the terminating zero.
  parser.String("decorations_palm", 17);
  parser.U32(3);
  parser.U32(1);
  parser.U32(2);
  // The same test for the object list: a huge number is announced and no entry follows.
  parser.U32(0xFFFFFFFFu);
  Quorvane::CSave save = WithChunk(parser);
  m_Catalog.Deserialize(save);
  const CItemCatalog::SItemData* palm = m_Catalog.GetItemLock(Logic("decorations_palm")->GetFolderKey());
  ASSERT_NE(palm, nullptr);
  EXPECT_TRUE(palm->m_Stored.empty());
  EXPECT_EQ(m_Catalog.GetRecords().size(), 1u);
}

TEST_F(ItemCatalogSave, OlderVersionsNameRecordsByLegacyKey) {
  const uint32_t key = LegacyKeyOfUid("decorations_palm");
  // 0 means the table has no key for this uid; the record below could then name nothing, so the
  // test is skipped.
  if (key == 0) GTEST_SKIP() << "the legacy table names no palm";
  Quorvane::CChunkFastParser parser(CItemCatalog::kChunkName);
  parser.U32(2);
  parser.U32(0);
  parser.U32(2);
  parser.U32(key);
  // Version 2 has a block between key and type that the reader must step over. The second record
  // writes a bare zero length in its place.
  parser.Object("skip", 4);
  parser.U32(3);
  parser.U32(1);
  parser.U32(2);
  parser.U32(0);
  // The rest of this record is well formed, so it is dropped for its key alone and only the palm
  // remains.
  parser.U32(0xDEADBEEFu);  // a key the table does not hold
  parser.U32(0);            // nothing to skip
  parser.U32(3);
  parser.U32(1);
  parser.U32(1);
  parser.U32(0);
  Quorvane::CSave save = WithChunk(parser);
  m_Catalog.Deserialize(save);
  ASSERT_EQ(m_Catalog.GetRecords().size(), 1u);
  EXPECT_EQ(m_Catalog.GetItemLock("decorations_palm")->m_Count, 2u);
}

}  // namespace
}  // namespace shop_test
