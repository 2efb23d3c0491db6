/*
 * Checks the save records of map objects: what Serialize writes, and what Deserialize makes of
 * whole, cut, damaged and old-format bytes. A typical test writes an object through a
 * CChunkFastParser, copies the chunk into a byte vector and reads that into a fresh object of the
 * same class. A record is the base fields followed by the class's own, with nothing between
 * records, so reads must follow the order of the writes. The resources named in records come from
 * a small catalog that the fixture writes and loads first. A static hook can swap the reader of
 * the base fields for an older one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/chunk.h"
#include "base/chunk_fast_parser.h"
#include "base/hash.h"
#include "objects/gp_building.h"
#include "objects/gp_decoration.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_fixture.h"
#include "objects/gp_locked_zone.h"
#include "objects/record_bytes.h"
#include "resources/rsc_manager.h"

namespace {

using Quorvane::CChunkFastParser;

// Each entry lists a logic and a drawable file; file name and type together give the path, so the
// stand's logic is found at notc/480/buildings/stand/logic.bld.
constexpr const char* kCatalog = R"({
  "buildings": { "stand": { "files": [
      {"file": "logic", "type": "bld"}, {"file": "drawable", "type": "itx"} ] } },
  "decorations": { "palm": { "files": [
      {"file": "logic", "type": "dec"}, {"file": "drawable", "type": "itx"} ] } },
  "pens": { "savanna": { "files": [
      {"file": "logic", "type": "fce"}, {"file": "drawable", "type": "itx"} ] } }
})";

class GpRecord : public gp_test::GpFixture {
 protected:
  void SetUp() override {
    GpFixture::SetUp();
    // The package files must be in place before Initialize and Preload load from them; 480 and
    // notc are the directories in the paths.
    m_Fake.WritePackageFile("catalog.dat", kCatalog);
    m_Fake.WritePackageFile("notc/480/buildings/stand/logic.bld",
                            "CBuildingLogicRsc { uid buildings_stand priceweak 120 }");
    m_Fake.WritePackageFile("notc/480/buildings/stand/drawable.itx",
                            "CBuilding { gridWidth 2 gridHeight 2 }");
    m_Fake.WritePackageFile("notc/480/decorations/palm/logic.dec",
                            "CLogicRsc { uid decorations_palm priceweak 10 alive 1 }");
    m_Fake.WritePackageFile("notc/480/decorations/palm/drawable.itx", "CDecoration { }");
    m_Fake.WritePackageFile("notc/480/pens/savanna/logic.fce",
                            "CPenLogicRsc { uid pens_savanna priceweak 50 type savanna }");
    m_Fake.WritePackageFile("notc/480/pens/savanna/drawable.itx", "CFence { }");
    g_RscManager.Initialize(480, "notc");
    g_RscManager.Preload(nullptr, true);
    m_Map.GetGrid().Initialize(10, 8);
  }

  void TearDown() override {
    // The hook is static and would carry over into the next test. The resource manager goes last,
    // after the base tear-down, since objects point to its resources.
    CGpObject::s_DeserializeFunc = nullptr;
    GpFixture::TearDown();
    g_RscManager.Shut();
  }

  // The chunk the writer made, or a copy cut to its first `length` body bytes.
  static std::vector<uint8_t> ChunkOf(const CChunkFastParser& writer, size_t length = SIZE_MAX) {
    const Quorvane::SSaveChunk* chunk = writer.GetChunk();
    const size_t body = std::min<size_t>(length, chunk->GetSize());
    std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(chunk),
                               reinterpret_cast<const uint8_t*>(chunk) + Quorvane::kChunkHeaderSize + body);
    // The size field follows the name in the header and must match the cut body, or the reader
    // would take bytes beyond the copy as part of the record.
    Quorvane::WriteU32LE(bytes.data() + Quorvane::kChunkNameSize, static_cast<uint32_t>(body));
    return bytes;
  }

  // The reader is given a pointer into the vector, so the tests keep the vector in a named
  // variable for as long as they read.
  static CChunkFastParser Reader(const std::vector<uint8_t>& bytes) {
    return CChunkFastParser(reinterpret_cast<const Quorvane::SSaveChunk*>(bytes.data()));
  }

  // Loads the resources by uid after Make, so that the object's record has a logic name to store.
  template <class T>
  T* Stored(const char* uid) {
    T* object = Make<T>();
    object->LoadResources(uid);
    return object;
  }
};

TEST_F(GpRecord, ABuildingRoundTripsWithItsResourcesTilesAndFlip) {
  auto* stand = Stored<CGpBuilding>("buildings_stand");
  ASSERT_NE(stand->GetLogic(), nullptr);
  ASSERT_NE(stand->GetMapObject(), nullptr);
  // The 2 x 2 stand covers (3, 2) to (4, 3); turning a square about its far corner gives the same
  // four tiles, so the flip shows only in its own field.
  stand->Place(At(3, 2));
  stand->SetFlip(true);
  // The id needs more than 32 bits, so writing or reading only its lower half would be noticed.
  stand->SetInstanceId(0x1234567890ull);
  stand->SetLoanState(CGpObject::LOAN_LENT);
  stand->SetLoanStart(6.25f);
  stand->SetAcquisition(CGpObject::ACQUIRED_INVENTORY);
  CChunkFastParser writer("ISOMAP");
  stand->Serialize(writer);
  const std::vector<uint8_t> chunk = ChunkOf(writer);
  // Type block (8), id (8), loan (4 + 4), payment (4), "buildings_stand" (4 + 16), 4 tiles (4 + 32),
  // flip (4).
  EXPECT_EQ(writer.GetChunk()->GetSize(), 8u + 8 + 8 + 4 + 20 + 36 + 4);
  EXPECT_EQ(Quorvane::ReadU32LE(writer.GetChunk()->GetBody() + 4), CGpObject::GP_BUILDING);

  // A fresh grid has only free types, so the building type checked at the end must come from the
  // read.
  m_Map.GetGrid().Initialize(10, 8);
  auto* read = Make<CGpBuilding>();
  CChunkFastParser reader = Reader(chunk);
  ASSERT_TRUE(read->Deserialize(reader, false));
  EXPECT_EQ(read->GetInstanceId(), 0x1234567890ull);
  EXPECT_EQ(read->GetLoanState(), CGpObject::LOAN_LENT);
  EXPECT_FLOAT_EQ(read->GetLoanStart(), 6.25f);
  EXPECT_EQ(read->GetAcquisition(), CGpObject::ACQUIRED_INVENTORY);
  EXPECT_STREQ(read->GetLogicName(), "buildings_stand");
  EXPECT_EQ(read->GetMapObject(), stand->GetMapObject());
  EXPECT_TRUE(read->IsFlipped());
  EXPECT_EQ(TilesOf(*read), TilesOf(*stand));
  EXPECT_EQ(TypeAt(3, 2), CGrid::TILE_BUILDING) << "read tiles are taken";
}

TEST_F(GpRecord, ClassFieldsFollowTheBaseRecord) {
  auto* palm = Stored<CGpDecoration>("decorations_palm");
  palm->AddGridElement(At(1, 1));
  palm->SetHealth(0.25f);
  palm->SetWater(0.75f);
  auto* zone = Make<CGpLockedZone>();
  zone->Lock(5, 2, 5, 2);
  auto* pen = Stored<CGpEnclosure>("pens_savanna");
  ASSERT_TRUE(pen->SetBounds(0, 4, 2, 6, 0, 0));
  pen->AcquireOccupation();

  CChunkFastParser writer("ISOMAP");
  palm->Serialize(writer);
  zone->Serialize(writer);
  pen->Serialize(writer);
  const std::vector<uint8_t> chunk = ChunkOf(writer);
  // The chunk has been copied and the objects go with the map here, so the checks below compare
  // with plain values and not with the originals.
  m_Map.Shut();
  m_Map.GetGrid().Initialize(10, 8);

  CChunkFastParser reader = Reader(chunk);
  auto* palmRead = Make<CGpDecoration>();
  auto* zoneRead = Make<CGpLockedZone>();
  auto* penRead = Make<CGpEnclosure>();
  ASSERT_TRUE(palmRead->Deserialize(reader, false));
  ASSERT_TRUE(zoneRead->Deserialize(reader, false));
  ASSERT_TRUE(penRead->Deserialize(reader, false));
  EXPECT_FLOAT_EQ(palmRead->GetHealth(), 0.25f);
  EXPECT_FLOAT_EQ(palmRead->GetWater(), 0.75f);
  EXPECT_TRUE(zoneRead->IsLocked());
  EXPECT_EQ(zoneRead->GetLogic(), nullptr);
  EXPECT_FALSE(At(6, 6)->m_Unlocked) << "a locked zone locks its tiles again";
  EXPECT_EQ(penRead->GetPenType(), PEN_SAVANNA);
  EXPECT_EQ(penRead->GetInnerTiles(), (std::vector<const CGridElement*>{At(1, 5)}));
  EXPECT_EQ(TypeAt(0, 4), CGrid::TILE_FENCE);
}

// The bytes each class writes after the base record, spelled out by hand so that a change of
// the stored layout cannot pass unnoticed.
TEST_F(GpRecord, EachClassRecordKeepsItsByteLayoutAfterTheBaseRecord) {
  class CTestAnimal : public CGpObject {
   public:
    explicit CTestAnimal(CIsoMap* map) : CGpObject(map) { m_Type = GP_ANIMAL; }
  };
  auto* palm = Stored<CGpDecoration>("decorations_palm");
  palm->AddGridElement(At(1, 1));
  palm->SetHealth(0.25f);
  palm->SetWater(0.75f);
  auto* locked = Make<CGpLockedZone>();
  locked->Lock(5, 2, 5, 2);
  auto* unlocked = Make<CGpLockedZone>();
  unlocked->Unlock();
  auto* emptyPen = Stored<CGpEnclosure>("pens_savanna");
  ASSERT_TRUE(emptyPen->SetBounds(0, 4, 2, 6, 0, 0));
  auto* pen = Stored<CGpEnclosure>("pens_savanna");
  ASSERT_TRUE(pen->SetBounds(6, 0, 8, 2, 0, 0));
  auto* animal = new CTestAnimal(&m_Map);
  animal->SetInstanceId(0x0102030405060708ull);
  pen->AddAnimal(animal);
  // Written alone, the animal yields the bytes expected inside the pen's record: after the count
  // of 1, in four bytes with the lowest first, comes the animal's complete record.
  CChunkFastParser animalWriter("ISOMAP");
  animal->Serialize(animalWriter);
  const Quorvane::SSaveChunk* animalChunk = animalWriter.GetChunk();
  std::vector<uint8_t> penTail = {1, 0, 0, 0};
  penTail.insert(penTail.end(), animalChunk->GetBody(), animalChunk->GetBody() + animalChunk->GetSize());

  // As floats 0.25 is 0x3E800000 and 0.75 is 0x3F400000, stored lowest byte first as 00 00 80 3E
  // and 00 00 40 3F. The zones' flag takes four bytes, like the pen's animal count.
  struct Case {
    const char* what;
    const CGpObject* object;
    std::vector<uint8_t> tail;
  } cases[] = {
      {"a palm of health 0.25 and water 0.75", palm, {0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x40, 0x3F}},
      {"a locked zone", locked, {1, 0, 0, 0}},
      {"an unlocked zone", unlocked, {0, 0, 0, 0}},
      {"a pen without animals", emptyPen, {0, 0, 0, 0}},
      {"a pen with one animal", pen, penTail},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gp_test::ClassRecordBytes(*c.object), c.tail)
        << c.what << ": the class's fields after the base record changed their stored bytes";
}

TEST_F(GpRecord, InventoryRecordsDropTheirTilesAndUnpaidBecomesCash) {
  auto* stand = Stored<CGpBuilding>("buildings_stand");
  stand->Place(At(0, 0));
  ASSERT_EQ(stand->GetAcquisition(), CGpObject::ACQUIRED_UNPAID);
  CChunkFastParser writer("catalog");
  stand->Serialize(writer);
  stand->ReleaseOccupation();
  const std::vector<uint8_t> chunk = ChunkOf(writer);

  CGpBuilding stored(&m_Map);
  CChunkFastParser reader = Reader(chunk);
  // The second argument asks for an inventory read: no tile is kept or taken on the grid, an
  // unpaid object becomes a cash one, and the resources are looked up as usual.
  ASSERT_TRUE(stored.Deserialize(reader, true));
  EXPECT_EQ(stored.GetTileCount(), 0u);
  EXPECT_EQ(TypeAt(0, 0), CGrid::TILE_FREE);
  EXPECT_EQ(stored.GetAcquisition(), CGpObject::ACQUIRED_CASH);
  EXPECT_NE(stored.GetMapObject(), nullptr);
}

TEST_F(GpRecord, ARecordCutAnywhereIsReadWithinItsBytes) {
  auto* palm = Stored<CGpDecoration>("decorations_palm");
  for (int x = 0; x < 4; ++x) palm->AddGridElement(At(x, 7));
  CChunkFastParser writer("ISOMAP");
  palm->Serialize(writer);
  const uint32_t whole = writer.GetChunk()->GetSize();
  for (uint32_t cut = 0; cut < whole; ++cut) {
    SCOPED_TRACE(cut);
    // The objects of the last pass go with the map; the writer holds the record's bytes itself, so
    // they can be cut again.
    m_Map.Shut();
    m_Map.GetGrid().Initialize(10, 8);
    const std::vector<uint8_t> chunk = ChunkOf(writer, cut);
    CChunkFastParser reader = Reader(chunk);
    auto* read = Make<CGpDecoration>();
    const bool ok = read->Deserialize(reader, false);
    // The type block is 8 bytes, a length and a type. Longer cuts may read as true or false; only
    // the tile count, the tiles and the health range are held to limits.
    if (cut < 8) {
      EXPECT_FALSE(ok) << "no type block, no record";
    }
    EXPECT_LE(read->GetTileCount(), 4u);
    for (const CGridElement* tile : read->GetTiles()) EXPECT_TRUE(m_Map.GetGrid().Contains(tile));
    EXPECT_GE(read->GetHealth(), 0);
    EXPECT_LE(read->GetHealth(), 1);
  }
}

TEST_F(GpRecord, DamagedTileListsAreCappedAndOffGridTilesSkipped) {
  // Writes the base fields by hand in their stored order. The count is passed apart from the
  // coordinates, so a record can claim more tiles than it holds.
  auto record = [](uint32_t count, std::vector<uint32_t> coordinates) {
    CChunkFastParser writer("ISOMAP");
    uint8_t type[4] = {CGpObject::GP_BUILDING, 0, 0, 0};
    writer.Object(type, 4);
    writer.U64(7);
    writer.U32(0);
    writer.F32(0);
    writer.U32(0);
    writer.String("", 1);
    writer.U32(count);
    for (uint32_t value : coordinates) writer.U32(value);
    writer.Bool(false);
    return ChunkOf(writer);
  };

  // The pairs are (300, 2), (3, 2) and (20, 1); only the middle one lies on the 10 x 8 grid, and
  // dropping the others is no failure.
  const std::vector<uint8_t> outside = record(3, {300, 2, 3, 2, 20, 1});
  CChunkFastParser reader = Reader(outside);
  auto* read = Make<CGpBuilding>();
  EXPECT_TRUE(read->Deserialize(reader, false));
  EXPECT_EQ(TilesOf(*read), "3,2");
  EXPECT_EQ(read->GetLogic(), nullptr);

  // A count far beyond the grid is damage: read no further than the grid could hold.
  const std::vector<uint8_t> huge = record(0xFFFFFFFFu, {1, 1, 2, 2});
  CChunkFastParser hugeReader = Reader(huge);
  auto* capped = Make<CGpBuilding>();
  EXPECT_FALSE(capped->Deserialize(hugeReader, false));
  // Two pairs are really there, and the four bytes of the flip can be taken for the x of a third,
  // so at most three tiles appear.
  EXPECT_LE(capped->GetTileCount(), 3u);
  EXPECT_EQ(capped->GetTiles().front(), At(1, 1));

  CGpBuilding stored(&m_Map);
  CChunkFastParser storedReader = Reader(huge);
  EXPECT_FALSE(stored.Deserialize(storedReader, true));

  // On a grid of no tiles every tile of a record is dropped.
  m_Map.Shut();
  const std::vector<uint8_t> one = record(1, {0, 0});
  CChunkFastParser emptyReader = Reader(one);
  auto* nowhere = Make<CGpBuilding>();
  EXPECT_FALSE(nowhere->Deserialize(emptyReader, false));
  EXPECT_EQ(nowhere->GetTileCount(), 0u);
}

TEST_F(GpRecord, PenAnimalsNeedTheAnimalsModuleToBeRead) {
  class CTestAnimal : public CGpObject {
   public:
    explicit CTestAnimal(CIsoMap* map) : CGpObject(map) { m_Type = GP_ANIMAL; }
  };
  auto* pen = Stored<CGpEnclosure>("pens_savanna");
  ASSERT_TRUE(pen->SetBounds(0, 0, 2, 2, 0, 0));
  pen->AddAnimal(new CTestAnimal(&m_Map));
  CChunkFastParser writer("ISOMAP");
  pen->Serialize(writer);
  const std::vector<uint8_t> chunk = ChunkOf(writer);
  CChunkFastParser reader = Reader(chunk);
  auto* read = Make<CGpEnclosure>();
  // The one stored animal cannot be read without the animals module, so the whole read fails and
  // no half-read animal is left in the pen.
  EXPECT_FALSE(read->Deserialize(reader, false));
  EXPECT_TRUE(read->GetAnimals().empty());
}

TEST_F(GpRecord, AnOlderReaderReplacesTheBaseRecord) {
  CChunkFastParser writer("ISOMAP");
  writer.U64(99);
  writer.F32(0.5f);
  writer.F32(0.25f);
  const std::vector<uint8_t> chunk = ChunkOf(writer);
  // The hook takes over the base fields only: it consumes the 8 bytes of the id, and the
  // decoration then reads health and water from the 8 that follow.
  CGpObject::s_DeserializeFunc = [](CGpObject& object, CChunkFastParser& parser, bool) {
    object.SetInstanceId(parser.U64());
    return true;
  };
  CChunkFastParser reader = Reader(chunk);
  auto* palm = Make<CGpDecoration>();
  ASSERT_TRUE(palm->Deserialize(reader, false));
  EXPECT_EQ(palm->GetInstanceId(), 99u);
  EXPECT_FLOAT_EQ(palm->GetHealth(), 0.5f);
  EXPECT_FLOAT_EQ(palm->GetWater(), 0.25f);
}

// The first two save formats, written by hand as those versions did: the logic resource named by
// the hash of its old uid, and no flip in the first.
TEST_F(GpRecord, RecordsOfTheFirstTwoFormatsLoadIntoTheSameObject) {
  m_Fake.WritePackageFile("notc/480/buildings/hamburger/logic.bld",
                          "CBuildingLogicRsc { uid buildings_hamburger priceweak 1500 }");
  m_Fake.WritePackageFile("notc/480/buildings/hamburger/drawable.itx",
                          "CBuilding { gridWidth 2 gridHeight 2 }");
  m_Fake.WritePackageFile("catalog.dat", R"({ "buildings": { "hamburger": { "files": [
      {"file": "logic", "type": "bld"}, {"file": "drawable", "type": "itx"} ] } } })");
  // The manager is shut and loaded anew because the catalog was replaced; the new one lists only
  // the hamburger.
  g_RscManager.Shut();
  g_RscManager.Initialize(480, "notc");
  g_RscManager.Preload(nullptr, true);

  // A record with an unknown uid still reads as a whole one: its tiles and flip are kept and only
  // the logic stays unset.
  struct Case {
    uint32_t version;
    const char* oldUid;
    bool flipped;  // as the reader must leave the object
    bool known;
  } cases[] = {
      {1, "buildings_hamburger", false, true},
      {2, "buildings_hamburger", true, true},
      {2, "buildings_nosuchstand", true, false},
  };
  for (const Case& c : cases) {
    CChunkFastParser writer("ISOMAP");
    uint8_t type[4];
    Quorvane::WriteU32LE(type, CGpObject::GP_BUILDING);
    writer.Object(type, sizeof type);
    writer.U64(77);
    writer.U32(CGpObject::LOAN_NONE);
    writer.F32(0);
    writer.U32(CGpObject::ACQUIRED_UNPAID);
    writer.U32(s3eHashString(c.oldUid));
    writer.U32(4);
    for (auto [x, y] : {std::pair{4, 4}, {5, 4}, {4, 5}, {5, 5}}) {
      writer.U32(x);
      writer.U32(y);
    }
    // If the reader of the first format looked for a flip here, it would swallow the marker
    // written next, and the check on U32 would fail.
    if (c.version == 2) writer.Bool(true);
    writer.U32(0xC0FFEE);  // what follows the record: the reader must stop right before it
    const std::vector<uint8_t> chunk = ChunkOf(writer);

    // Each pass needs free tiles again, since the one before left (5, 5) as building.
    m_Map.GetGrid().Initialize(10, 8);
    CGpObject::s_DeserializeFunc = c.version == 1 ? &CGpObject::Deserialize_V1 : &CGpObject::Deserialize_V2;
    auto* read = Make<CGpBuilding>();
    CChunkFastParser reader = Reader(chunk);
    const std::string what = "a version-" + std::to_string(c.version) + " record of " + c.oldUid;
    // Even with the inventory argument the tiles are placed here, unlike in the current format;
    // the change from unpaid to cash happens in both.
    ASSERT_TRUE(read->Deserialize(reader, true)) << what << " should read whole";
    EXPECT_EQ(reader.U32(), 0xC0FFEEu) << what << " was not read to its last byte, and no further";
    EXPECT_EQ(read->GetInstanceId(), 77u) << what;
    EXPECT_EQ(read->GetAcquisition(), CGpObject::ACQUIRED_CASH) << what;
    EXPECT_EQ(read->IsFlipped(), c.flipped) << what;
    EXPECT_EQ(TypeAt(5, 5), CGrid::TILE_BUILDING) << what << ": the old formats always place the tiles";
    if (c.known) {
      EXPECT_STREQ(read->GetLogicName(), "buildings_hamburger") << what << ": the old key was not looked up";
      EXPECT_NE(read->GetMapObject(), nullptr) << what;
    } else {
      EXPECT_EQ(read->GetLogic(), nullptr) << what << ": an unknown key must leave the object without logic";
    }
  }
}

}  // namespace
