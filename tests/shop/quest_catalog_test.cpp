// The catalogue as the quests reach it: a reward's unlock holds against the lock checks that run
// every frame, a reward item lands in the inventory, and the animal hint names the next threshold.
#include "shop/quest_catalog.h"

#include "catalog_fixture.h"

namespace shop_test {
namespace {

using QuestCatalog = CatalogFixture;

TEST_F(QuestCatalog, RewardUnlockStaysThroughTheFramesChecks) {
  CQuestCatalog quests(m_Catalog);
  EXPECT_TRUE(quests.ItemExists("decorations_bench"));
  EXPECT_TRUE(quests.IsItemLocked("decorations_bench"));
  quests.MakeAvailable("decorations_bench");
  m_Park.m_QuestFlags = CItemCatalog::kTutorialFlag;
  m_Catalog.UpdateAvailability();
  EXPECT_FALSE(quests.IsItemLocked("decorations_bench"));
  EXPECT_TRUE(Available("decorations_bench"));
}

TEST_F(QuestCatalog, UnknownItemsAreLockedAndChangeNothing) {
  CQuestCatalog quests(m_Catalog);
  for (const char* uid : {"decorations_nothing", "bogus", ""}) {
    EXPECT_FALSE(quests.ItemExists(uid)) << uid;
    EXPECT_TRUE(quests.IsItemLocked(uid)) << uid;
    quests.MakeAvailable(uid);
    EXPECT_FALSE(quests.StoreItem(uid)) << uid;
  }
  EXPECT_FALSE(quests.ItemExists(nullptr));
  EXPECT_TRUE(quests.IsInventoryEmpty());
}

TEST_F(QuestCatalog, RewardItemGoesToTheInventory) {
  CQuestCatalog quests(m_Catalog);
  ASSERT_TRUE(quests.IsInventoryEmpty());
  EXPECT_TRUE(quests.StoreItem("decorations_statue"));
  EXPECT_FALSE(quests.IsInventoryEmpty());
  EXPECT_EQ(m_Catalog.GetInventorySize(), 1u);
}

TEST_F(QuestCatalog, NextPopularityAnimalAndItsThreshold) {
  m_Catalog.NewGame();
  CQuestCatalog quests(m_Catalog);
  int32_t threshold = -1;
  EXPECT_STREQ(quests.GetNextPopularityAnimal(0, threshold), "animals_lion");
  EXPECT_EQ(threshold, 3000);
  EXPECT_STREQ(quests.GetNextPopularityAnimal(3000, threshold), "animals_ibex");
  EXPECT_EQ(threshold, 4000);
  threshold = -1;
  EXPECT_EQ(quests.GetNextPopularityAnimal(5000, threshold), nullptr);
  EXPECT_EQ(threshold, -1);
}

}  // namespace
}  // namespace shop_test
