/*
 * Gives the catalogue tests a small but complete shop data set. One item table is the source:
 * SetUp writes a logic, a drawable and a shop item file from each row, and the catalogue text
 * lists the same folders, so a new row reaches both. Resource types are registered and files
 * written before the resource manager preloads them. The catalogue then gets its park and clock
 * from the fixture, so a test steers the locks through the park's fields and the shared time.
 * TearDown resets the catalogue before the framework is shut down.
 */
#pragma once
// A small data set of items with every kind of lock on the fake engine, a park whose popularity and
// quest flags the test sets, and a park map that makes the objects the inventory keeps.
#include <gtest/gtest.h>

#include <string>

#include "base/system.h"
#include "graphics/system_services.h"
#include "map/zoo_map.h"
#include "objects/gp_animal.h"
#include "objects/map_object_resources.h"
#include "resources/rsc_manager.h"
#include "shell/player.h"
#include "shop/item_catalog.h"
#include "shop/item_catalog_hooks.h"
#include "shop/shop_item_rsc.h"
#include "sim/logic_resources.h"
#include "sim/logic_rsc.h"
#include "support/fake_platform.h"
#include "support/framework_guard.h"
#include "ui/screen.h"
#include "ui/ui_resources.h"

namespace shop_test {

// One row becomes a folder of three files. The folder needs exactly one slash, because CatalogText
// splits it there: "animals/lion" gives the group "animals" and the name "lion".
struct SItem {
  const char* folder;  // "animals/lion"
  // The uid inside is the folder with its slash turned into an underscore, and the tests look
  // items up by that uid.
  const char* logic;   // the logic file's text
  const char* itemType;
};

// Rows of one group must stay together, since CatalogText opens a group whenever the prefix
// changes and a split group would write its key twice. The numbers are expected values in tests:
// the animal thresholds 3000, 4000 and 5000 give the order lion, ibex, wolf that the next-unlock
// test walks.
inline const SItem kItems[] = {
    {"pens/plain", "CPenLogicRsc { uid pens_plain priceweak 4 popularity 2 pricedaily 1 type plain }", "pen"},
    {"pens/polar", "CPenLogicRsc { uid pens_polar priceweak 8 type polar lock pop lock_start 200 }", "pen"},
    {"animals/goat", "CAnimalLogicRsc { uid animals_goat priceweak 300 size 1 pen plain }", "animal"},
    {"animals/lion",
     "CAnimalLogicRsc { uid animals_lion priceweak 2500 pen savanna lock pop lock_start 3000 }", "animal"},
    {"animals/ibex",
     "CAnimalLogicRsc { uid animals_ibex priceweak 1800 pen mountain lock pop lock_start 4000 }", "animal"},
    {"animals/wolf", "CAnimalLogicRsc { uid animals_wolf priceweak 1900 pen polar lock pop lock_start 5000 }",
     "animal"},
    {"animals/unicorn", "CAnimalLogicRsc { uid animals_unicorn pricestrong 5 pen plain lock daily }",
     "animal"},
    {"decorations/palm", "CLogicRsc { uid decorations_palm priceweak 600 }", "decoration"},
    {"decorations/bench", "CLogicRsc { uid decorations_bench priceweak 300 lock quest }", "decoration"},
    {"decorations/xmastree",
     "CLogicRsc { uid decorations_xmastree priceweak 100 lock date lock_start 15/12/2025 lock_stop "
     "15/01/2026 }",
     "decoration"},
    {"decorations/totem", "CLogicRsc { uid decorations_totem priceweak 100 lock friend }", "decoration"},
    {"decorations/gnome", "CLogicRsc { uid decorations_gnome priceweak 100 lock cross }", "decoration"},
    {"decorations/statue", "CLogicRsc { uid decorations_statue priceweak 100 lock limited }", "decoration"},
    {"buildings/stand", "CBuildingLogicRsc { uid buildings_stand priceweak 120 lock pop lock_start 100 }",
     "building"},
    {"employees/guardian", "CEmployeeLogicRsc { uid employees_guardian priceweak 100 gptype guardian }",
     "employee"},
};

// The catalogue file of kItems: logic, drawable and shop item in each folder.
inline std::string CatalogText() {
  std::string text = "{";
  std::string group;
  for (const SItem& item : kItems) {
    const std::string folder = item.folder;
    const std::string top = folder.substr(0, folder.find('/')), name = folder.substr(folder.find('/') + 1);
    // A new prefix closes the group before it and opens its own; the first row has nothing to
    // close. Going from pens/polar to animals/goat closes "pens" and opens "animals".
    if (top != group) {
      if (!group.empty()) text += "},";
      text += "\"" + top + "\": {";
      group = top;
    } else {
      text += ",";
    }
    text += "\"" + name +
            "\": { \"files\": [ {\"file\": \"logic\", \"type\": \"itx\"}, {\"file\": \"drawable\", \"type\": "
            "\"itx\"}, {\"file\": \"shopitem\", \"type\": \"shi\"} ] }";
  }
  // The tile scene of the shop and the inventory.
  text +=
      "}, \"ui\": { \"shop\": { \"files\": [ {\"file\": \"itemshop_export_scene\", \"type\": \"itx\"}, "
      "{\"file\": \"itemshop_export_layout\", \"type\": \"itx\"} ] } ";
  // The text added above already closed the last item group and the shop object, so these two
  // braces close "ui" and the root.
  return text + "}}";
}

// A small tile scene with every node the tiles fill, on a 100 x 100 layout.
inline const char* kTileScene = R"(CUIObject_Rsc { name "itemshop"
  CUIObject_Rsc { name "dummy_itemname" } CUIObject_Rsc { name "dummy_shopicon" }
  CUISprite_Rsc { name "fg_itemlocked" } CUISprite_Rsc { name "item_animal" } CUISprite_Rsc { name "item_fence" }
  CUISprite_Rsc { name "item_others" } CUIObject_Rsc { name "dummy_fencetype" } CUISprite_Rsc { name "ico_pricemoney" }
  CUISprite_Rsc { name "ico_pricecash" } CUIObject_Rsc { name "dummy_itemcost" } CUIObject_Rsc { name "dummy_foodcost" }
  CUIObject_Rsc { name "dummy_maintenance" } CUIObject_Rsc { name "dummy_anipop" } CUIObject_Rsc { name "dummy_fencepop" }
  CUIObject_Rsc { name "dummy_pop" } CUIObject_Rsc { name "dummy_itemtext" } CUISprite_Rsc { name "sppromobg" }
  CUIObject_Rsc { name "dummy_promo" }
  CUIObject_Rsc { name "nb_items" CUISprite_Rsc { name "nb_items_x" } CUIObject_Rsc { name "dummy_nb_items" }
    CUISprite_Rsc { name "nb_items_0" } CUISprite_Rsc { name "nb_items_empty" } } })";

// Gives each child node of the tile scene the same 80 x 80 box at 10, 10. A node added to the
// scene needs its name in one of the two lists to get a box.
inline std::string TileLayout() {
  std::string text = "CUILayout_Rsc { name tiles width 100 height 100 ";
  for (const char* node :
       {"dummy_itemname", "dummy_shopicon", "fg_itemlocked", "item_animal", "item_fence", "item_others",
        "dummy_fencetype", "ico_pricemoney", "ico_pricecash", "dummy_itemcost", "dummy_foodcost",
        "dummy_maintenance", "dummy_anipop", "dummy_fencepop", "dummy_pop", "dummy_itemtext", "sppromobg",
        "dummy_promo", "nb_items"})
    text += std::string("CUILayoutParam_Rsc { name ") + node + " position {10, 10} size {80, 80} } ";
  // These four are children of nb_items in the scene, so their entries name it as parent.
  for (const char* node : {"nb_items_x", "dummy_nb_items", "nb_items_0", "nb_items_empty"})
    text += std::string("CUILayoutParam_Rsc { name ") + node +
            " parent nb_items position {10, 10} size {80, 80} } ";
  return text + "}";
}

// The park the locks follow; stored objects are made for the map.
class CFakeCatalogPark : public ICatalogPark {
 public:
  // Keeps a reference, so the map must outlive the park.
  explicit CFakeCatalogPark(CZooMap& map) : m_Map(map) {}
  int32_t GetPopularity() const override { return m_Popularity; }
  uint32_t GetQuestFlags() const override { return m_QuestFlags; }
  // Animals are built here directly on the map; other types are left to the map's own method.
  CGpObject* CreateStoredObject(uint32_t gpType) override {
    if (gpType == CGpObject::GP_ANIMAL) return new CGpAnimal(&m_Map);
    return m_Map.CreateStoredObject(gpType);
  }
  float GetCurrentDate() const override { return m_Date; }

  // Tests set these fields directly. Where records already exist, they call UpdateAvailability
  // afterwards to have the locks judged again.
  int32_t m_Popularity = 0;
  uint32_t m_QuestFlags = 0;
  float m_Date = 0;

 private:
  CZooMap& m_Map;
};

// The local time of that day's noon.
inline int64_t LocalNoon(int year, int month, int day) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so 1 June 2026 is held as year 126 and month
  // 5.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = 12;
  // A negative value makes mktime work out whether summer time holds on that day; a fixed 0 would
  // shift June by an hour in zones that have it.
  local.tm_isdst = -1;
  return int64_t(std::mktime(&local));
}

class CatalogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Fake.App().SetWindowSize({800, 480});
    CScreen::DetectScreenType(800, 480);
    ASSERT_EQ(Quorvane::InitializeSystem(), 0);
    RegisterMapObjectResources();
    RegisterLogicResources();
    RegisterShopResources();
    Quorvane::RegisterUIResources();
    for (const SItem& item : kItems) {
      // The prefix matches the 480 and "notc" given to Initialize below.
      const std::string folder = std::string("notc/480/") + item.folder;
      m_Fake.WritePackageFile(folder + "/logic.itx", item.logic);
      m_Fake.WritePackageFile(folder + "/drawable.itx", "CDecoration { }");
      m_Fake.WritePackageFile(folder + "/shopitem.shi", std::string("CShopItemRsc { name si_") + item.folder +
                                                            " itemType " + item.itemType + " }");
    }
    m_Fake.WritePackageFile("notc/480/ui/shop/itemshop_export_scene.itx", kTileScene);
    m_Fake.WritePackageFile("notc/480/ui/shop/itemshop_export_layout.itx", TileLayout());
    m_Fake.WritePackageFile("catalog.dat", CatalogText());
    g_RscManager.Initialize(480, "notc");
    g_RscManager.Preload(nullptr, true);
    m_Map.SetPlayer(&m_Player);
    m_Catalog.SetPark(&m_Park);
    // The static outlives each test, so it is set back here to a day outside the tree's December
    // window.
    s_Now = LocalNoon(2026, 6, 1);
    // The lambda captures nothing and reads the static at each call, so a test moves time just by
    // assigning s_Now.
    m_Catalog.SetClock([] { return s_Now; });
  }

  void TearDown() override {
    m_Catalog.Reset();
    testing_support::ShutFramework();
  }

  // Gives null when the resource found is not a CLogicRsc. Callers dereference the result
  // unchecked, so pass uids from kItems.
  static CLogicRsc* Logic(const char* uid) { return dynamic_cast<CLogicRsc*>(g_RscManager.GetLogicRsc(uid)); }
  bool Available(const char* uid) {
    CItemCatalog::SItemData* record = m_Catalog.GetItemLock(uid);
    // EXPECT records the failure and carries on, so the return below still has to guard against
    // null.
    EXPECT_NE(record, nullptr) << uid;
    return record && record->IsAvailable();
  }

  static inline int64_t s_Now = 0;
  testing_support::FakePlatform m_Fake;
  CPlayer m_Player;
  CZooMap m_Map;
  // Must stay below m_Map, since members are built in declaration order and the park binds to the
  // map. The catalogue, declared last, is destroyed first, while its park still exists.
  CFakeCatalogPark m_Park{m_Map};
  CItemCatalog m_Catalog;
};

}  // namespace shop_test
