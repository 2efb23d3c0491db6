#pragma once
// A new 42 x 42 park on the fake engine with a small data set (two pen kinds, a stand, a palm, the
// road), the player's profile paying, and taps on tiles delivered as the game's frames run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/system.h"
#include "map/zoo_map.h"
#include "map/zoo_map_economy.h"
#include "objects/map_object_resources.h"
#include "resources/rsc_manager.h"
#include "ui/screen.h"
#include "shell/player.h"
#include "shop/shop_item_rsc.h"
#include "sim/logic_resources.h"
#include "map_frames.h"
#include "support/fake_platform.h"
#include "ui/ui_handler.h"

namespace zoo_test {

constexpr const char* kCatalog = R"({
  "pens": {
    "plain": { "files": [ {"file": "logic", "type": "fce"}, {"file": "drawable", "type": "itx"},
                          {"file": "shopitem", "type": "shi"} ] },
    "savanna": { "files": [ {"file": "logic", "type": "fce"}, {"file": "drawable", "type": "itx"},
                            {"file": "shopitem", "type": "shi"} ] } },
  "buildings": {
    "stand": { "files": [ {"file": "logic", "type": "bld"}, {"file": "drawable", "type": "itx"},
                          {"file": "shopitem", "type": "shi"} ] } },
  "decorations": {
    "palm": { "files": [ {"file": "logic", "type": "dec"}, {"file": "drawable", "type": "itx"},
                         {"file": "shopitem", "type": "shi"} ] } },
  "roads": {
    "road": { "files": [ {"file": "logic", "type": "bld"}, {"file": "drawable", "type": "itx"},
                         {"file": "shopitem", "type": "shi"} ] } }
})";

// Records what the inventory is handed; it owns the stored objects.
class CFakeCatalog : public IZooCatalog {
 public:
  ~CFakeCatalog() override {
    for (CGpObject* object : m_Stored) delete object;
  }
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

class ZooMapFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    map_test::StartMapScreen(m_Fake);
    if (HasFatalFailure()) return;
    RegisterMapObjectResources();
    RegisterLogicResources();
    RegisterShopResources();
    Write("pens/plain", "fce", "CPenLogicRsc { uid pens_plain priceweak 10 popularity 1 type plain }",
          "CFence { }", "pen");
    Write("pens/savanna", "fce", "CPenLogicRsc { uid pens_savanna priceweak 12 type savanna }", "CFence { }",
          "pen");
    Write("buildings/stand", "bld", "CBuildingLogicRsc { uid buildings_stand priceweak 120 popularity 5 }",
          "CBuilding { gridWidth 2 gridHeight 2 }", "building");
    Write("decorations/palm", "dec",
          "CLogicRsc { uid decorations_palm priceweak 10 pricestrong 3 popularity 2 }", "CDecoration { }",
          "decoration");
    Write("roads/road", "bld", "CBuildingLogicRsc { uid roads_road priceweak 2 type road }", "CRoad { }",
          "building", "si_Road");
    m_Fake.WritePackageFile("catalog.dat", kCatalog);
    g_RscManager.Initialize(480, "notc");
    g_RscManager.Preload(nullptr, true);
    m_Player.SetCash(1000);
    m_Player.SetAP(0);
    m_Map.SetSimulator(&m_Economy);
    m_Map.SetCatalog(&m_Catalog);
    m_Map.Initialize();
  }

  void TearDown() override {
    m_Map.Shut();
    g_RscManager.Shut();
    Quorvane::CUIHandler::Destroy();
    Quorvane::g_System.SetRenderer(nullptr);
    Quorvane::g_System.Shut();
    CScreen::Reset();
  }

  void Write(const std::string& folder, const char* type, const std::string& logic,
             const std::string& drawable, const char* itemType, const char* name = nullptr) {
    m_Fake.WritePackageFile("notc/480/" + folder + "/logic." + type, logic);
    m_Fake.WritePackageFile("notc/480/" + folder + "/drawable.itx", drawable);
    m_Fake.WritePackageFile("notc/480/" + folder + "/shopitem.shi", std::string("CShopItemRsc { name ") +
                                                                        (name ? name : folder.c_str()) +
                                                                        " itemType " + itemType + " }");
  }

  static CShopItemRsc* Item(const char* folder) {
    auto* item = dynamic_cast<CShopItemRsc*>(g_RscManager.GetRsc(folder, "shopitem", "CShopItemRsc"));
    EXPECT_NE(item, nullptr) << folder;
    return item;
  }

  void Frame() { map_test::RunMapFrame(m_Fake, m_Map); }

  // The screen centre of the tile's diamond.
  CIsoMap::Vec2f ScreenOf(int x, int y) {
    const CGridElement* tile = m_Map.GetGrid().GetElementAt(x, y);
    const CIsoMap::Vec2f corner = m_Map.ToScreen(m_Map.MapToScreen(*tile));
    const CIsoMap::Vec2f size = m_Map.GetTileSize();
    return {corner.x + size.x * m_Map.GetZoom() / 2, corner.y + size.y * m_Map.GetZoom() * 0.6f};
  }

  // A tap on the tile; the camera first brings it to the screen.
  void TapTile(int x, int y) {
    m_Map.SetCameraPosition(*m_Map.GetGrid().GetElementAt(x, y));
    m_Map.ComputeZoomOffset();
    const CIsoMap::Vec2f at = ScreenOf(x, y);
    ASSERT_EQ(m_Map.ScreenToMap(at), m_Map.GetGrid().GetElementAt(x, y));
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

  int Count(CGpObject::GpType type) const {
    int count = 0;
    for (const CGpObject* object : m_Map.GetObjects()) count += object->GetType() == type;
    return count;
  }

  testing_support::FakePlatform m_Fake;
  CPlayer m_Player;
  CZooPlayerEconomy m_Economy{&m_Player};
  CFakeCatalog m_Catalog;
  CZooMap m_Map;
};

}  // namespace zoo_test
