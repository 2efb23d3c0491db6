/*
 * Takes one running park through moments when CanSave must say yes or no. The fixture puts a small
 * data set in the fake platform before it starts the game, then steps one frame to reach the park;
 * the test drives the map directly from there, without further frames. Each refusal during an edit
 * is followed by CancelEdit and a check that saving is allowed again, so no refusal can be left
 * over from the one before.
 */
#include <gtest/gtest.h>

#include <string>

#include "map/zoo_map.h"
#include "resources/rsc_manager.h"
#include "shell/game.h"
#include "shell/game_state_controller.h"
#include "shop/shop_item_rsc.h"
#include "support/fake_platform.h"

namespace {

// The game scene in the park with a palm to buy, so that an edit can be begun and ended.
class GameCanSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Fake.WritePackageFile("catalog.dat", R"({ "decorations": { "palm": { "files": [
        {"file": "logic", "type": "dec"}, {"file": "drawable", "type": "itx"},
        {"file": "shopitem", "type": "shi"} ] } } })");
    // Both sets hold the same palm, so the test's lookup finds it whichever of the two is loaded.
    for (const char* set : {"notc/480/", "notc/1080/"}) {
      const std::string folder = std::string(set) + "decorations/palm/";
      m_Fake.WritePackageFile(folder + "logic.dec", "CLogicRsc { uid decorations_palm priceweak 10 }");
      m_Fake.WritePackageFile(folder + "drawable.itx", "CDecoration { }");
      m_Fake.WritePackageFile(folder + "shopitem.shi", "CShopItemRsc { name palm itemType decoration }");
    }
    m_Game.Initialize(CGame::kParkState);
    m_Fake.App().RunScene(m_Game);
    m_Fake.Step(1);
  }
  void TearDown() override { m_Game.Shut(); }

  testing_support::FakePlatform m_Fake;
  CGame m_Game;
};

TEST_F(GameCanSaveTest, NoSaveWhilePlacingABoughtItemOrShowingAFriendsPark) {
  CZooMap* map = m_Game.GetZooMap();
  ASSERT_TRUE(CGameStateController::Get()->IsCurrentState("map"));
  EXPECT_TRUE(m_Game.CanSave()) << "the player's own park, with nothing being edited, must be saved";

  auto* palm =
      dynamic_cast<CShopItemRsc*>(g_RscManager.GetRsc("decorations/palm", "shopitem", "CShopItemRsc"));
  ASSERT_NE(palm, nullptr) << "the test's data set did not load";
  map->ShopItemInput(palm, CZooMap::INPUT_CASH, map->GetGrid().GetElementAt(21, 21));
  ASSERT_NE(map->GetEditObject(), nullptr) << "buying the palm should begin its placement";
  EXPECT_FALSE(m_Game.CanSave()) << "a save now would store a half-placed palm";

  map->CancelEdit();
  EXPECT_TRUE(m_Game.CanSave()) << "once the edit is over the park must be saved again";

  // Chosen in the shop and waiting for the tap that places it: the edit has begun.
  map->ShopItemInput(palm, CZooMap::INPUT_CASH, nullptr);
  // Without a tile the begun edit is recognised by the map's mode, not by an edit object as above.
  ASSERT_EQ(map->GetMode(), uint32_t(CZooMap::MODE_PLACING));
  EXPECT_FALSE(m_Game.CanSave()) << "a save while the palm waits for its tile";
  map->CancelEdit();
  EXPECT_TRUE(m_Game.CanSave());

  // This comes last because nothing here switches back to the player's own park.
  map->SetParkMode(CZooMap::PARK_FRIEND, "friend-id");
  EXPECT_FALSE(m_Game.CanSave()) << "a friend's park must never be written into the player's save";
}

}  // namespace
