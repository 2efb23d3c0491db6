// The catalogue and the shop's host on the real park map: what the player sells back waits in the
// inventory with its state, placing it from there takes it out when confirmed and costs nothing,
// and a second tap while a placement runs starts no second one.
#include "base/save.h"
#include "map/zoo_map_fixture.h"
#include "objects/gp_decoration.h"
#include "shop/item_catalog.h"
#include "shop/zoo_catalog_park.h"
#include "shop/zoo_shop_host.h"

namespace {

class ParkInventory : public zoo_test::ZooMapFixture {
 protected:
  void SetUp() override {
    ZooMapFixture::SetUp();
    if (HasFatalFailure()) return;
    m_Catalog.SetPark(&m_CatalogPark);
    m_Map.SetCatalog(&m_Catalog);
  }
  void TearDown() override {
    m_Map.Shut();
    m_Catalog.Reset();
    ZooMapFixture::TearDown();
  }

  CZooCatalogPark m_CatalogPark{m_Map};
  CZooShopHost m_Host{m_Map};
  CItemCatalog m_Catalog;
};

TEST_F(ParkInventory, StoredObjectsComeBackFreeAndLeaveTheInventory) {
  ASSERT_TRUE(m_Host.ShopItemInput(*Item("decorations/palm"), CZooMap::INPUT_STRONG));
  // A second tap while the placement runs starts none.
  EXPECT_FALSE(m_Host.ShopItemInput(*Item("decorations/palm"), CZooMap::INPUT_STRONG));
  m_Player.SetAP(10);
  TapTile(6, 6);
  m_Map.EndEdit();
  // A placed decoration offers the next one beside it: declined.
  m_Map.CancelEdit();
  ASSERT_EQ(m_Map.GetMode(), CZooMap::MODE_NORMAL);
  CGpObject* palm = nullptr;
  for (CGpObject* object : m_Map.GetObjects())
    if (object->GetType() == CGpObject::GP_DECORATION) palm = object;
  ASSERT_NE(palm, nullptr);
  const uint64_t id = palm->GetInstanceId();

  // Bought with AP, the palm goes back to the inventory instead of being sold.
  m_Map.SellObject(palm);
  const CItemCatalog::SItemData* record = m_Catalog.GetItemLock("decorations_palm");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->m_Count, 1u);
  ASSERT_EQ(record->m_Stored.size(), 1u);
  EXPECT_EQ(m_Catalog.GetInventorySize(), 1u);

  const int32_t cash = m_Player.GetCash();
  ASSERT_TRUE(m_Host.InventoryItemInput(*Item("decorations/palm"), CItemCatalog::GetOldestStored(*record)));
  TapTile(8, 8);
  ASSERT_NE(m_Map.GetEditObject(), nullptr);
  EXPECT_EQ(m_Map.GetEditObject()->GetInstanceId(), id);
  m_Map.EndEdit();
  EXPECT_EQ(m_Player.GetCash(), cash);
  EXPECT_EQ(m_Catalog.GetInventorySize(), 0u);
  EXPECT_TRUE(m_Catalog.GetInventory().empty());
}

// The park is unloaded under the inventory (a race, the title screen) while the game saves: what
// the inventory keeps must not reach into the grid it was taken from.
TEST_F(ParkInventory, StoredObjectsOutliveTheParkTheyCameFrom) {
  m_Player.SetCash(1000);
  m_Player.SetAP(100);
  m_Map.ShopItemInput(Item("pens/plain"), CZooMap::INPUT_STRONG, nullptr);
  TapTile(12, 12);
  m_Map.EndEdit();
  ASSERT_TRUE(m_Host.ShopItemInput(*Item("decorations/palm"), CZooMap::INPUT_STRONG));
  TapTile(20, 20);
  m_Map.EndEdit();
  m_Map.CancelEdit();
  std::vector<CGpObject*> placed;
  for (CGpObject* object : m_Map.GetObjects())
    if (object->GetType() == CGpObject::GP_ENCLOSURE || object->GetType() == CGpObject::GP_DECORATION)
      placed.push_back(object);
  ASSERT_EQ(placed.size(), 2u);
  for (CGpObject* object : placed) {
    ASSERT_NE(object->GetAcquisition(), uint32_t(CGpObject::ACQUIRED_CASH));
    m_Map.SellObject(object);
    EXPECT_TRUE(object->GetTiles().empty()) << object->GetLogicName() << " still holds the park's tiles";
  }
  EXPECT_EQ(TypeAt(10, 10), CGrid::TILE_FREE) << "storing the pen must free its ground";

  m_Map.Shut();
  Quorvane::CSave save(false, 3);
  m_Catalog.Serialize(save);
  CItemCatalog reloaded;
  reloaded.SetPark(&m_CatalogPark);
  reloaded.Deserialize(save);
  for (const char* uid : {"pens_plain", "decorations_palm"}) {
    const CItemCatalog::SItemData* record = reloaded.GetItemLock(uid);
    ASSERT_NE(record, nullptr) << uid;
    EXPECT_EQ(record->m_Stored.size(), 1u) << uid;
  }
}

}  // namespace
