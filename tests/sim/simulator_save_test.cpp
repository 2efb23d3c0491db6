// The simulator in the save: the layout of the "SIM" chunk, the round trip, the older formats with
// their legacy keys, and damaged or hostile chunks.
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/chunk.h"
#include "base/chunk_fast_parser.h"
#include "base/chunk_parser.h"
#include "base/hash.h"
#include "base/save.h"
#include "simulator_fixture.h"

namespace sim_test {
namespace {

// A "SIM" chunk written by hand, as an older or a damaged save holds it.
class CHandMadeSim {
 public:
  // The version goes in first, the place it also has in the chunk the simulator writes. Like any
  // other value here it is written unchecked, so a test can ask for 0 as easily as 3.
  explicit CHandMadeSim(uint32_t version) { U32("version", version); }
  // Returns the object itself, so a whole chunk can be built and handed over with AddTo in one
  // expression, while the temporary builder is still alive.
  CHandMadeSim& U32(const char* name, uint32_t value) {
    m_Chunk.Write(&value, sizeof value, name);
    return *this;
  }
  CHandMadeSim& S32(const char* name, int32_t value) {
    m_Chunk.Write(&value, sizeof value, name);
    return *this;
  }
  CHandMadeSim& F32(const char* name, float value) {
    m_Chunk.F32(value, name);
    return *this;
  }
  // A nested chunk of u32 words.
  CHandMadeSim& Nested(const char* name, const std::vector<uint32_t>& words) {
    // The nested chunk carries the same name as its entry and is stored whole, header included, so
    // the entry's length is the chunk's total size, not its body size. By convention the first
    // word is the record count; it is not compared with the words that follow, which lets a test
    // claim a billion records over one.
    Quorvane::CChunkFastParser nested(name);
    for (uint32_t word : words) nested.U32(word);
    const Quorvane::SSaveChunk* chunk = nested.GetChunk();
    m_Chunk.Write(chunk, uint32_t(chunk->GetTotalSize()), name);
    return *this;
  }
  // Raw bytes as the payload of an entry.
  CHandMadeSim& Raw(const char* name, const std::vector<uint8_t>& bytes) {
    // No chunk header is put around the bytes, so the payload can be shorter than a header or
    // state a size of its own.
    m_Chunk.Write(bytes.data(), uint32_t(bytes.size()), name);
    return *this;
  }
  void AddTo(Quorvane::CSave& save) const { save.AddChunk(m_Chunk.GetChunk(), true); }

 private:
  Quorvane::CChunkParser m_Chunk{"SIM"};
};

// Copies the chunk with its header, so two results are equal only if name, size, entry order and
// payloads all agree. A save with no "SIM" chunk gives an empty vector.
std::vector<uint8_t> SimBytes(const Quorvane::CSave& save) {
  const Quorvane::SSaveChunk* chunk = save.FindChunk("SIM");
  if (!chunk) return {};
  const auto* bytes = reinterpret_cast<const uint8_t*>(chunk);
  return std::vector<uint8_t>(bytes, bytes + chunk->GetTotalSize());
}

class SimulatorSaveTest : public SimulatorFixture {
 protected:
  // A park of every registry: two species, two building kinds, two plants, two kinds of employees.
  void BuildPark() {
    StartRunning();
    AddAnimal("animals_lion");
    AddAnimal("animals_lion");
    AddAnimal("animals_zebra");
    AddBuilding("buildings_hamburger", 2, 1);
    AddBuilding("buildings_toilets", 4, 1);
    AddDecoration("decorations_palm", 3, 5);
    AddDecoration("decorations_flower", 4, 5);
    AddEmployee("employees_guardian", CGpObject::GP_GUARDIAN);
    AddEmployee("employees_gardener", CGpObject::GP_GARDENER);
    m_Sim.AddPopularity(5000);
    m_Sim.IncTicketPrice(4);
    m_Sim.AddGotchaToken(2);
    m_Sim.SetTokenTime(1'234'567);
    m_Sim.AddLandExtension();
    m_Sim.SetDayVisitors(400);
    m_Sim.Update(30.f);
  }

  // A simulator wired like the fixture's, loading the save.
  std::unique_ptr<CSimulator> Load(const Quorvane::CSave& save, bool visit) {
    // The loaded simulator shares the player and the hooks with m_Sim, so an own park loaded here
    // recounts the same placed objects that the fixture added.
    auto loaded = std::make_unique<CSimulator>(&m_Player);
    loaded->SetHooks(m_Sim.GetHooks());
    // Deserialize takes a non-const save, hence the cast. The check is an EXPECT because an ASSERT
    // returns without a value and does not compile in a function that has to return one.
    EXPECT_TRUE(loaded->Deserialize(const_cast<Quorvane::CSave*>(&save), visit));
    return loaded;
  }

  // GoogleTest builds a new fixture for each test, so this save starts without a "SIM" chunk and
  // holds what the running test puts there.
  Quorvane::CSave m_Save{true, 3};
};

TEST_F(SimulatorSaveTest, TheChunkHoldsItsEntriesInOrder) {
  BuildPark();
  m_Sim.Serialize(&m_Save);
  const Quorvane::SSaveChunk* chunk = m_Save.FindChunk("SIM");
  ASSERT_NE(chunk, nullptr);
  const char* expected[] = {
      "version",   "pop",       "anipop",        "deocpop", "visitpop",   "gotchatokens", "tokenoffertime",
      "day",       "time",      "dayinc",        "dayexp",  "nbvisitors", "ticketprice",  "dayvis",
      "nbanimals", "nbspecies", "nbdecorations", "vardeco", "varbuild",   "landext",      "ddur",
      "BDDATA",    "ALDATA",    "DCDATA",        "EPDATA"};
  uint32_t offset = 0;
  Quorvane::STaggedEntry entry;
  std::vector<Quorvane::STaggedEntry> entries;
  // The call moves offset past the entry it has just read, and the loop ends when it finds no
  // further one.
  while (Quorvane::NextTaggedEntry(chunk->GetBody(), chunk->GetSize(), offset, entry))
    entries.push_back(entry);
  // The count must match before the loop below, which uses one index for both lists, and before
  // the fixed positions 0, 1, 21 and 24 used further down.
  ASSERT_EQ(entries.size(), std::size(expected));
  for (size_t i = 0; i < entries.size(); ++i) {
    // An entry holds the hash of its name, not the name, so the exact spelling of each string in
    // the list is part of the format, "deocpop" included.
    EXPECT_EQ(entries[i].m_Key, s3eHashString(expected[i]))
        << "entry " << i << " should be \"" << expected[i] << "\"";
    // Entries 0 to 20, "version" to "ddur", are single four-byte figures. The last four are nested
    // chunks whose length depends on the park.
    if (i < 21) {
      EXPECT_EQ(entries[i].m_Length, 4u) << expected[i];
    }
  }
  EXPECT_EQ(Quorvane::ReadU32LE(entries[0].m_Payload), 3u) << "the format version";
  EXPECT_EQ(Quorvane::ReadU32LE(entries[1].m_Payload), 5080u)
      << "base popularity: 5000 and three variety bonuses";

  // "BDDATA" is a whole chunk: its name, its size, then the count and key, count, customers.
  const auto* buildings = reinterpret_cast<const Quorvane::SSaveChunk*>(entries[21].m_Payload);
  EXPECT_TRUE(buildings->HasName("BDDATA"));
  // The nested chunk fills its entry exactly, with nothing left over behind it.
  EXPECT_EQ(buildings->GetTotalSize(), entries[21].m_Length);
  Quorvane::CChunkFastParser parser(buildings);
  EXPECT_EQ(parser.U32(), 2u);
  // One count word and two records of three words, for the hamburger stand and the toilets: 4 + 24
  // = 28 bytes.
  EXPECT_EQ(buildings->GetSize(), 4u + 2 * 12) << "two records of key, count, customers";
  const auto* employees = reinterpret_cast<const Quorvane::SSaveChunk*>(entries[24].m_Payload);
  EXPECT_TRUE(employees->HasName("EPDATA"));
  EXPECT_EQ(employees->GetSize(), 4u + 2 * 12) << "two records of key, count, workload";
  EXPECT_EQ(m_Achievements->m_Saves, 1) << "the achievements write their own chunk";
}

TEST_F(SimulatorSaveTest, RoundTrip) {
  BuildPark();
  m_Sim.Serialize(&m_Save);
  // These bytes are the reference for the visited copy, taken before anything is loaded.
  const std::vector<uint8_t> written = SimBytes(m_Save);

  // A visited park keeps everything as saved: the same bytes come back.
  std::unique_ptr<CSimulator> visited = Load(m_Save, true);
  Quorvane::CSave again(true, 3);
  visited->Serialize(&again);
  EXPECT_EQ(SimBytes(again), written) << "a visited park's simulator did not write back what it read";

  // The own park keeps every figure and re-counts its registries from the map.
  std::unique_ptr<CSimulator> own = Load(m_Save, false);
  // The save record lists the fields as pointers to members of different types, and std::visit
  // applies each one to both simulators. A field added to that record is compared here without a
  // change to the test.
  for (const CSimulator::SRecordField& field : CSimulator::GetSaveRecord())
    std::visit([&](auto member) { EXPECT_EQ((*own).*member, m_Sim.*member) << field.m_Key; }, field.m_Field);
  EXPECT_EQ(own->GetState(), CSimulator::STATE_READY);
  EXPECT_FLOAT_EQ(own->GetAnimalSizeSum(), m_Sim.GetAnimalSizeSum());
  EXPECT_EQ(own->GetAnimals().at(KeyOf("animals_lion")).m_Count, 2);
  // The saved animal record is just a key and a count, so the two object pointers can only come
  // from the recount. The connected count of the toilets below is likewise no part of a building's
  // record.
  EXPECT_EQ(own->GetAnimals().at(KeyOf("animals_lion")).m_Objects.size(), 2u);
  EXPECT_EQ(own->GetBuildings().at(KeyOf("buildings_toilets")).m_Connected, 1u);
  EXPECT_EQ(own->GetDecorations().at(KeyOf("decorations_palm")).m_Count, 1);
  EXPECT_EQ(own->GetEmployees().at(KeyOf("employees_gardener")).m_Count, 1);
  // Two simulators have read the save by now, but one load is counted, because the visited one
  // leaves the achievements alone.
  EXPECT_EQ(m_Achievements->m_Loads, 1) << "the own park loads its achievements";
}

// Up to version 2 a registry key is the hash of the uid, and loading has to turn it into the
// catalogue id that KeyOf gives. The chunk is loaded as a visit so that its counts stay as written
// and are not replaced by a recount of the empty map.
TEST_F(SimulatorSaveTest, OldFormatsUseTheLegacyKeys) {
  CHandMadeSim(2)
      .S32("pop", 100)
      .F32("ddur", 150.f)
      .Nested("BDDATA",
              {2, s3eHashString("buildings_hamburger"), 2, 70, s3eHashString("buildings_cinema"), 1, 5})
      .Nested("EPDATA", {1, s3eHashString("employee_gardener"), 1, 5})
      .AddTo(m_Save);
  std::unique_ptr<CSimulator> loaded = Load(m_Save, true);
  ASSERT_EQ(loaded->GetBuildings().size(), 1u) << "a type this data set does not know gets no entry";
  const SBuildingData& hamburgers = loaded->GetBuildings().at(KeyOf("buildings_hamburger"));
  EXPECT_EQ(hamburgers.m_Count, 2);
  EXPECT_EQ(hamburgers.m_Customers, 70u);
  // The entry must exist before the lines below, since at() throws on a missing key.
  ASSERT_EQ(loaded->GetEmployees().count(KeyOf("employees_gardener")), 1u)
      << "the gardener's old uid began with \"employee_\"";
  EXPECT_EQ(loaded->GetEmployees().at(KeyOf("employees_gardener")).m_WorkloadLeft, 5u);
  // The record has no pointer in it, only key, count and workload, so the worker has to be found
  // from the translated key during loading.
  EXPECT_NE(loaded->GetEmployees().at(KeyOf("employees_gardener")).m_Worker, nullptr);

  // Version 3 keys are catalogue ids: the old hash means nothing there.
  Quorvane::CSave current(true, 3);
  // The same hamburger hash that loaded under version 2 is now taken as a catalogue id, matches
  // none, and its record is dropped.
  CHandMadeSim(3).Nested("BDDATA", {1, s3eHashString("buildings_hamburger"), 2, 70}).AddTo(current);
  EXPECT_TRUE(Load(current, true)->GetBuildings().empty());
}

// The first case is the one that changes: version 1, popularity 3000 and price 40 load as 13. The
// others alter one condition each: popularity 1999 keeps 40, a price of 10 is not raised to 13,
// and versions 2 and 3 keep 40.
TEST_F(SimulatorSaveTest, AFirstFormatSaveGetsAFairTicket) {
  const struct {
    uint32_t version;
    int32_t popularity, price, loaded;
  } cases[] = {{1, 3000, 40, 13}, {1, 1999, 40, 40}, {1, 3000, 10, 10}, {2, 3000, 40, 40}, {3, 3000, 40, 40}};
  for (const auto& c : cases) {
    // A new save per case, so that its "SIM" chunk is the only one in it.
    Quorvane::CSave save(true, 3);
    CHandMadeSim(c.version)
        .S32("pop", c.popularity)
        .S32("ticketprice", c.price)
        .F32("ddur", 150.f)
        .AddTo(save);
    EXPECT_EQ(Load(save, false)->GetTicketPrice(), c.loaded)
        << "version " << c.version << ", popularity " << c.popularity << ", price " << c.price;
  }
}

TEST_F(SimulatorSaveTest, AVisitedParkKeepsItsRegistriesAndLeavesTheAchievements) {
  AddAnimal("animals_lion");  // on the map, but a visit does not recount
  // The saved count of 7 differs from the one lion on the map, so the result shows which source
  // was used: 7 for the visit, 1 for the own park.
  CHandMadeSim(3).F32("ddur", 150.f).Nested("ALDATA", {1, KeyOf("animals_lion"), 7}).AddTo(m_Save);
  std::unique_ptr<CSimulator> visited = Load(m_Save, true);
  EXPECT_EQ(visited->GetAnimals().at(KeyOf("animals_lion")).m_Count, 7);
  EXPECT_TRUE(visited->IsVisitMode());
  EXPECT_EQ(visited->GetAchievements(), nullptr);
  EXPECT_EQ(m_Achievements, nullptr) << "a visited park made achievements";
  visited->NewGame();
  EXPECT_TRUE(visited->IsVisitMode()) << "a new game made the visited park's simulator the player's";
  // RoundTrip shows that loading an own park reaches the achievements, so the check that none were
  // made has to stand before this load.
  std::unique_ptr<CSimulator> own = Load(m_Save, false);
  EXPECT_EQ(own->GetAnimals().at(KeyOf("animals_lion")).m_Count, 1) << "the own park counts what is placed";
}

TEST_F(SimulatorSaveTest, LoadingAtMidDayGivesHalfTheDaysWork) {
  AddEmployee("employees_guardian", CGpObject::GP_GUARDIAN, false);
  AddEmployee("employees_guardian", CGpObject::GP_GUARDIAN, false);
  // The chunk claims one guardian with 3 work left, while two stand on the map. Both figures are
  // replaced: 2 guardians x 10 x (160 - 80) / 160 = 10.
  CHandMadeSim(3)
      .F32("ddur", 160.f)
      .F32("time", 80.f)
      .Nested("EPDATA", {1, KeyOf("employees_guardian"), 1, 3})
      .AddTo(m_Save);
  std::unique_ptr<CSimulator> loaded = Load(m_Save, false);
  const SEmployeeData& guardians = loaded->GetEmployees().at(KeyOf("employees_guardian"));
  EXPECT_EQ(guardians.m_Count, 2);
  EXPECT_EQ(guardians.m_WorkloadLeft, 10u) << "two guardians of 10 with half the day to come";
}

TEST_F(SimulatorSaveTest, NoChunkChangesNothingAndVersionZeroIsANewPark) {
  StartRunning();
  m_Sim.AddPopularity(700);
  // Without a chunk, Deserialize returns false and must leave the running simulator as it was, its
  // state and its 700 popularity included.
  EXPECT_FALSE(m_Sim.Deserialize(&m_Save, false));
  EXPECT_EQ(m_Sim.GetState(), CSimulator::STATE_RUNNING);
  EXPECT_EQ(m_Sim.GetBasePopularity(), 700);

  // A version 0 chunk does count as loaded, but its 900 is ignored and the 700 from before is
  // cleared too, so neither figure may show up below.
  CHandMadeSim(0).S32("pop", 900).AddTo(m_Save);
  EXPECT_TRUE(m_Sim.Deserialize(&m_Save, false));
  EXPECT_EQ(m_Sim.GetState(), CSimulator::STATE_READY);
  EXPECT_EQ(m_Sim.GetBasePopularity(), 0) << "version 0 holds no figures";
  EXPECT_EQ(m_Sim.GetDayDuration(), 150.f);
}

TEST_F(SimulatorSaveTest, DamagedFiguresAreBroughtBackIntoRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* what;
    float ddur, time;
    float loadedDuration, loadedTime;
  } clocks[] = {
      {"a day of 0 seconds", 0.f, 10.f, 150.f, 10.f}, {"a negative day", -5.f, 10.f, 150.f, 10.f},
      {"a day of NaN", nan, 10.f, 150.f, 10.f},       {"an endless day", 1e30f, 10.f, 150.f, 10.f},
      {"a usual day", 140.f, 10.f, 140.f, 10.f},      {"a time past the day", 140.f, 1000.f, 140.f, 140.f},
      {"a negative time", 140.f, -3.f, 140.f, 0.f},   {"a time of NaN", 140.f, nan, 140.f, 0.f},
  };
  for (const auto& c : clocks) {
    SCOPED_TRACE(c.what);
    Quorvane::CSave save(true, 3);
    // As in a real chunk, the time comes before the duration, so it can be limited to the day only
    // once both are known: 1000 in a day of 140 becomes 140.
    CHandMadeSim(3).F32("time", c.time).F32("ddur", c.ddur).AddTo(save);
    std::unique_ptr<CSimulator> loaded = Load(save, true);
    // Exact comparison works because the expected values are taken over or replaced, not
    // calculated. A NaN that slipped through would fail, as it equals nothing.
    EXPECT_EQ(loaded->GetDayDuration(), c.loadedDuration);
    EXPECT_EQ(loaded->GetTime(), c.loadedTime);
    EXPECT_TRUE(std::isfinite(loaded->GetCurrentDate()));
    loaded->Start();
    // A few steps after loading show that no NaN or infinity is left in the figures the clock runs
    // on.
    for (int frame = 0; frame < 3; ++frame) loaded->Update(1.f);
    EXPECT_TRUE(std::isfinite(loaded->GetTime()));
  }

  // Negative figures have to load as 0. The value 4,000,000,000 does not fit a signed 32-bit
  // integer, where it would turn into -294,967,296, so the checks expect the upper limit for it
  // and not 0.
  CHandMadeSim(3)
      .S32("pop", -500)
      .S32("dayinc", -70)
      .S32("dayexp", -80)
      .S32("gotchatokens", -4)
      .S32("ticketprice", -9)
      .U32("nbvisitors", 4'000'000'000u)
      .U32("dayvis", 4'000'000'000u)
      .U32("nbspecies", 4'000'000'000u)
      .S32("landext", 1'000'000)
      .F32("ddur", 150.f)
      .AddTo(m_Save);
  std::unique_ptr<CSimulator> loaded = Load(m_Save, true);
  EXPECT_EQ(loaded->GetBasePopularity(), 0);
  EXPECT_EQ(loaded->GetDayIncome(), 0);
  EXPECT_EQ(loaded->GetDayExpenses(), 0);
  EXPECT_EQ(loaded->GetRaceTokens(), 0);
  EXPECT_EQ(loaded->GetTicketPrice(), 0);
  EXPECT_EQ(loaded->GetDayVisitors(), CSimulator::kMaxDayVisitors);
  EXPECT_EQ(loaded->GetSpeciesCount(), CSimulator::kMaxObjects);
  EXPECT_EQ(loaded->GetLandExtensions(), CSimulator::kMaxLandExtensions);
}

TEST_F(SimulatorSaveTest, RegistriesTakeOnlyWhatTheirChunkHolds) {
  const uint32_t lion = KeyOf("animals_lion");
  const uint32_t hamburger = KeyOf("buildings_hamburger");
  // A count of a billion records over one; a chunk claiming more than its entry; an entry too
  // short for a chunk header; a key of another kind; a count beyond any park.
  Quorvane::CChunkFastParser cut("DCDATA");
  cut.U32(1);
  cut.U32(KeyOf("decorations_palm"));
  cut.U32(1);
  std::vector<uint8_t> overlong(
      reinterpret_cast<const uint8_t*>(cut.GetChunk()),
      reinterpret_cast<const uint8_t*>(cut.GetChunk()) + cut.GetChunk()->GetTotalSize());
  // The size field follows the name in the header. The body really holds three words, 12 bytes,
  // but now claims 1,000,000, so the size has to be checked against the entry's length before
  // anything is read.
  Quorvane::WriteU32LE(overlong.data() + Quorvane::kChunkNameSize, 1'000'000);
  // In "BDDATA" the unusable record comes first, so the hamburger entry also shows that loading
  // skips a bad record and goes on with the next.
  CHandMadeSim(3)
      .F32("ddur", 150.f)
      .Nested("ALDATA", {1'000'000'000u, lion, 2})
      .Nested("BDDATA", {2, lion, 1, 1, hamburger, 4'000'000'000u, 9})
      .Raw("DCDATA", overlong)
      .Raw("EPDATA", {1, 2, 3})
      .AddTo(m_Save);
  // Emptied here so that the four lines counted below can come only from this load.
  m_Fake.UI().ClearLog();
  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<CSimulator> loaded = Load(m_Save, true);
  // Reading has to stop at the end of the data: walking the billion claimed records would take far
  // longer than this generous limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1))
      << "a claimed count was walked";
  ASSERT_EQ(loaded->GetAnimals().size(), 1u);
  EXPECT_EQ(loaded->GetAnimals().at(lion).m_Count, 2);
  ASSERT_EQ(loaded->GetBuildings().size(), 1u) << "an animal's key made a building entry";
  // The claimed 4,000,000,000 is cut to the limit and not dropped with its record. The cast
  // matches the signed m_Count.
  EXPECT_EQ(loaded->GetBuildings().at(hamburger).m_Count, int32_t(CSimulator::kMaxObjects));
  EXPECT_TRUE(loaded->GetDecorations().empty()) << "a nested chunk larger than its entry was read";
  EXPECT_TRUE(loaded->GetEmployees().empty());
  EXPECT_TRUE(m_Fake.UI().Logged("ALDATA claims more entries than it holds"));
  EXPECT_TRUE(m_Fake.UI().Logged("BDDATA names types this data set lacks"));
  EXPECT_TRUE(m_Fake.UI().Logged("DCDATA is not a whole chunk"));
  EXPECT_EQ(m_Fake.UI().LogLines().size(), 4u) << "one line per damaged registry";

  // The daily rules run over what was kept.
  loaded->SetDayVisitors(100);
  loaded->Start();
  // 200 steps of one second go past the day of 150, so the end of a day is worked through with the
  // repaired registries.
  for (int frame = 0; frame < 200; ++frame) loaded->Update(1.f);
  EXPECT_GE(loaded->GetDay(), 1u);
}

// Neither key names a type in the catalogue. Their records are dropped on loading, and the visited
// park still has to get through the end of a day with both registries empty.
TEST_F(SimulatorSaveTest, AVisitedParkWithUnknownContentRunsItsDays) {
  CHandMadeSim(3)
      .F32("ddur", 150.f)
      .U32("nbvisitors", 500)
      .Nested("BDDATA", {1, 0xDEADBEEF, 3, 100})
      .Nested("EPDATA", {1, 0xFEEDF00D, 4, 10})
      .AddTo(m_Save);
  std::unique_ptr<CSimulator> visited = Load(m_Save, true);
  EXPECT_TRUE(visited->GetBuildings().empty());
  EXPECT_TRUE(visited->GetEmployees().empty());
  visited->Start();
  // Again 200 seconds against a day of 150, so at least one day has to end inside the loop.
  for (int frame = 0; frame < 200; ++frame) visited->Update(1.f);
  EXPECT_GE(visited->GetDay(), 1u);
}

}  // namespace
}  // namespace sim_test
