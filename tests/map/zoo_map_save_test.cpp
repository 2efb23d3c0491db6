// The park in the save: every stored object type written and read back whole, a loaded park saved
// again byte for byte, and damaged chunks loading what is whole without harm.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/chunk_fast_parser.h"
#include "base/chunk_parser.h"
#include "base/file_utils.h"
#include "base/save.h"
#include "map/park_chunk_view.h"
#include "objects/gp_animal.h"
#include "objects/gp_building.h"
#include "objects/gp_decoration.h"
#include "objects/gp_employee.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_locked_zone.h"
#include "objects/gp_road.h"
#include "objects/park_characters.h"
#include "shell/game.h"
#include "sim/legacy_keys.h"
#include "sim/simulator.h"
#include "zoo_map_fixture.h"

namespace zoo_test {
namespace {

using Quorvane::CChunkFastParser;
using Quorvane::CSave;

// Tools for building a park without the shop, describing it as text, and forging save chunks.
// Describe compares what a player would recognise, Dump and ChunkBytes compare what was stored.
class ZooMapSaveTest : public ZooMapFixture {
 protected:
  void TearDown() override {
    // The hook is static and would otherwise stay active for later tests in the same process.
    CSave::s_TestStopAfterStep = nullptr;
    ZooMapFixture::TearDown();
  }

  // An object of the uid over the rectangle, in the park.
  template <class T>
  T* Put(const char* uid, int x0, int y0, int x1, int y1) {
    // Bypasses the shop, so no money is taken and no placement rule is applied. The rectangle
    // includes both corners; when x1 is below x0 the loops don't run and the object has no tiles,
    // which one test uses on purpose.
    auto* object = new T(&m_Map);
    object->LoadResources(uid);
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) object->AddGridElement(m_Map.GetGrid().GetElementAt(x, y));
    // Comes after the tiles are added, so that there is something to occupy.
    object->AcquireOccupation();
    object->SetAcquisition(CGpObject::ACQUIRED_CASH);
    m_Map.AddObject(object);
    return object;
  }

  // Turns a uid such as "pens_plain" into its catalog path and looks up the drawable there. The
  // result is null when the resource isn't of the expected class.
  static CMapObject* Drawable(const char* uid, const char* className) {
    return dynamic_cast<CMapObject*>(
        g_RscManager.GetRsc(CRscManager::UID2CatalogPath(uid).c_str(), "drawable", className));
  }
  static CLogicRsc* Logic(const char* uid) { return dynamic_cast<CLogicRsc*>(g_RscManager.GetLogicRsc(uid)); }

  // Every stored object type, beside the entrance: a pen with two goats, a road, a flipped stand,
  // a plant, the three kinds of employee and a locked zone.
  void BuildPark() {
    // The pen has to exist before the goats, which are added to it.
    auto* pen = Put<CGpEnclosure>("pens_plain", 5, 5, 9, 9);
    CParkCharacters& characters = m_Map.GetCharacters();
    for (int i = 0; i < 2; ++i) {
      CGpAnimal* goat =
          characters.AddAnimalByRsc(pen, Drawable("animals_goat", "CAnimal"), Logic("animals_goat"));
      ASSERT_NE(goat, nullptr);
      // The goats stand on (7, 6) and (7, 7), both inside the pen's (5, 5)-(9, 9).
      goat->SetCurrentPlace(m_Map.GetGrid().GetElementAt(7, 6 + i));
      goat->SetAcquisition(CGpObject::ACQUIRED_CASH);
    }
    const std::pair<CGpObject::GpType, const char*> kinds[] = {{CGpObject::GP_GUARDIAN, "employees_guardian"},
                                                               {CGpObject::GP_GARDENER, "employees_gardener"},
                                                               {CGpObject::GP_GUIDE, "employees_guide"}};
    for (auto [type, uid] : kinds) {
      CGpEmployee* employee = characters.AddEmployee(type, Logic(uid), Drawable(uid, "CEmployee"));
      ASSERT_NE(employee, nullptr) << uid;
      // All three stand on (3, 21), a tile of the road laid below.
      employee->SetCurrentPlace(m_Map.GetGrid().GetElementAt(3, 21));
      employee->SetAcquisition(CGpObject::ACQUIRED_CASH);
      // Employees are added to the park's objects here, whereas the goats are reached through
      // their pen.
      m_Map.AddObject(employee);
    }
    // Put doesn't change tile types, so the road's tiles are marked by hand. They are looked up
    // again in the grid because GetTiles gives const elements.
    for (const CGridElement* tile : Put<CGpRoad>("roads_road", 1, 21, 8, 21)->GetTiles())
      m_Map.GetGrid().GetElementAt(tile->m_X, tile->m_Y)->m_Type = CGrid::TILE_ROAD;
    Put<CGpBuilding>("buildings_stand", 12, 12, 13, 13)->SetFlipped(true);
    auto* palm = Put<CGpDecoration>("decorations_palm", 15, 15, 15, 15);
    // Water and health get different values, so a reader that swapped them would be noticed. Both
    // are exact in binary floating point.
    palm->SetWater(0.25f);
    palm->SetHealth(0.5f);
    auto* zone = new CGpLockedZone(&m_Map);
    zone->Lock(30, 5, 30, 4);
    // Differs from the ACQUIRED_CASH used for the other objects here, so the stored acquisition
    // isn't the same everywhere.
    zone->SetAcquisition(CGpObject::ACQUIRED_STRONG);
    m_Map.AddObject(zone);
  }

  // One line per stored object: type, uid, id, flip and tiles.
  static std::vector<std::string> Describe(const CZooMap& map) {
    std::vector<std::string> lines;
    for (const CGpObject* object : map.GetObjects()) {
      // Visitors aren't stored, so counting them would make a park differ from its own save.
      if (object->GetType() == CGpObject::GP_VISITOR) continue;
      std::string line = std::to_string(object->GetType()) + " " + object->GetLogicName() + " #" +
                         std::to_string(object->GetInstanceId()) + (object->IsFlipped() ? " flipped" : "");
      for (const CGridElement* tile : object->GetTiles())
        line += " (" + std::to_string(tile->m_X) + "," + std::to_string(tile->m_Y) + ")";
      // Adds the standing place of anything that walks; a walker without a current place gets no
      // such text.
      if (const auto* walker = dynamic_cast<const CGpAiObject*>(object); walker && walker->GetCurrentPlace())
        line += " on (" + std::to_string(walker->GetCurrentPlace()->m_X) + "," +
                std::to_string(walker->GetCurrentPlace()->m_Y) + ")";
      lines.push_back(line);
      // Animals follow their pen as indented lines, which ties each one to the pen it belongs to.
      if (object->GetType() == CGpObject::GP_ENCLOSURE)
        for (const CGpObject* animal : static_cast<const CGpEnclosure*>(object)->GetAnimals())
          lines.push_back(
              "  animal " + std::string(animal->GetLogicName()) + " #" +
              std::to_string(animal->GetInstanceId()) + " on (" +
              std::to_string(static_cast<const CGpAiObject*>(animal)->GetCurrentPlace()->m_X) + "," +
              std::to_string(static_cast<const CGpAiObject*>(animal)->GetCurrentPlace()->m_Y) + ")");
    }
    return lines;
  }

  // Gives an empty string when the save has no park chunk, so comparing two dumps proves something
  // only if a chunk is known to exist.
  static std::string Dump(const CSave& save) {
    std::ostringstream out;
    if (const Quorvane::SSaveChunk* chunk = save.FindChunk(CZooMap::kChunkName))
      CParkChunkView::Get().Dump(*chunk, 3, out);
    return out.str();
  }

  // Copies the whole chunk, header included, so the bytes stay usable after the save has gone. An
  // absent chunk gives an empty vector.
  static std::vector<uint8_t> ChunkBytes(const CSave& save) {
    const Quorvane::SSaveChunk* chunk = save.FindChunk(CZooMap::kChunkName);
    if (!chunk) return {};
    const auto* bytes = reinterpret_cast<const uint8_t*>(chunk);
    return {bytes, bytes + chunk->GetTotalSize()};
  }

  // A chunk of a 42 x 42 free grid and then what body writes.
  template <class Body>
  static CSave MadeSave(uint32_t width, uint32_t height, uint32_t blockBytes, Body&& body) {
    // The block's length is passed apart from the width and height so that a test can make them
    // disagree. A matching 42 x 42 grid needs 42 * 42 * 4 = 7056 bytes.
    CChunkFastParser writer(CZooMap::kChunkName);
    writer.U32(width);
    writer.U32(height);
    auto* block = static_cast<uint8_t*>(writer.Object(nullptr, blockBytes));
    // Fills whole words and tolerates a missing block, so a length of 0 writes nothing.
    for (uint32_t i = 0; block && i + 4 <= blockBytes; i += 4)
      Quorvane::WriteU32LE(block + i, CGrid::TILE_FREE);
    body(writer);
    CSave save(false, 3);
    save.AddChunk(writer.GetChunk(), true);
    return save;
  }
};

TEST_F(ZooMapSaveTest, EveryStoredTypeComesBackWholeAndSavesAgainToTheSameBytes) {
  // With no save to read, this starts a new park, to which BuildPark then adds its objects.
  m_Map.LoadGame(nullptr, nullptr, false);
  BuildPark();
  // The 11 lines beside the locked zones are the entrance, the pen, two goats, three employees,
  // the road, the stand, the palm and the added zone.
  const std::vector<std::string> written = Describe(m_Map);
  // A new park holds its thirty locked zones beside what was placed.
  ASSERT_EQ(written.size(), 11u + CZooMap::kLockedZoneCount) << "the park to write lacks some of its objects";
  CSave save(false, 3);
  m_Map.Serialize(save);
  ASSERT_NE(save.FindChunk("ISOMAP"), nullptr) << "the own park wrote no ISOMAP chunk";
  EXPECT_TRUE(save.GetUpgradeFlag()) << "writing the park must mark the save as the current format";
  // An empty answer from Check means that it found nothing wrong with the chunk.
  EXPECT_EQ(CParkChunkView::Get().Check(*save.FindChunk("ISOMAP"), 3), "");

  // A second map is used, so nothing can survive from the first one except through the save.
  CZooMap loaded;
  loaded.SetPlayer(&m_Player);
  loaded.LoadGame(&save, nullptr, false);
  EXPECT_EQ(Describe(loaded), written) << "the loaded park differs from the one written";
  // Tile types are kept in the grid and not in the object lines, so they need a comparison of
  // their own.
  for (int x = 0; x < 42; ++x)
    for (int y = 0; y < 42; ++y)
      ASSERT_EQ(loaded.GetGrid().GetElementAt(x, y)->m_Type, TypeAt(x, y))
          << "tile (" << x << ", " << y << ")";
  // Water and health don't appear in Describe, so they are read from the loaded palm itself.
  const auto* palm = static_cast<const CGpDecoration*>(
      loaded.GetGpFromElem(loaded.GetGrid().GetElementAt(15, 15), CGpObject::GP_DECORATION));
  ASSERT_NE(palm, nullptr);
  EXPECT_FLOAT_EQ(palm->GetWater(), 0.25f);
  EXPECT_FLOAT_EQ(palm->GetHealth(), 0.5f);
  EXPECT_FALSE(loaded.GetGrid().GetElementAt(31, 31)->m_Unlocked) << "the locked zone did not lock its tiles";

  CSave again(false, 3);
  loaded.Serialize(again);
  // The dump is compared first because its difference can be read; the bytes then catch whatever
  // the dump doesn't print.
  EXPECT_EQ(Dump(again), Dump(save)) << "loading then saving changed the park";
  EXPECT_EQ(ChunkBytes(again), ChunkBytes(save)) << "loading then saving changed the ISOMAP chunk";
  loaded.Shut();
}

TEST_F(ZooMapSaveTest, AFiredWorkerWalkingOutIsNotSavedAndDoesNotComeBack) {
  m_Map.LoadGame(nullptr, nullptr, false);
  BuildPark();
  CGpEmployee* guardian = nullptr;
  // Finds the guardian by type; BuildPark adds exactly one.
  for (CGpObject* object : m_Map.GetObjects())
    if (object->GetType() == CGpObject::GP_GUARDIAN) guardian = static_cast<CGpEmployee*>(object);
  ASSERT_NE(guardian, nullptr);
  // Saved straight after firing, with no frame in between, so the guardian has had no time to walk
  // out.
  guardian->Fire();
  CSave save(false, 3);
  m_Map.Serialize(save);
  CZooMap loaded;
  loaded.SetPlayer(&m_Player);
  loaded.LoadGame(&save, nullptr, false);
  int guardians = 0, gardeners = 0;
  for (const CGpObject* object : loaded.GetObjects()) {
    // The gardener is counted as well, to show that the save left out one worker and not the whole
    // staff.
    guardians += object->GetType() == CGpObject::GP_GUARDIAN;
    gardeners += object->GetType() == CGpObject::GP_GARDENER;
  }
  EXPECT_EQ(guardians, 0) << "the fired guardian came back to work";
  EXPECT_EQ(gardeners, 1) << "the other workers stay";
  loaded.Shut();
}

TEST_F(ZooMapSaveTest, NewObjectsTakeIdsAboveEveryLoadedOneAndSharedIdsAreMadeUnique) {
  m_Map.LoadGame(nullptr, nullptr, false);
  BuildPark();
  // Forces a clash: every object in the map's list is saved with id 500, and the loader has to
  // tell them apart.
  for (CGpObject* object : m_Map.GetObjects()) object->SetInstanceId(500);
  CSave save(false, 3);
  m_Map.Serialize(save);
  CZooMap loaded;
  loaded.LoadGame(&save, nullptr, false);
  std::vector<uint64_t> ids;
  for (const CGpObject* object : loaded.GetObjects()) {
    // Compares each id with those collected so far, so any pair that still shares one is found.
    for (uint64_t id : ids) ASSERT_NE(id, object->GetInstanceId()) << "two loaded objects share an id";
    ids.push_back(object->GetInstanceId());
  }
  // Built after the load, so its constructor draws the next id. It must exceed all loaded ids, or
  // a later save could hold two objects with the same one.
  CGpBuilding fresh(&loaded);
  for (uint64_t id : ids)
    EXPECT_GT(fresh.GetInstanceId(), id) << "a new object took an id at or below a loaded one";
  loaded.Shut();
}

TEST_F(ZooMapSaveTest, AParksSoundsAreLoadedWithItAndLetGoWithIt) {
  // Drops the calls made during set-up, so that the list holds only what loading causes.
  m_Fake.Audio().ClearCalls();
  m_Map.LoadGame(nullptr, nullptr, false);
  std::vector<std::string> preloaded;
  // "PreloadEffect " is 14 characters long with its space, so the rest of the call is the path.
  for (const std::string& call : m_Fake.Audio().Calls())
    if (call.rfind("PreloadEffect ", 0) == 0) preloaded.push_back(call.substr(14));
  // The catalog lists a wav and a txt under sounds, and just the wav should be counted.
  ASSERT_EQ(preloaded.size(), 1u) << "only the wav entries of /sounds are preloaded";
  EXPECT_NE(preloaded[0].find("sounds/sfx_build.wav"), std::string::npos) << preloaded[0];
  m_Fake.Audio().ClearCalls();
  m_Map.UnloadGame();
  // The whole call list is compared, so an extra call or a different path fails as well.
  EXPECT_EQ(m_Fake.Audio().Calls(), std::vector<std::string>{"UnloadEffect " + preloaded[0]});
}

TEST_F(ZooMapSaveTest, AVisitedParkOrNoParkWritesNothing) {
  CSave save(false, 3);
  // The friend's park is visited, so Serialize has to leave the save untouched.
  m_Map.LoadGame(nullptr, "friend", true);
  m_Map.Serialize(save);
  EXPECT_EQ(save.FindChunk("ISOMAP"), nullptr) << "a friend's park reached the player's save";
  m_Map.LoadGame(nullptr, nullptr, false);
  // The mode is set to the own park before shutting it, so the missing chunk below is due to the
  // park being unloaded and not to a visit.
  m_Map.SetParkMode(CZooMap::PARK_OWN, nullptr);
  m_Map.Shut();
  m_Map.Serialize(save);
  EXPECT_EQ(save.FindChunk("ISOMAP"), nullptr) << "an unloaded park wrote a chunk";
}

TEST_F(ZooMapSaveTest, ADamagedGridIsNotReadAndANewParkStarts) {
  struct SCase {
    const char* what;
    uint32_t width, height, blockBytes;
  };
  // Each case breaks one thing. The 300 x 42 and 1 x 1 grids come with blocks of the matching
  // length, while the last has the right size but 100 bytes in place of 7056.
  for (const SCase& c :
       {SCase{"an empty grid", 0, 0, 0}, SCase{"a grid wider than 255", 300, 42, 300 * 42 * 4},
        SCase{"a grid too small for the entrance", 1, 1, 4},
        SCase{"a tile block of the wrong length", 42, 42, 100}}) {
    CSave save = MadeSave(c.width, c.height, c.blockBytes, [](CChunkFastParser&) {});
    // ReadPark and the chunk view's check are separate readers, and both must refuse the same
    // grids.
    EXPECT_FALSE(m_Map.ReadPark(save)) << c.what << " was read as a park";
    EXPECT_NE(CParkChunkView::Get().Check(*save.FindChunk("ISOMAP"), 3), "") << c.what << " passed the check";
    // The player's own park falls back to a new one here, unlike another player's park, which is
    // refused.
    m_Map.LoadGame(&save, nullptr, false);
    EXPECT_EQ(m_Map.GetGrid().GetWidth(), 42) << c.what << ": no new 42 x 42 park";
    EXPECT_EQ(m_Map.GetMode(), uint32_t(CZooMap::MODE_NORMAL));
  }
}

// The park's loader reads tile types as the grid stores them: the unassigned 0 and 7, and values
// of no type, come back as they were and are written again unchanged.
TEST_F(ZooMapSaveTest, TileTypesOfASaveAreKeptAsStored) {
  // Mixes known types with values that name none, up to the largest 32-bit word, to show that the
  // reader neither clamps nor replaces them.
  const uint32_t stored[] = {0, 7, 9, 300, 0xFFFFFFFFu, CGrid::TILE_ROAD, CGrid::TILE_EMPTY};
  CSave save = MadeSave(42, 42, 42 * 42 * 4, [](CChunkFastParser&) {});
  // Skips three words of 4 bytes: the width, the height and the length of the tile block. The
  // chunk is changed in place, hence the const_cast.
  auto* block = const_cast<uint8_t*>(save.FindChunk(CZooMap::kChunkName)->GetBody()) + 12;
  for (size_t i = 0; i < std::size(stored); ++i) Quorvane::WriteU32LE(block + 4 * i, stored[i]);
  ASSERT_TRUE(m_Map.ReadPark(save));
  // Word i of the block is tile (i, 0), so the grid is stored with x running fastest.
  for (size_t i = 0; i < std::size(stored); ++i)
    EXPECT_EQ(uint32_t(m_Map.GetGrid().GetElementAt(int(i), 0)->m_Type), stored[i]) << "tile " << i;
  CSave again(false, 3);
  m_Map.Serialize(again);
  EXPECT_EQ(ChunkBytes(again), ChunkBytes(save)) << "the tiles were not written back as read";
}

// A uid of raw bytes is escaped in the dump, so that the dump stays valid text.
TEST_F(ZooMapSaveTest, TheDumpEscapesAUidOfRawBytes) {
  // Writes one record by hand in stored order: the type word, the type block, id, loan, start,
  // paid, uid, tile count, flip, and one more flag for the zone. The order has to follow the
  // reader's.
  CSave save = MadeSave(42, 42, 42 * 42 * 4, [](CChunkFastParser& w) {
    w.U32(CGpObject::GP_LOCKED_ZONE);
    const uint32_t type = CGpObject::GP_LOCKED_ZONE;
    w.Object(&type, 4);
    w.U64(7);
    w.U32(0);
    w.F32(0);
    w.U32(CGpObject::ACQUIRED_CASH);
    const char uid[] = "zone\xff\xc3";
    // sizeof counts the terminator, so 7 bytes are stored: four letters, two raw bytes and the
    // zero.
    w.String(uid, sizeof uid);
    w.U32(0);
    w.Bool(false);
    w.Bool(true);
  });
  const std::string dump = Dump(save);
  // The expected text holds a backslash, an x and two hex digits for each raw byte, not the byte
  // itself.
  EXPECT_NE(dump.find("locked zone \"zone\\xff\\xc3\" id 7"), std::string::npos) << dump;
  EXPECT_EQ(dump.find('\xff'), std::string::npos) << "a raw byte reached the dump";
}

// Another player's park is shown as saved or not at all: a grid that does not read, or a park
// without its simulator, is refused instead of being shown as an empty new park.
TEST_F(ZooMapSaveTest, AVisitedParkThatDoesNotReadIsRefused) {
  // Adds a minimal simulator chunk with just a version, so that a case with a damaged grid can't
  // be refused merely for lacking a simulator.
  auto withSimulator = [](CSave save) {
    Quorvane::CChunkParser simulator("SIM");
    const uint32_t version = 3;
    simulator.Write(&version, 4, "version");
    save.AddChunk(simulator.GetChunk(), true);
    return save;
  };
  struct SCase {
    const char* what;
    CSave save;
    bool shown;
  } cases[] = {
      {"a grid wider than 255", withSimulator(MadeSave(300, 42, 300 * 42 * 4, [](CChunkFastParser&) {})),
       false},
      {"a tile block of the wrong length", withSimulator(MadeSave(42, 42, 100, [](CChunkFastParser&) {})),
       false},
      {"a park without its simulator", MadeSave(42, 42, 42 * 42 * 4, [](CChunkFastParser&) {}), false},
      {"no park at all", CSave(true, 3), false},
      {"a whole park", withSimulator(MadeSave(42, 42, 42 * 42 * 4, [](CChunkFastParser&) {})), true},
  };
  for (SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new map for each case, so an earlier visit can't affect the mode checked here.
    CZooMap visited;
    visited.SetPlayer(&m_Player);
    // The last argument is false, yet the park must still count as another player's, because a
    // name is given.
    EXPECT_EQ(visited.LoadGame(&c.save, "stranger", false), c.shown);
    EXPECT_EQ(visited.GetMode(), uint32_t(c.shown ? CZooMap::MODE_NORMAL : CZooMap::MODE_NO_PARK));
    EXPECT_EQ(visited.GetParkMode(), uint32_t(CZooMap::PARK_OTHER)) << "the visit became the own park";
    // Asked only of a park that was shown, since a refused one has no simulator state worth
    // checking.
    if (c.shown) EXPECT_TRUE(visited.GetParkSimulator().IsVisitMode());
  }
}

TEST_F(ZooMapSaveTest, DamagedRecordsKeepWhatIsWholeAndTheNextSaveIsWhole) {
  m_Map.LoadGame(nullptr, nullptr, false);
  CGpBuilding* stand = Put<CGpBuilding>("buildings_stand", 12, 12, 13, 13);
  CGpObject* gone = Put<CGpBuilding>("buildings_stand", 20, 20, 21, 21);
  gone->SetResources(nullptr, nullptr);
  // A stand whose uid this data set lacks is dropped; its record is whole.
  CChunkFastParser good("x");
  // Serializes the stand into a scratch chunk to get a genuine record. The bytes are then copied,
  // as each LoadGame below replaces the park.
  stand->Serialize(good);
  const Quorvane::SSaveChunk* record = good.GetChunk();
  const std::vector<uint8_t> standRecord(record->GetBody(), record->GetBody() + record->GetSize());

  struct SCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table can't capture anything and receive the
    // writer and the record as arguments.
    void (*tail)(CChunkFastParser& writer, const std::vector<uint8_t>& stand);
    // How many stands should survive, not counting the entrance.
    size_t kept;
  };
  // Puts the type word in front of the record and copies it word by word, so the record's size
  // must be a multiple of 4.
  auto putStand = [](CChunkFastParser& w, const std::vector<uint8_t>& r) {
    w.U32(CGpObject::GP_BUILDING);
    for (size_t i = 0; i < r.size(); i += 4) w.U32(Quorvane::ReadU32LE(r.data() + i));
  };
  // Static, because a lambda without captures can still use a static local.
  static decltype(putStand) put = putStand;
  const SCase cases[] = {
      {"an unknown type word before a whole record",
       [](CChunkFastParser& w, const std::vector<uint8_t>& r) {
         // 77 is no known type. The reader has to pass over it and still find the stand behind it.
         w.U32(77);
         put(w, r);
       },
       1},
      {"a record cut short after a whole one",
       [](CChunkFastParser& w, const std::vector<uint8_t>& r) {
         put(w, r);
         w.U32(CGpObject::GP_BUILDING);
         // Announces a type block of 4 bytes and ends there, so the record stops before its type.
         w.U32(4);
       },
       1},
      {"a tile count larger than the grid",
       [](CChunkFastParser& w, const std::vector<uint8_t>& r) {
         put(w, r);
         std::vector<uint8_t> huge = r;
         // The tile count follows the type block (8), id (8), loan (4), start (4), paid (4) and uid.
         const uint32_t uidLength = Quorvane::ReadU32LE(huge.data() + 28);
         // The fields before the uid take 28 bytes, its length word sits at 28 and its text at 32.
         // "buildings_stand" fills 16 bytes with its terminator, so the tile count is at 32 + 16 =
         // 48.
         Quorvane::WriteU32LE(huge.data() + 32 + ((uidLength + 3) & ~3u), 0xFFFFFFFFu);
         put(w, huge);
       },
       1},
      {"a record whose uid the data lacks",
       [](CChunkFastParser& w, const std::vector<uint8_t>& r) {
         std::vector<uint8_t> unknown = r;
         // The length stays the same, so the record is whole and can be stepped over; just the
         // name no longer matches the data.
         unknown[32] = 'X';  // the uid's first letter
         // The unknown record comes first, so the good stand is found only if the reader steps
         // over it by the right length.
         put(w, unknown);
         put(w, r);
       },
       1},
  };
  for (const SCase& c : cases) {
    CSave save = MadeSave(42, 42, 42 * 42 * 4, [&](CChunkFastParser& w) { c.tail(w, standRecord); });
    m_Fake.UI().ClearLog();
    m_Map.LoadGame(&save, nullptr, false);
    // The forged save contains no entrance, so the one counted here was supplied by loading.
    EXPECT_EQ(size_t(Count(CGpObject::GP_BUILDING)), c.kept + 1)
        << c.what << ": whole stands plus the entrance";
    int lines = 0;
    for (const std::string& line : m_Fake.UI().LogLines())
      lines += line.find("Park save:") != std::string::npos;
    // Exactly one line is expected: damage has to be reported, but not repeated for each word or
    // record.
    EXPECT_EQ(lines, 1) << c.what << " should be logged once";
    CSave next(false, 3);
    m_Map.Serialize(next);
    EXPECT_EQ(CParkChunkView::Get().Check(*next.FindChunk("ISOMAP"), 3), "") << c.what << ": next save";
  }
}

// A record whose tiles all fell outside the grid still names a whole object: it stays in the park
// (unseen, with its id and state), the park runs and taps around it, and it is saved again.
TEST_F(ZooMapSaveTest, ObjectsWithoutTilesAreKept) {
  m_Map.LoadGame(nullptr, nullptr, false);
  // The corners are reversed, so Put adds no tiles to any of these three objects.
  Put<CGpEnclosure>("pens_plain", 1, 1, 0, 0);
  Put<CGpBuilding>("buildings_stand", 1, 1, 0, 0);
  Put<CGpDecoration>("decorations_palm", 1, 1, 0, 0);
  const std::vector<std::string> written = Describe(m_Map);
  CSave save(false, 3);
  m_Map.Serialize(save);

  m_Map.LoadGame(&save, nullptr, false);
  EXPECT_EQ(Describe(m_Map), written);
  // Runs updates and then a tap elsewhere, to exercise code that might expect each object to have
  // a first tile.
  for (int i = 0; i < 30; ++i) Frame();
  TapTile(10, 10);
  CSave again(false, 3);
  m_Map.Serialize(again);
  EXPECT_EQ(Dump(again), Dump(save));
}

TEST_F(ZooMapSaveTest, AnimalsStoredFromASoldPenKeepNoHoldOnIt) {
  m_Map.LoadGame(nullptr, nullptr, false);
  BuildPark();
  // (7, 7) lies inside the pen of BuildPark, where one of the goats stands.
  auto* pen = static_cast<CGpEnclosure*>(
      m_Map.GetGpFromElem(m_Map.GetGrid().GetElementAt(7, 7), CGpObject::GP_ENCLOSURE));
  ASSERT_NE(pen, nullptr);
  m_Map.SellObject(pen);
  int stored = 0;
  // The inventory may receive other kinds of object, so anything that isn't an animal is passed
  // over.
  for (CGpObject* object : m_Catalog.m_Stored) {
    const auto* animal = dynamic_cast<const CGpAnimal*>(object);
    if (!animal) continue;
    ++stored;
    // The pointer is compared and never followed, since the pen it might name no longer exists.
    EXPECT_EQ(animal->GetEnclosure(), nullptr)
        << "an animal in the inventory still points at the pen that was sold and deleted";
  }
  // Guards the loop above, which would pass without checking anything if no animal had been
  // stored.
  EXPECT_EQ(stored, 2) << "both goats of the sold pen should go to the inventory";
}

}  // namespace
}  // namespace zoo_test

namespace zoo_test {
namespace {

// The same small park written by hand in the three save formats: the first two name the logic by
// its old key, and only the second and third store the flip.
class ZooMapSaveVersionsTest : public ZooMapSaveTest {
 protected:
  // What the three formats have in common for an object; WrittenIn adds the parts that depend on
  // the version or the type.
  struct SObject {
    uint32_t type;
    const char* uid;
    uint64_t id;
    std::vector<std::pair<int, int>> tiles;
  };

  // Ids are fixed so that the loaded parks can be compared line by line. The pen has 25 tiles, the
  // road 6, and the entrance 4 in one column as its drawable asks. The guardian has no tiles and
  // is stored with a place instead.
  static std::vector<SObject> Park() {
    std::vector<std::pair<int, int>> pen, road;
    for (int x = 5; x <= 9; ++x)
      for (int y = 5; y <= 9; ++y) pen.emplace_back(x, y);
    for (int x = 1; x <= 6; ++x) road.emplace_back(x, 21);
    return {{CGpObject::GP_BUILDING, "buildings_entrance", 1, {{0, 19}, {0, 20}, {0, 21}, {0, 22}}},
            {CGpObject::GP_ENCLOSURE, "pens_plain", 2, pen},
            {CGpObject::GP_ROAD, "roads_road", 3, road},
            {CGpObject::GP_DECORATION, "decorations_palm", 4, {{12, 12}}},
            {CGpObject::GP_GUARDIAN, "employees_guardian", 5, {}}};
  }

  // Has to follow the field order of the reader of each version, as the records carry no field
  // names and one misplaced word shifts all that follow.
  static CSave WrittenIn(uint32_t version) {
    CChunkFastParser writer(CZooMap::kChunkName);
    writer.U32(42);
    writer.U32(42);
    auto* block = static_cast<uint8_t*>(writer.Object(nullptr, 42 * 42 * 4));
    for (int i = 0; i < 42 * 42; ++i) Quorvane::WriteU32LE(block + 4 * i, CGrid::TILE_FREE);
    for (const SObject& object : Park()) {
      writer.U32(object.type);
      uint8_t type[4];
      Quorvane::WriteU32LE(type, object.type);
      writer.Object(type, 4);
      writer.U64(object.id);
      writer.U32(CGpObject::LOAN_NONE);
      writer.F32(0);
      writer.U32(CGpObject::ACQUIRED_CASH);
      // Version 3 stores the uid as text with its terminator, the older two a single key word in
      // its place.
      if (version == 3)
        writer.String(object.uid, uint32_t(strlen(object.uid) + 1));
      else
        writer.U32(LegacyKeyOfUid(object.uid));
      writer.U32(uint32_t(object.tiles.size()));
      for (auto [x, y] : object.tiles) {
        writer.U32(uint32_t(x));
        writer.U32(uint32_t(y));
      }
      // Version 1 goes straight from the tiles to the fields of the type, without a flip.
      if (version != 1) writer.Bool(false);
      // The pen's animal count, here none, so Describe adds no animal lines for it.
      if (object.type == CGpObject::GP_ENCLOSURE) writer.U32(0);
      if (object.type == CGpObject::GP_DECORATION) {
        writer.F32(1);
        writer.F32(0.5f);
      }
      if (object.type == CGpObject::GP_GUARDIAN) {
        // The guardian's place, (1, 21), which is the first tile of the road.
        writer.S32(1);
        writer.S32(21);
      }
    }
    CSave built(false, 3);
    built.AddChunk(writer.GetChunk(), true);
    CChunkFastParser saved(CSave::kVersionChunk);
    // The version is stored in a chunk of its own, and this is what GetLoadedVersion is later
    // compared with.
    saved.U32(version);
    built.AddChunk(saved.GetChunk(), true);
    // Loaded as the game loads its file, so that the after-load callback picks the reader.
    std::vector<uint8_t> image(built.GetData(), built.GetData() + built.GetDataSize());
    // Leaves room for the trailer after the copied data, because LoadFromMemory is given the size
    // of a whole file.
    image.resize(image.size() + CSave::kTrailerSize);
    CSave save(false, 3);
    // Must be registered before loading, or the callback wouldn't run for this save.
    save.RegisterAfterLoad(nullptr, &CGame::AfterLoadCallback);
    EXPECT_TRUE(save.LoadFromMemory(image.data(), image.size())) << "version " << version;
    return save;
  }

  void TearDown() override {
    // The reader chosen for an old version is held in a static, so it is cleared before another
    // test loads a park.
    CGpObject::s_DeserializeFunc = nullptr;
    ZooMapSaveTest::TearDown();
  }
};

TEST_F(ZooMapSaveVersionsTest, TheThreeFormatsLoadIntoTheSamePark) {
  // A key of 0 means that the uid has none; without one, versions 1 and 2 couldn't name the
  // object.
  for (const SObject& object : Park())
    ASSERT_NE(LegacyKeyOfUid(object.uid), 0u)
        << object.uid << " has no old key to write the old formats with";
  // Indexed by version, so entry 0 stays unused.
  std::vector<std::string> parks[4];
  for (uint32_t version : {1u, 2u, 3u}) {
    CSave save = WrittenIn(version);
    ASSERT_EQ(save.GetLoadedVersion(), version);
    EXPECT_EQ(CParkChunkView::Get().Check(*save.FindChunk("ISOMAP"), version), "") << "version " << version;
    m_Map.LoadGame(&save, nullptr, false);
    parks[version] = Describe(m_Map);
    // Five objects give five lines, because the pen is empty. Extra lines would mean that loading
    // had added objects, as a new park does with its locked zones.
    EXPECT_EQ(parks[version].size(), Park().size()) << "version " << version << " lost objects";
  }
  EXPECT_EQ(parks[1], parks[3]) << "a version-1 save loads another park";
  EXPECT_EQ(parks[2], parks[3]) << "a version-2 save loads another park";
}

}  // namespace
}  // namespace zoo_test

namespace zoo_test {
namespace {

// A park save killed after any step of writing (a file being written left short): the next start
// finds the previous park or the new one, whole, never a mix and never a new empty park.
TEST_F(ZooMapSaveTest, AParkSaveKilledAtAnyStepLeavesTheOldOrTheNewParkWhole) {
  // The hook's lambda captures nothing, so the platform and the step reach it through statics.
  // They are assigned on each run, not just when first initialized.
  static testing_support::FakePlatform* s_fake;
  static int s_stopAt;
  s_fake = &m_Fake;
  // Builds a full save of profile and park in memory without writing it. Selling the palm gives
  // the second park a visible difference from the first; m_Map still holds the park afterwards, so
  // Describe can record it.
  auto diskSave = [&](bool withPalm) {
    m_Map.LoadGame(nullptr, nullptr, false);
    BuildPark();
    if (!withPalm)
      m_Map.SellObject(m_Map.GetGpFromElem(m_Map.GetGrid().GetElementAt(15, 15), CGpObject::GP_DECORATION));
    auto save = std::make_unique<CSave>(false, 3);
    save->SetSchema(&CGame::SaveSchema());
    m_Player.Serialize(save.get());
    m_Map.Serialize(*save);
    return save;
  };
  for (int step = 1; step <= CSave::SAVE_STEP_COUNT; ++step) {
    // Clears all four files, so that what an earlier step left behind can't rescue or spoil this
    // one.
    for (const char* file : {CSave::kSavePath, CSave::kTempPath, CSave::kBackupPath, CSave::kDamagedPath})
      std::filesystem::remove(Quorvane::CFileUtils::GetPlatformPath(file));
    // Written with no hook set, so a complete old save is on disk before the interrupted one
    // starts.
    ASSERT_TRUE(diskSave(true)->SaveToDisk(nullptr, false, true));
    const std::vector<std::string> before = Describe(m_Map);
    std::unique_ptr<CSave> after = diskSave(false);
    const std::vector<std::string> written = Describe(m_Map);
    // If the two parks were alike, the final comparison couldn't tell old from new.
    ASSERT_NE(before, written);

    s_stopAt = step;
    CSave::s_TestStopAfterStep = [](int at) {
      // False lets the save go on to its next step; true at the chosen step ends it as if the game
      // had been killed.
      if (at != s_stopAt) return false;
      // Just the steps that have written the temporary or the backup file get a shortened file. At
      // the others the save stops with its files as they are.
      const char* written = at == CSave::SAVE_STEP_TEMP_WRITTEN     ? CSave::kTempPath
                            : at == CSave::SAVE_STEP_BACKUP_WRITTEN ? CSave::kBackupPath
                                                                    : nullptr;
      if (written) {
        // Cut inside the park's chunk, past the profile.
        const std::string real = Quorvane::CFileUtils::GetPlatformPath(written);
        std::string bytes = s_fake->ReadText(real);
        bytes.resize(bytes.size() / 2);
        // The file is removed and written anew with half its bytes, so no tail of the longer one
        // remains.
        std::filesystem::remove(real);
        s_fake->Files().WriteAll(real, bytes.data(), bytes.size());
      }
      return true;
    };
    EXPECT_FALSE(after->SaveToDisk(nullptr, false, true)) << "step " << step;
    // Cleared before the next loop pass, whose first save must run to its end.
    CSave::s_TestStopAfterStep = nullptr;

    CSave next(false, 3);
    next.SetSchema(&CGame::SaveSchema());
    // Plays the part of the next start: the loader has to choose among whatever files the
    // interrupted save left.
    next.LoadFromDisk(nullptr);
    ASSERT_NE(next.FindChunk("ISOMAP"), nullptr) << "killed after step " << step << ": no park found";
    m_Map.LoadGame(&next, nullptr, false);
    const std::vector<std::string> loaded = Describe(m_Map);
    // Either park is acceptable, depending on how far the save got; a mixture or a new park equals
    // neither.
    EXPECT_TRUE(loaded == before || loaded == written)
        << "killed after step " << step << ", the next start shows a park that was never saved";
  }
}

}  // namespace
}  // namespace zoo_test

namespace zoo_test {
namespace {

// Every cut of a whole park's chunk and every word of it set to a hostile value reads without
// harm, keeps only whole objects, and leaves a park whose next save is whole.
TEST_F(ZooMapSaveTest, EveryCutOrHostileWordOfAParkReadsSafely) {
  m_Map.LoadGame(nullptr, nullptr, false);
  BuildPark();
  CSave whole(false, 3);
  m_Map.Serialize(whole);
  const Quorvane::SSaveChunk* chunk = whole.FindChunk("ISOMAP");
  ASSERT_NE(chunk, nullptr);
  // Takes the body without its header, because readBack writes a new header that fits the changed
  // length.
  const std::vector<uint8_t> body(chunk->GetBody(), chunk->GetBody() + chunk->GetSize());
  // The grid's tile block is left alone: its words are tile types, kept as stored.
  const size_t objects = 12 + size_t{42} * 42 * 4;
  auto readBack = [&](const std::vector<uint8_t>& bytes, const std::string& what) {
    Quorvane::CChunkFastParser writer(CZooMap::kChunkName);
    // Copies whole words; the cuts below advance by 4, so no partial word is lost.
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) writer.U32(Quorvane::ReadU32LE(bytes.data() + i));
    CSave save(false, 3);
    save.AddChunk(writer.GetChunk(), true);
    CZooMap park;
    // Refusing the bytes altogether is an accepted outcome. Only a park that was read has to
    // produce a whole save.
    if (!park.ReadPark(save)) return;
    CSave next(false, 3);
    park.Serialize(next);
    // A failure returns from this lambda alone, so the remaining cuts and words are still tried
    // and reported under their own names.
    ASSERT_EQ(CParkChunkView::Get().Check(*next.FindChunk("ISOMAP"), 3), "") << what;
    park.Shut();
  };
  // The first cut falls exactly after the tiles and leaves a park with no objects; each later one
  // adds a word.
  for (size_t cut = objects; cut < body.size(); cut += 4)
    readBack(std::vector<uint8_t>(body.begin(), body.begin() + std::ptrdiff_t(cut)),
             "cut at " + std::to_string(cut));
  // Each value is tried in each word after the tiles, so it lands in turn on types, lengths, ids,
  // counts, coordinates and flags.
  for (uint32_t hostile : {0u, 7u, 300u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    for (size_t at = objects; at < body.size(); at += 4) {
      // Starts from the undamaged body each time, so exactly one word differs.
      std::vector<uint8_t> bytes = body;
      Quorvane::WriteU32LE(bytes.data() + at, hostile);
      readBack(bytes, "word " + std::to_string(at) + " = " + std::to_string(hostile));
    }
  }
}

}  // namespace
}  // namespace zoo_test
