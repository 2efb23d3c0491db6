// The inventory page on the fake engine: the empty page, one tile per kept kind with its count in
// catalogue order, the pen-type icons of an animal, and what taps on the centred tile, a side tile
// and an item without a shop description do.
#include "objects/gp_decoration.h"
#include "shop_pages_fixture.h"
#include "ui/carousel.h"

namespace shop_test {
namespace {

class InventoryPage : public PagesFixture {
 protected:
  CUIInventory& Open() {
    m_Inventory = new CUIInventory(&m_Host, &m_Catalog, SShopLook{});
    Show(m_Inventory, *m_Inventory);
    return *m_Inventory;
  }
  CUIInventoryItem* TileAt(int index) {
    return dynamic_cast<CUIInventoryItem*>(m_Inventory->GetCarousel().ItemAt(index));
  }

  CUIInventory* m_Inventory = nullptr;
};

TEST_F(InventoryPage, EmptyShowsOnlyItsTextAndTakesNoTouch) {
  Open();
  EXPECT_TRUE(m_Inventory->IsEmptyTextVisible());
  EXPECT_EQ(m_Inventory->GetCarousel().GetItemCount(), 0);
  EXPECT_FALSE(m_Inventory->GetCarousel().IsTouchEnabled());
  Tap(*m_Inventory->FindChild("btcancel"));
  EXPECT_TRUE(m_Inventory->WantsClose());
  EXPECT_EQ(m_Host.m_Sounds, (std::vector<std::string>{"sfx_cancel"}));
}

TEST_F(InventoryPage, OneTilePerKindWithItsCountInCatalogueOrder) {
  for (int i = 0; i < 3; ++i) m_Catalog.Store("decorations_palm", nullptr);
  m_Catalog.Store("animals_wolf", nullptr);
  Open();
  ASSERT_EQ(m_Inventory->GetCarousel().GetItemCount(), 2);
  EXPECT_FALSE(m_Inventory->IsEmptyTextVisible());
  std::vector<std::string> order;
  for (const auto& [key, record] : m_Catalog.GetRecords())
    if (record->m_Count) order.push_back(record->m_Logic->GetUID());
  ASSERT_EQ(order.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(TileAt(i)->GetRecord()->m_Logic->GetUID(), order[i]);
    EXPECT_EQ(LabelText(*TileAt(i), "lbcount"), order[i] == "decorations_palm" ? "3" : "1");
    EXPECT_FALSE(Visible(*TileAt(i), "fg_itemlocked"));
    EXPECT_FALSE(Visible(*TileAt(i), "nb_items"));
  }

  // The wolf lives in polar pens only: one icon in the middle of the row.
  CUIInventoryItem* wolf = TileAt(order[0] == "animals_wolf" ? 0 : 1);
  EXPECT_TRUE(Visible(*wolf, "l1"));
  EXPECT_FALSE(Visible(*wolf, "l2"));
  EXPECT_TRUE(Visible(*wolf, "item_animal"));
  float x[item_tile::kPenIconSlots];
  ASSERT_EQ(item_tile::PenIconPositions(2, x), 2);
  EXPECT_NEAR(x[0], 0.20606061f, 1e-6f);
  EXPECT_NEAR(x[1], 0.60303032f, 1e-6f);
  EXPECT_EQ(item_tile::PenIconPositions(9, x), 5);
}

TEST_F(InventoryPage, OnlyTheCentredTilePlacesWithItsOldestObject) {
  CGpObject* first = m_Park.CreateStoredObject(CGpObject::GP_DECORATION);
  first->LoadResources("decorations_palm");
  m_Catalog.Store("decorations_palm", first);
  m_Catalog.Store("decorations_bench", nullptr);
  Open();
  Quorvane::CUICarousel& carousel = m_Inventory->GetCarousel();
  ASSERT_EQ(carousel.GetItemCount(), 2);
  carousel.SetCurrentItem(0);
  Settle(5);
  // A tap on the side tile brings it to the centre instead.
  Tap(*TileAt(1));
  Settle(60);
  EXPECT_TRUE(m_Host.m_Placed.empty());
  EXPECT_EQ(carousel.GetCurrentIndex(), 1);
  Tap(*TileAt(1));
  ASSERT_EQ(m_Host.m_Placed.size(), 1u);
  const bool palm = TileAt(1)->GetRecord()->m_Logic == Logic("decorations_palm");
  EXPECT_EQ(m_Host.m_Placed[0], palm ? "si_decorations/palm:stored" : "si_decorations/bench:inventory");
  EXPECT_TRUE(m_Inventory->WantsClose());
  EXPECT_EQ(m_Host.m_Sounds.back(), "sfx_shop_select");
}

TEST_F(InventoryPage, AnItemWithoutShopDescriptionStays) {
  // The palm's shop description is broken in this data set, so it does not load.
  m_Fake.WritePackageFile("notc/480/decorations/palm/shopitem.shi", "");
  g_RscManager.Shut();
  m_Fake.WritePackageFile("catalog.dat", CatalogText());
  g_RscManager.Initialize(480, "notc");
  g_RscManager.Preload(nullptr, true);
  m_Catalog.Reset();
  m_Catalog.Store("decorations_palm", nullptr);
  Open();
  ASSERT_EQ(m_Inventory->GetCarousel().GetItemCount(), 1);
  Settle(5);
  Tap(*TileAt(0));
  EXPECT_TRUE(m_Host.m_Placed.empty());
  EXPECT_FALSE(m_Inventory->WantsClose());
}

}  // namespace
}  // namespace shop_test
