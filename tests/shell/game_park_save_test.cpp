// The game saves the player's park: the automatic save writes the park and its simulator, leaving
// the park (quitting included) saves it, the next start shows it again, and an older save's park
// is read in its own format until the save has been written in the current one.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/chunk.h"
#include "base/chunk_fast_parser.h"
#include "base/save.h"
#include "map/zoo_map.h"
#include "objects/gp_decoration.h"
#include "objects/gp_object.h"
#include "resources/rsc_manager.h"
#include "shell/game.h"
#include "shell/game_state_controller.h"
#include "sim/simulator.h"
#include "support/fake_platform.h"
#include "ui/game_state.h"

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

// Another state and back: the park left is saved, and the park entered again is that one.
TEST_F(GameParkSaveTest, EnteringTheParkAgainShowsTheParkLeft) {
  struct SIdle : IGameState {
    void Update() override {}
    void Draw() override {}
    void Start() override {}
    void End(const char*) override {}
    bool IsDone() override { return false; }
  } elsewhere;
  Start();
  CGameStateController::Get()->RegisterState(&elsewhere, "mainmenu");
  PlantPalm(12, 30);
  m_Fake.Step(1);
  CGameStateController::Get()->Start("mainmenu");
  EXPECT_EQ(Park().GetMode(), uint32_t(CZooMap::MODE_NO_PARK)) << "leaving the park should unload it";
  CGameStateController::Get()->Start("map");
  EXPECT_TRUE(HasPalmAt(12, 30)) << "the park entered again is not the one left";
  EXPECT_EQ(Park().GetParkSimulator().GetState(), uint32_t(CSimulator::STATE_RUNNING));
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
  const std::vector<std::string> order = {"play", "drd", "STATS",   "ISOMAP",  "SIM",
                                          "ACHV", "QST", "catalog", "options", "savever"};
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

}  // namespace
