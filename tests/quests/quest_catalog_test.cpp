// The item catalogue as the quests reach it, over the real catalogue: the locks a reward opens stay
// open, items stored as rewards reach the inventory, unknown uids change nothing, and the animal
// hints walk the popularity thresholds upwards.
#include "shop/quest_catalog.h"

#include "shop/catalog_fixture.h"

namespace shop_test {
namespace {

using QuestCatalog = CatalogFixture;

TEST_F(QuestCatalog, ARewardsUnlockOutlivesTheCataloguesOwnRules) {
  CQuestCatalog quests(m_Catalog);
  EXPECT_TRUE(quests.ItemExists("decorations_bench"));
  EXPECT_FALSE(quests.ItemExists("decorations_nothing"));
  EXPECT_FALSE(quests.ItemExists(nullptr));
  EXPECT_TRUE(quests.IsItemLocked("decorations_bench"));
  EXPECT_TRUE(quests.IsItemLocked("decorations_nothing")) << "what does not exist is never offered";

  quests.MakeAvailable("decorations_bench");
  quests.MakeAvailable("decorations_nothing");
  m_Catalog.UpdateAvailability();
  EXPECT_FALSE(quests.IsItemLocked("decorations_bench")) << "the simulator's frame re-evaluates every lock";
}

TEST_F(QuestCatalog, RewardItemsReachTheInventoryAndUnknownOnesDoNot) {
  CQuestCatalog quests(m_Catalog);
  EXPECT_TRUE(quests.IsInventoryEmpty());
  EXPECT_FALSE(quests.StoreItem("decorations_nothing"));
  EXPECT_FALSE(quests.StoreItem(nullptr));
  EXPECT_TRUE(quests.IsInventoryEmpty());
  EXPECT_TRUE(quests.StoreItem("decorations_statue"));
  EXPECT_FALSE(quests.IsInventoryEmpty());
  EXPECT_EQ(m_Catalog.GetInventorySize(), 1u);
}

TEST_F(QuestCatalog, TheAnimalHintsClimbThePopularityThresholds) {
  CQuestCatalog quests(m_Catalog);
  m_Catalog.ParseItemsRsc("CAnimalLogicRsc");
  int32_t threshold = 0;
  const struct {
    int32_t m_Popularity;
    const char* m_Next;
    int32_t m_Threshold;
  } cases[] = {{1, "animals_lion", 3000}, {3000, "animals_ibex", 4000}, {4500, "animals_wolf", 5000}};
  for (const auto& c : cases) {
    const char* next = quests.GetNextPopularityAnimal(c.m_Popularity, threshold);
    ASSERT_NE(next, nullptr) << c.m_Popularity;
    EXPECT_STREQ(next, c.m_Next);
    EXPECT_EQ(threshold, c.m_Threshold);
  }
  EXPECT_EQ(quests.GetNextPopularityAnimal(5000, threshold), nullptr) << "no animal is left to hint at";
}

}  // namespace
}  // namespace shop_test
