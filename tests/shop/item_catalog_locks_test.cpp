// Which items the shop may offer: every lock kind on a table of cases, the popularity unlock that
// comes next, and records found by uid in any case.
#include "catalog_fixture.h"

namespace shop_test {
namespace {

using ItemCatalog = CatalogFixture;

struct SLockCase {
  const char* uid;
  int32_t popularity;
  uint32_t questFlags;
  int64_t now;
  bool available;
};

TEST_F(ItemCatalog, EachLockKindDecidesAvailability) {
  const int64_t june = LocalNoon(2026, 6, 1), dec20 = LocalNoon(2026, 12, 20), jan10 = LocalNoon(2027, 1, 10);
  const SLockCase cases[] = {
      // Free items wait while the tutorial runs.
      {"decorations_palm", 0, 0, june, true},
      {"decorations_palm", 0, CItemCatalog::kTutorialFlag, june, false},
      {"decorations_palm", 0, 0x2, june, true},
      // Popularity thresholds: reached at exactly the threshold.
      {"animals_lion", 2999, 0, june, false},
      {"animals_lion", 3000, 0, june, true},
      {"buildings_stand", 100, CItemCatalog::kTutorialFlag, june, true},
      // A window from 15 December to 15 January repeats every year from December on.
      {"decorations_xmastree", 0, 0, june, false},
      {"decorations_xmastree", 0, 0, dec20, true},
      {"decorations_xmastree", 0, CItemCatalog::kTutorialFlag, dec20, false},
      {"decorations_xmastree", 0, 0, jan10, false},
      // Unlocked by other parts of the game only.
      {"decorations_bench", 99999, 0, june, false},
      {"animals_unicorn", 99999, 0, june, false},
      {"decorations_totem", 99999, 0, june, false},
      {"decorations_gnome", 99999, 0, june, false},
      {"decorations_statue", 99999, 0, june, false},
  };
  for (const SLockCase& c : cases) {
    m_Catalog.Reset();
    m_Park.m_Popularity = c.popularity;
    m_Park.m_QuestFlags = c.questFlags;
    s_Now = c.now;
    EXPECT_EQ(Available(c.uid), c.available)
        << c.uid << " at popularity " << c.popularity << ", flags " << c.questFlags << ", time " << c.now;
  }
}

TEST_F(ItemCatalog, YearlyWindowAcrossTheYearEnd) {
  const int64_t start = LocalNoon(2025, 12, 15), stop = LocalNoon(2026, 1, 15);
  EXPECT_TRUE(CItemCatalog::IsInYearlyWindow(start, stop, LocalNoon(2025, 12, 15)));
  EXPECT_TRUE(CItemCatalog::IsInYearlyWindow(start, stop, LocalNoon(2031, 12, 31)));
  EXPECT_FALSE(CItemCatalog::IsInYearlyWindow(start, stop, LocalNoon(2026, 1, 14)));
  EXPECT_FALSE(CItemCatalog::IsInYearlyWindow(start, stop, LocalNoon(2030, 12, 14)));
  // A window inside one year opens in every later year.
  const int64_t mayStart = LocalNoon(2020, 5, 1), mayStop = LocalNoon(2020, 5, 31);
  EXPECT_TRUE(CItemCatalog::IsInYearlyWindow(mayStart, mayStop, LocalNoon(2027, 5, 20)));
  EXPECT_FALSE(CItemCatalog::IsInYearlyWindow(mayStart, mayStop, LocalNoon(2027, 6, 1)));
}

TEST_F(ItemCatalog, UnlocksFollowThePark) {
  m_Park.m_QuestFlags = CItemCatalog::kTutorialFlag;
  EXPECT_FALSE(Available("decorations_palm"));
  EXPECT_FALSE(Available("animals_lion"));
  m_Park.m_QuestFlags = 0;
  m_Park.m_Popularity = 3000;
  m_Catalog.UpdateAvailability();
  EXPECT_TRUE(Available("decorations_palm"));
  EXPECT_TRUE(Available("animals_lion"));
  // A threshold once reached stays reached; the tutorial flag comes back for free items only.
  m_Park.m_Popularity = 10;
  m_Park.m_QuestFlags = CItemCatalog::kTutorialFlag;
  m_Catalog.UpdateAvailability();
  EXPECT_TRUE(Available("animals_lion"));
  EXPECT_FALSE(Available("decorations_palm"));
  EXPECT_TRUE(m_Catalog.IsItemLocked(*Logic("decorations_palm")));
  EXPECT_FALSE(m_Catalog.IsItemLocked(*Logic("animals_lion")));
}

TEST_F(ItemCatalog, NextPopularityUnlockIsTheLowestThresholdAbove) {
  m_Catalog.NewGame();
  m_Park.m_Popularity = 100;
  CItemCatalog::SItemData* next = m_Catalog.GetNextPopularityItem(ITEM_ANIMAL, 0);
  ASSERT_NE(next, nullptr);
  EXPECT_STREQ(next->m_Logic->GetUID(), "animals_lion");
  next = m_Catalog.GetNextPopularityItem(ITEM_ANIMAL, 3000);
  ASSERT_NE(next, nullptr);
  EXPECT_STREQ(next->m_Logic->GetUID(), "animals_ibex");
  next = m_Catalog.GetNextPopularityItem(ITEM_ANIMAL, 4000);
  ASSERT_NE(next, nullptr);
  EXPECT_STREQ(next->m_Logic->GetUID(), "animals_wolf");
  EXPECT_EQ(m_Catalog.GetNextPopularityItem(ITEM_ANIMAL, 5000), nullptr);
  // An unlocked one is no longer next; another type has its own.
  m_Park.m_Popularity = 3500;
  m_Catalog.UpdateAvailability();
  EXPECT_STREQ(m_Catalog.GetNextPopularityItem(ITEM_ANIMAL, 1)->m_Logic->GetUID(), "animals_ibex");
  EXPECT_EQ(m_Catalog.GetNextPopularityItem(ITEM_DECORATION, 1), nullptr);
}

TEST_F(ItemCatalog, RecordsByUidCatalogueIdAndNewGame) {
  CItemCatalog::SItemData* lion = m_Catalog.GetItemLock("animals_lion");
  ASSERT_NE(lion, nullptr);
  EXPECT_EQ(m_Catalog.GetItemLock("ANIMALS_Lion"), lion);
  EXPECT_EQ(lion->m_Type, ITEM_ANIMAL);
  EXPECT_EQ(m_Catalog.GetItemLock(Logic("animals_lion")->GetFolderKey()), lion);
  for (const char* unknown : {"lion", "beasts_lion", "animals_dodo", ""})
    EXPECT_EQ(m_Catalog.GetItemLock(unknown), nullptr) << unknown;
  EXPECT_EQ(m_Catalog.GetItemLock(uint32_t(12345)), nullptr);
  EXPECT_EQ(m_Catalog.Store("animals_dodo", nullptr), nullptr);
  EXPECT_EQ(m_Catalog.GetInventorySize(), 0u);

  // A new game offers the plain pen and knows every decoration and animal at once.
  m_Park.m_QuestFlags = CItemCatalog::kTutorialFlag;
  m_Catalog.NewGame();
  EXPECT_TRUE(m_Catalog.GetItemLock(Logic("pens_plain")->GetFolderKey())->IsAvailable());
  EXPECT_NE(m_Catalog.GetItemLock(Logic("decorations_totem")->GetFolderKey()), nullptr);
  EXPECT_NE(m_Catalog.GetItemLock(Logic("animals_wolf")->GetFolderKey()), nullptr);
  EXPECT_EQ(m_Catalog.GetItemLock(Logic("buildings_stand")->GetFolderKey()), nullptr);
}

TEST_F(ItemCatalog, StoringAndDumpingCountsTheInventory) {
  CLogicRsc& goat = *Logic("animals_goat");
  m_Catalog.Store("animals_goat", nullptr);
  m_Catalog.Store("ANIMALS_GOAT", nullptr);
  m_Catalog.Store("decorations_palm", nullptr);
  ASSERT_EQ(m_Catalog.GetInventory().size(), 2u);
  EXPECT_EQ(m_Catalog.GetInventory().front()->m_Logic, &goat);
  EXPECT_EQ(m_Catalog.GetInventorySize(), 3u);
  m_Catalog.DumpItem(goat);
  EXPECT_EQ(m_Catalog.GetInventory().size(), 2u);
  m_Catalog.DumpItem(goat);
  m_Catalog.DumpItem(goat);
  EXPECT_EQ(m_Catalog.GetInventory().size(), 1u);
  EXPECT_EQ(m_Catalog.GetItemLock("animals_goat")->m_Count, 0u);
  EXPECT_EQ(m_Catalog.GetInventorySize(), 1u);
}

}  // namespace
}  // namespace shop_test
