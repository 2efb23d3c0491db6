/*
 * Builds a park that tests drive as a player would. Resource text goes into a fake package, the
 * resource manager loads it, and a map is wired to a player, an economy and recorders for the
 * inventory, statistics and HUD. A test starts a placement with Item and ShopItemInput, taps
 * tiles, and reads the outcome from the map or the recorders. A tap becomes screen coordinates, is
 * queued on the platform and is consumed by running frames. Set-up order matters: files first,
 * then the resource manager, then the map; tear-down shuts the map before the framework.
 */
#pragma once
// A new 42 x 42 park on the fake engine with a small data set (two pen kinds, the entrance, a stand,
// a palm, the road with its pictures), the player's profile paying, a HUD and statistics that record what
// they are told, and taps on tiles delivered as the game's frames run.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/system.h"
#include "map/zoo_map.h"
#include "map_frames.h"
#include "objects/map_object_resources.h"
#include "resources/rsc_manager.h"
#include "shell/player.h"
#include "shop/shop_item_rsc.h"
#include "sim/logic_resources.h"
#include "support/fake_platform.h"
#include "support/framework_guard.h"
#include "ui/screen.h"
#include "ui/ui_handler.h"
#include "zoo_map_economy.h"

namespace zoo_test {

// Each entry's file and type must match a name that SetUp writes, so "logic" with "fce" stands for
// logic.fce in that folder. The entrance has no shopitem entry and therefore can't be requested
// through Item.
constexpr const char* kCatalog = R"({
  "grounds": { "grass": { "files": [ {"file": "drawable", "type": "grd"}, {"file": "texture", "type": "png"} ] } },
  "pens": {
    "plain": { "files": [ {"file": "logic", "type": "fce"}, {"file": "drawable", "type": "itx"},
                          {"file": "shopitem", "type": "shi"} ] },
    "savanna": { "files": [ {"file": "logic", "type": "fce"}, {"file": "drawable", "type": "itx"},
                            {"file": "shopitem", "type": "shi"} ] } },
  "buildings": {
    "entrance": { "files": [ {"file": "logic", "type": "bld"}, {"file": "drawable", "type": "itx"} ] },
    "stand": { "files": [ {"file": "logic", "type": "bld"}, {"file": "drawable", "type": "itx"},
                          {"file": "shopitem", "type": "shi"} ] } },
  "decorations": {
    "palm": { "files": [ {"file": "logic", "type": "dec"}, {"file": "drawable", "type": "itx"},
                         {"file": "shopitem", "type": "shi"} ] } },
  "sounds": { "files": [ {"file": "sfx_build", "type": "wav"}, {"file": "notes", "type": "txt"} ] },
  "animals": {
    "goat": { "files": [ {"file": "logic", "type": "anl"}, {"file": "drawable", "type": "itx"},
                         {"file": "shopitem", "type": "shi"} ] } },
  "employees": {
    "guardian": { "files": [ {"file": "logic", "type": "itx"}, {"file": "drawable", "type": "itx"},
                             {"file": "shopitem", "type": "shi"} ] },
    "gardener": { "files": [ {"file": "logic", "type": "itx"}, {"file": "drawable", "type": "itx"},
                             {"file": "shopitem", "type": "shi"} ] },
    "guide": { "files": [ {"file": "logic", "type": "itx"}, {"file": "drawable", "type": "itx"},
                          {"file": "shopitem", "type": "shi"} ] } },
  "roads": {
    "road": { "files": [ {"file": "logic", "type": "bld"}, {"file": "drawable", "type": "itx"},
                         {"file": "shopitem", "type": "shi"}, {"file": "ns", "type": "png"},
                         {"file": "we", "type": "png"}, {"file": "cross", "type": "png"} ] } }
})";

// Records what the inventory is handed; it owns the stored objects.
class CFakeCatalog : public IZooCatalog {
 public:
  // Frees what StoreItem took over. The fixture declares its catalog before the map, so this runs
  // after the map's destructor.
  ~CFakeCatalog() override {
    for (CGpObject* object : m_Stored) delete object;
  }
  // Takes ownership of a non-null object and reports success. The uid is recorded even when no
  // object comes with it, and a null uid is kept as an empty string because std::string can't be
  // built from null.
  bool StoreItem(const char* uid, CGpObject* object) override {
    m_Uids.push_back(uid ? uid : "");
    if (object) m_Stored.push_back(object);
    return true;
  }
  void DumpItem(CLogicRsc& /*logic*/) override { ++m_Dumped; }
  void MarkCollected(CLogicRsc& /*logic*/) override {}

  std::vector<std::string> m_Uids;
  std::vector<CGpObject*> m_Stored;
  int m_Dumped = 0;
};

// The counters by category.
class CFakeStats : public IZooStats {
 public:
  // A category seen for the first time starts at 0, so amounts 5 and then 3 leave 8.
  void Add(int category, int64_t amount) override { m_Counters[category] += amount; }
  std::map<int, int64_t> m_Counters;
};

// Logs the bonuses and the object menu's showing and hiding, as "bonus3:100 menu hide ".
class CFakeHud : public IZooHud {
 public:
  void OpenEditMode(bool) override {}
  void PlaySFX(const char*) override {}
  void Blink(EBlink) override {}
  void ShowObjectMenu(uint32_t flags, int32_t value) override {
    // The top bit is masked out of the logged number: flags 0x80000005 with value 30 give
    // "menu5:30 ".
    m_Log += "menu" + std::to_string(flags & ~0x80000000u) + ":" + std::to_string(value) + " ";
    m_MenuVisible = true;
  }
  void HideObjectMenu() override {
    // Hiding a menu that is already hidden logs nothing, so repeated calls leave a single "hide "
    // in the log.
    if (m_MenuVisible) m_Log += "hide ";
    m_MenuVisible = false;
  }
  bool IsObjectMenuVisible() const override { return m_MenuVisible; }
  bool IsObjectMenuBusy() const override { return false; }
  void PlaceObjectMenu(const SScreenRect& rect) override { m_ObjectMenuRect = rect; }
  bool IsInfoPanelVisible() const override { return false; }
  void ShowPlacementMenu(bool) override {}
  void HidePlacementMenu() override {}
  void SetPlacementPrice(int32_t, bool) override {}
  // Null means no refusal and is stored as an empty string, which lets tests compare m_Refusal
  // directly.
  void SetPlacementRefusal(const char* textKey) override { m_Refusal = textKey ? textKey : ""; }
  void ShowNotice(const char* textKey) override { m_Log += std::string("notice:") + textKey + " "; }
  void PlacePlacementMenu(const SScreenRect& rect) override { m_PlacementRect = rect; }
  void ShowInfoPanel(const SZooInfo& info) override {
    m_Info = info;
    m_Log += "info:" + info.m_Title + " ";
  }
  void OpenShop(int) override {}
  bool AreSoundsOn() const override { return true; }
  void ShowBonus(EBonus type, int32_t amount) override {
    m_Log += "bonus" + std::to_string(type) + ":" + std::to_string(amount) + " ";
  }

  std::string m_Log;
  bool m_MenuVisible = false;
  SScreenRect m_PlacementRect;
  SScreenRect m_ObjectMenuRect;
  SZooInfo m_Info;
  std::string m_Refusal;  // the placement menu's refusal key, empty for none
};

class ZooMapFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    map_test::StartMapScreen(m_Fake);
    // A fatal assertion inside StartMapScreen returns from that helper alone, so the failure has
    // to be checked here before going on.
    if (HasFatalFailure()) return;
    RegisterMapObjectResources();
    RegisterLogicResources();
    RegisterShopResources();
    // The savanna pen below gives no popularity, and its type differs from this one, which is what
    // lets tests try to join two kinds of pen.
    Write("pens/plain", "fce", "CPenLogicRsc { uid pens_plain priceweak 10 popularity 1 type plain }",
          "CFence { }", "pen");
    Write("pens/savanna", "fce", "CPenLogicRsc { uid pens_savanna priceweak 12 type savanna }", "CFence { }",
          "pen");
    // Written by hand because Write would also add a shop item. The "notc/480/" prefix has to
    // agree with the arguments of Initialize below.
    m_Fake.WritePackageFile("notc/480/buildings/entrance/logic.bld",
                            "CBuildingLogicRsc { uid buildings_entrance type entrance }");
    m_Fake.WritePackageFile("notc/480/buildings/entrance/drawable.itx",
                            "CBuilding { gridWidth 1 gridHeight 4 }");
    Write("buildings/stand", "bld", "CBuildingLogicRsc { uid buildings_stand priceweak 120 popularity 5 }",
          "CBuilding { gridWidth 2 gridHeight 2 }", "building");
    Write("decorations/palm", "dec",
          "CLogicRsc { uid decorations_palm priceweak 10 pricestrong 3 popularity 2 }", "CDecoration { }",
          "decoration");
    // The drawable refers to its pictures as ns, we and cross, the names listed in the catalog.
    // This is the one shop item whose name is given separately instead of being taken from the
    // folder.
    Write("roads/road", "bld", "CBuildingLogicRsc { uid roads_road priceweak 2 popularity 1 type road }",
          "CRoad { north_south ns west_east we center cross }", "building", "si_Road");
    Write("animals/goat", "anl", "CAnimalLogicRsc { uid animals_goat priceweak 50 size 1 pen plain }",
          "CAnimal { }", "animal");
    // The employees' logic files have the type itx, so each folder holds a logic.itx beside its
    // drawable.itx.
    for (const char* kind : {"guardian", "gardener", "guide"})
      Write(std::string("employees/") + kind, "itx",
            std::string("CEmployeeLogicRsc { uid employees_") + kind + " priceweak 100 gptype " + kind +
                " capacity 10 }",
            "CEmployee { }", "employee");
    for (const char* road : {"ns", "we", "cross"})
      m_Fake.AddImage(std::string("notc/480/roads/road/") + road + ".png", 100, 50);
    // Grass that a tap on the ground can hit.
    m_Fake.WritePackageFile("notc/480/grounds/grass/drawable.grd", "CGround { texturecount 9 }");
    // 300 x 150 divides into nine areas of 100 x 50, the size of the road pictures, in agreement
    // with texturecount 9.
    m_Fake.AddImage("notc/480/grounds/grass/texture.png", 300, 150);
    // The catalog and the files it lists must be in the package before Initialize and Preload read
    // them.
    m_Fake.WritePackageFile("catalog.dat", kCatalog);
    g_RscManager.Initialize(480, "notc");
    g_RscManager.Preload(nullptr, true);
    // 1000 in cash pays for eight stands at 120 each (960). With AP at 0 the palm's strong price
    // of 3 is out of reach until a test raises it.
    m_Player.SetCash(1000);
    m_Player.SetAP(0);
    // The map is given all its partners before Initialize, so they are in place from its first use
    // of them.
    m_Map.SetPlayer(&m_Player);
    m_Map.SetSimulator(&m_Economy);
    m_Map.SetCatalog(&m_Catalog);
    m_Map.SetStats(&m_Stats);
    m_Map.SetHud(&m_Hud);
    m_Map.Initialize();
  }

  void TearDown() override {
    // The map is shut while the platform and the framework it runs on still exist.
    m_Map.Shut();
    testing_support::ShutFramework();
  }

  // Writes the three files of a purchasable item. For "decorations/palm" and "dec" they are
  // logic.dec, drawable.itx and shopitem.shi, the last reading "CShopItemRsc { name
  // decorations/palm itemType decoration }". A non-null name replaces the folder in that text.
  void Write(const std::string& folder, const char* type, const std::string& logic,
             const std::string& drawable, const char* itemType, const char* name = nullptr) {
    m_Fake.WritePackageFile("notc/480/" + folder + "/logic." + type, logic);
    m_Fake.WritePackageFile("notc/480/" + folder + "/drawable.itx", drawable);
    m_Fake.WritePackageFile("notc/480/" + folder + "/shopitem.shi", std::string("CShopItemRsc { name ") +
                                                                        (name ? name : folder.c_str()) +
                                                                        " itemType " + itemType + " }");
  }

  // Gives null, after recording a failure that names the folder, when the resource is missing or
  // is of another class. The expectation isn't fatal, so the caller carries on with that null.
  static CShopItemRsc* Item(const char* folder) {
    auto* item = dynamic_cast<CShopItemRsc*>(g_RscManager.GetRsc(folder, "shopitem", "CShopItemRsc"));
    EXPECT_NE(item, nullptr) << folder;
    return item;
  }

  void Frame() { map_test::RunMapFrame(m_Fake, m_Map); }

  // The screen centre of the tile's diamond.
  CIsoMap::Vec2f ScreenOf(int x, int y) {
    // The coordinates must lie inside the grid, since the tile is dereferenced without a check.
    const CGridElement* tile = m_Map.GetGrid().GetElementAt(x, y);
    const CIsoMap::Vec2f corner = m_Map.ToScreen(m_Map.MapToScreen(*tile));
    const CIsoMap::Vec2f size = m_Map.GetTileSize();
    // Offsets from the tile's corner are scaled by the zoom. A 100 x 50 tile at zoom 1 gives a
    // point 50 to the right and 30 down, slightly below half its height.
    return {corner.x + size.x * m_Map.GetZoom() / 2, corner.y + size.y * m_Map.GetZoom() * 0.6f};
  }

  // A tap on the tile; the camera first brings it to the screen.
  void TapTile(int x, int y) {
    // Both calls come before ScreenOf, because a position computed earlier would belong to the
    // previous camera.
    m_Map.SetCameraPosition(*m_Map.GetGrid().GetElementAt(x, y));
    m_Map.ComputeZoomOffset();
    const CIsoMap::Vec2f at = ScreenOf(x, y);
    // Proves that the point maps back to the intended tile before anything is touched, so a wrong
    // projection fails here and not as a puzzling placement later. A failure leaves TapTile but
    // not the calling test.
    ASSERT_EQ(m_Map.ScreenToMap(at), m_Map.GetGrid().GetElementAt(x, y));
    // Press and release are each followed by a frame, so the map sees them in separate updates.
    m_Fake.Touch(platform::TouchPhase::Began, 0, at.x, at.y);
    Frame();
    m_Fake.Touch(platform::TouchPhase::Ended, 0, at.x, at.y);
    Frame();
  }

  CGrid::Type TypeAt(int x, int y) { return m_Map.GetGrid().GetElementAt(x, y)->m_Type; }

  // "x0,y0-x1,y1" of the object's bounding rectangle.
  static std::string Bounds(const CGpObject& object) {
    uint32_t x0, y0, x1, y1;
    object.GetBounds(x0, y0, x1, y1);
    return std::to_string(x0) + "," + std::to_string(y0) + "-" + std::to_string(x1) + "," +
           std::to_string(y1);
  }

  // Adds one for each match, as a true comparison counts as 1. Objects the map created itself,
  // such as the entrance, are included.
  int Count(CGpObject::GpType type) const {
    int count = 0;
    for (const CGpObject* object : m_Map.GetObjects()) count += object->GetType() == type;
    return count;
  }

  testing_support::FakePlatform m_Fake;
  CPlayer m_Player;
  // Holds a pointer to m_Player, which is declared earlier and therefore outlives it.
  CZooPlayerEconomy m_Economy{&m_Player};
  CFakeCatalog m_Catalog;
  CFakeStats m_Stats;
  CFakeHud m_Hud;
  CZooMap m_Map;
};

}  // namespace zoo_test
