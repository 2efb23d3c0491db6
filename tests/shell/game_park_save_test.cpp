// The game saves the player's park: the automatic save writes the park and its simulator, leaving
// the park (quitting included) saves it, the next start shows it again, and an older save's park
// is read in its own format until the save has been written in the current one.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/chunk.h"
#include "base/chunk_fast_parser.h"
#include "base/save.h"
#include "base/save_dump.h"
#include "map/zoo_map.h"
#include "objects/gp_decoration.h"
#include "objects/gp_object.h"
#include "resources/rsc_manager.h"
#include "shell/game.h"
#include "shell/game_state_controller.h"
#include "sim/simulator.h"
#include "support/fake_platform.h"

namespace {

class GameParkSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Fake.WritePackageFile("catalog.dat", R"({ "decorations": { "palm": { "files": [
        {"file": "logic", "type": "dec"}, {"file": "drawable", "type": "itx"} ] } } })");
    for (const char* set : {"notc/480/", "notc/1080/"}) {
      const std::string folder = std::string(set) + "decorations/palm/";
      m_Fake.WritePackageFile(folder + "logic.dec", "CLogicRsc { uid decorations_palm priceweak 10 }");
      m_Fake.WritePackageFile(folder + "drawable.itx", "CDecoration { }");
    }
  }
  void TearDown() override {
    if (m_Game) m_Game->Shut();
    CGpObject::s_DeserializeFunc = nullptr;
  }

  void Start() {
    if (m_Game) m_Game->Shut();
    m_Game = std::make_unique<CGame>();
    m_Game->Initialize(CGame::kParkState);
    m_Fake.App().RunScene(*m_Game);
    m_Fake.Step(1);
  }
  CZooMap& Park() { return *m_Game->GetZooMap(); }
  // A palm on the tile, in the running park.
  void PlantPalm(int x, int y) {
    auto* palm = new CGpDecoration(&Park());
    palm->LoadResources("decorations_palm");
    palm->AddGridElement(Park().GetGrid().GetElementAt(x, y));
    palm->SetAcquisition(CGpObject::ACQUIRED_CASH);
    Park().AddObject(palm);
  }
  bool HasPalmAt(int x, int y) {
    return Park().GetGpFromElem(Park().GetGrid().GetElementAt(x, y), CGpObject::GP_DECORATION) != nullptr;
  }

  testing_support::FakePlatform m_Fake;
  std::unique_ptr<CGame> m_Game;
};

TEST_F(GameParkSaveTest, QuittingSavesTheParkAndTheNextStartShowsIt) {
  Start();
  ASSERT_TRUE(CGameStateController::Get()->IsCurrentState("map"));
  EXPECT_EQ(Park().GetParkSimulator().GetState(), uint32_t(CSimulator::STATE_RUNNING))
      << "the park's simulator should run once the park is entered";
  PlantPalm(20, 20);
  Park().GetParkSimulator().IncTicketPrice(4);
  m_Fake.Step(2);
  m_Game->Shut();

  Start();
  EXPECT_TRUE(HasPalmAt(20, 20))
      << "the palm planted before quitting is gone: quitting did not save the park";
  EXPECT_EQ(Park().GetParkSimulator().GetTicketPrice(), 7) << "the simulator's figures were not saved";
  const Quorvane::CSave& save = *m_Game->GetSave();
  EXPECT_NE(save.FindChunk("ISOMAP"), nullptr);
  EXPECT_NE(save.FindChunk("SIM"), nullptr);
}

// Another state and back: a race or a visit leaves the park loaded as it was (the same objects,
// visitors still walking); only the way out to the title screen unloads it, saved, and the park
// entered again is the one left.
TEST_F(GameParkSaveTest, EnteringTheParkAgainShowsTheParkLeft) {
  struct SCase {
    const char* next;
    bool unloaded;
  };
  for (const SCase& c : {SCase{"race", false}, SCase{"socialmap", false}, SCase{"friendMap", false},
                         SCase{"mainmenu", false}, SCase{"updateMenu", true}}) {
    SCOPED_TRACE(c.next);
    Start();
    PlantPalm(12, 30);
    m_Fake.Step(1);
    const CGpObject* palm =
        Park().GetGpFromElem(Park().GetGrid().GetElementAt(12, 30), CGpObject::GP_DECORATION);
    Park().End(c.next);
    EXPECT_EQ(Park().GetMode() == uint32_t(CZooMap::MODE_NO_PARK), c.unloaded);
    Park().Start();
    Park().Update();
    EXPECT_TRUE(HasPalmAt(12, 30)) << "the park entered again is not the one left";
    if (!c.unloaded)
      EXPECT_EQ(Park().GetGpFromElem(Park().GetGrid().GetElementAt(12, 30), CGpObject::GP_DECORATION), palm)
          << "the park was reloaded instead of kept";
    EXPECT_EQ(Park().GetParkSimulator().GetState(), uint32_t(CSimulator::STATE_RUNNING));
  }
}

TEST_F(GameParkSaveTest, AnOlderSavesParkIsReadInItsFormatUntilTheSaveIsCurrent) {
  // A version-2 save of a profile only: the park starts new, and the old reader is chosen.
  {
    Quorvane::CSave old(false, 3);
    CPlayer player;
    player.Serialize(&old);
    Quorvane::CChunkFastParser version(Quorvane::CSave::kVersionChunk);
    version.U32(2);
    old.AddChunk(version.GetChunk(), true);
    ASSERT_TRUE(old.SaveToDisk(nullptr, false, false));
  }
  Start();
  ASSERT_EQ(m_Game->GetSave()->GetLoadedVersion(), 2u);
  EXPECT_EQ(CGpObject::s_DeserializeFunc, &CGpObject::Deserialize_V2);
  m_Game->AutoSave(false);
  EXPECT_EQ(m_Game->GetSave()->GetLoadedVersion(), 3u) << "writing the park should bring the save up to date";
  EXPECT_EQ(CGpObject::s_DeserializeFunc, nullptr)
      << "after the park is written in the current format, it must be read in that format";
}

// The automatic save writes its chunks in one order whatever wrote the file before: the profile,
// the daily gift and the statistics, then the park's chunks, then the options and the version.
TEST_F(GameParkSaveTest, TheSaveHoldsItsChunksInTheGamesOrder) {
  auto names = [](const Quorvane::CSave& save) {
    std::vector<std::string> found;
    for (size_t at = 0; at + Quorvane::kChunkHeaderSize <= save.GetDataSize();) {
      const auto* chunk = reinterpret_cast<const Quorvane::SSaveChunk*>(save.GetData() + at);
      found.emplace_back(chunk->m_Name, strnlen(chunk->m_Name, Quorvane::kChunkNameSize));
      at += chunk->GetTotalSize();
    }
    return found;
  };
  const std::vector<std::string> order = {"play", "drd",     "STATS",   "ISOMAP", "SIM",    "ACHV",
                                          "QST",  "catalog", "options", "online", "savever"};
  for (bool profileFirst : {false, true}) {
    SCOPED_TRACE(profileFirst ? "after the entry screen saved the profile" : "a first save");
    std::filesystem::remove_all(m_Fake.Files().WritableDir());
    std::filesystem::create_directories(m_Fake.Files().WritableDir());
    if (profileFirst) {
      m_Game.reset();
      m_Game = std::make_unique<CGame>();
      m_Game->Initialize(CGame::kEngineTestState);
      ASSERT_TRUE(m_Game->SaveProfile());
    }
    Start();
    m_Game->AutoSave(false);
    EXPECT_EQ(names(*m_Game->GetSave()), order);
    Start();  // the save read back and written again keeps the order
    m_Game->AutoSave(false);
    EXPECT_EQ(names(*m_Game->GetSave()), order);
  }
}

// The chunks of a file image: name, offset and total size.
struct SChunkAt {
  std::string name;
  size_t at, size;
};
std::vector<SChunkAt> ChunksOf(const std::string& image) {
  std::vector<SChunkAt> chunks;
  for (size_t at = 0; at + Quorvane::kChunkHeaderSize + Quorvane::CSave::kTrailerSize <= image.size();) {
    const auto* chunk = reinterpret_cast<const Quorvane::SSaveChunk*>(image.data() + at);
    chunks.push_back({std::string(chunk->m_Name, strnlen(chunk->m_Name, Quorvane::kChunkNameSize)), at,
                      chunk->GetTotalSize()});
    at += chunk->GetTotalSize();
  }
  return chunks;
}
SChunkAt Chunk(const std::string& image, const char* name) {
  for (const SChunkAt& chunk : ChunksOf(image))
    if (chunk.name == name) return chunk;
  ADD_FAILURE() << "no chunk " << name;
  return {name, 0, 0};
}
// The last entry of a tagged chunk claims more bytes than its chunk holds.
std::string BreakLastEntry(std::string image, const char* name) {
  const SChunkAt chunk = Chunk(image, name);
  size_t entry = chunk.at + Quorvane::kChunkHeaderSize, last = entry;
  while (entry < chunk.at + chunk.size) {
    last = entry;
    entry +=
        8 + (Quorvane::ReadU32LE(reinterpret_cast<const uint8_t*>(image.data() + entry + 4)) + 3) / 4 * 4;
  }
  Quorvane::WriteU32LE(reinterpret_cast<uint8_t*>(image.data() + last + 4), 4000);
  return image;
}
std::string Without(std::string image, const char* name) {
  const SChunkAt chunk = Chunk(image, name);
  return image.erase(chunk.at, chunk.size);
}

// A save that the save tools call damaged is never loaded over a good backup, never becomes the
// backup, and is kept aside as savegame.bad; the next start is the backup's park.
TEST_F(GameParkSaveTest, ASaveTheToolsCallDamagedNeverWinsOverTheBackup) {
  Start();
  PlantPalm(20, 20);
  m_Game->AutoSave(false);
  m_Game->AutoSave(false);  // the park with its palm is now savegame.old too
  m_Game->Shut();
  m_Game.reset();
  const std::string dir = m_Fake.Files().WritableDir();
  const std::string good = m_Fake.ReadText(dir + "savegame.dat");

  struct SCase {
    const char* what;
    std::string (*damage)(const std::string& good);
  } const cases[] = {
      {"a broken entry in \"drd\"", [](const std::string& g) { return BreakLastEntry(g, "drd"); }},
      {"a broken entry in \"QST\"", [](const std::string& g) { return BreakLastEntry(g, "QST"); }},
      {"a broken entry in \"options\"", [](const std::string& g) { return BreakLastEntry(g, "options"); }},
      {"\"savever\" lost with the end of the file",
       [](const std::string& g) { return Without(g, "savever"); }},
      {"\"savever\" and the chunks before it lost",
       [](const std::string& g) { return g.substr(0, Chunk(g, "catalog").at) + std::string(20, '\0'); }},
      {"no \"ISOMAP\"", [](const std::string& g) { return Without(g, "ISOMAP"); }},
      {"\"ISOMAP\" renamed",
       [](const std::string& g) {
         std::string d = g;
         d[Chunk(g, "ISOMAP").at + 5] = 'Q';
         return d;
       }},
      {"\"ISOMAP\" cut at its start",
       [](const std::string& g) {
         std::string d = g;
         return d.erase(Chunk(g, "ISOMAP").at + Quorvane::kChunkHeaderSize, 8);
       }},
      {"no \"SIM\"", [](const std::string& g) { return Without(g, "SIM"); }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir + "savegame.bad");
    const std::string damaged = c.damage(good);
    m_Fake.Files().WriteAll(dir + "savegame.dat", damaged.data(), damaged.size());
    m_Fake.Files().WriteAll(dir + "savegame.old", good.data(), good.size());
    std::ostringstream verdict;
    EXPECT_NE(Quorvane::CheckSaveImage(std::vector<uint8_t>(damaged.begin(), damaged.end()), verdict,
                                       &CGame::SaveSchema()),
              0)
        << "save check passed it";

    Start();
    EXPECT_EQ(m_Game->GetSave()->GetLoadedFile(), Quorvane::CSave::kBackupPath)
        << "the damaged file was loaded";
    EXPECT_TRUE(HasPalmAt(20, 20)) << "the park shown is not the backup's";
    m_Game->AutoSave(false);
    EXPECT_EQ(m_Fake.ReadText(dir + "savegame.old"), good) << "the damaged file became the backup";
    EXPECT_EQ(m_Fake.ReadText(dir + "savegame.bad"), damaged) << "the damaged file was not kept aside";
    m_Game->Shut();
    m_Game.reset();
  }
}

// A profile saved before the first park (the entry screen) is a whole save without park chunks.
TEST_F(GameParkSaveTest, AProfileWithoutAParkYetIsWhole) {
  m_Game = std::make_unique<CGame>();
  m_Game->Initialize(CGame::kEngineTestState);
  ASSERT_TRUE(m_Game->SaveProfile());
  const std::string image = m_Fake.ReadText(m_Fake.Files().WritableDir() + "savegame.dat");
  std::ostringstream verdict;
  EXPECT_EQ(Quorvane::CheckSaveImage(std::vector<uint8_t>(image.begin(), image.end()), verdict,
                                     &CGame::SaveSchema()),
            0)
      << verdict.str();
}

}  // namespace
