// The object menu's information, care and firing: what each kind of object shows in the
// information panel, an animal fed and healed for its daily price, a worker fired.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/zoo_map_fixture.h"
#include "objects/gp_animal.h"
#include "objects/gp_employee.h"
#include "objects/gp_enclosure.h"
#include "sim/logic_rsc.h"

namespace {

class ZooMapMenuActions : public zoo_test::ZooMapFixture {
 protected:
  // The tap on (12, 12) sets the far corner of the pen, so (10, 10) lies inside it. The result is
  // null when no pen was placed, which callers assert before using it.
  CGpObject* PlacePen() {
    m_Map.ShopItemInput(Item("pens/plain"), CZooMap::INPUT_CASH, nullptr);
    TapTile(12, 12);
    m_Map.EndEdit();
    return m_Map.GetGpFromElem(m_Map.GetGrid().GetElementAt(10, 10), CGpObject::GP_ENCLOSURE);
  }
  // Turns each row into a short text, so that a whole panel compares as one list. An icon path
  // ending in "/ico_cost" on a plain row gives "ico_cost number". A name without a slash is kept
  // whole, because npos + 1 is 0.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const SZooInfo::SRow& row : m_Hud.m_Info.m_Rows)
      rows.push_back(row.m_Icon.substr(row.m_Icon.rfind('/') + 1) + (row.m_Gauge ? " gauge" : " number") +
                     (row.m_Inverted ? " inverted" : ""));
    return rows;
  }
  // The old panel is cleared first. A click that shows nothing then leaves an empty title, and the
  // entrance check depends on that.
  void AskInfo(CGpObject* object) {
    m_Hud.m_Info = {};
    m_Map.SelectObject(object, nullptr);
    m_Map.HandleContextMenuClick(CZooMap::MENU_INFO);
  }
};

TEST_F(ZooMapMenuActions, TheInformationPanelShowsEachKindOfObject) {
  CGpObject* pen = PlacePen();
  ASSERT_NE(pen, nullptr);
  AskInfo(pen);
  EXPECT_EQ(m_Hud.m_Info.m_Title, "pens_plain");
  EXPECT_EQ(Rows(), std::vector<std::string>{"ico_occupation gauge inverted"});
  EXPECT_EQ(m_Hud.m_Info.m_Icons, std::vector<std::string>{"ui/ingame/ico_road"})
      << "no road reaches the pen";
  EXPECT_EQ(m_Map.GetSelectedObject(), pen) << "the panel keeps the selection until it closes";

  m_Map.ShopItemInput(Item("buildings/stand"), CZooMap::INPUT_CASH, nullptr);
  TapTile(20, 20);
  m_Map.EndEdit();
  CGpObject* stand = m_Map.GetGpFromElem(m_Map.GetGrid().GetElementAt(20, 20), CGpObject::GP_BUILDING);
  ASSERT_NE(stand, nullptr);
  AskInfo(stand);
  EXPECT_EQ(m_Hud.m_Info.m_Title, "buildings_stand");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"ico_utilisation gauge inverted", "ico_income number",
                                              "ico_cost number"}));

  // The entrance has no panel: its menu is the ticket price.
  m_Map.SetSimulator(nullptr);
  // Starting a new park brings in the entrance at (0, 21), which the fixture's bare map does not
  // have. Don't use pen and stand after this call.
  m_Map.LoadGame(nullptr, nullptr, false);
  CGpObject* entrance = m_Map.GetGpFromElem(m_Map.GetGrid().GetElementAt(0, 21), CGpObject::GP_BUILDING);
  ASSERT_NE(entrance, nullptr);
  AskInfo(entrance);
  EXPECT_TRUE(m_Hud.m_Info.m_Title.empty());
}

TEST_F(ZooMapMenuActions, AFiredWorkerLeavesAndTheSelectionWithIt) {
  m_Map.ShopItemInput(Item("employees/guardian"), CZooMap::INPUT_CASH, nullptr);
  m_Map.EndEdit();
  CGpObject* guardian = nullptr;
  // The guardian is searched for by type because it was placed without a tap, so there is no known
  // tile to look it up by.
  for (CGpObject* object : m_Map.GetObjects())
    if (object->GetType() == CGpObject::GP_GUARDIAN) guardian = object;
  ASSERT_NE(guardian, nullptr);
  AskInfo(guardian);
  EXPECT_EQ(m_Hud.m_Info.m_Title, "employees_guardian");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"ico_task gauge inverted", "ico_cost number"}));

  m_Map.SelectObject(guardian, nullptr);
  // Set by hand, so that the false expected below can only come from the firing.
  m_Hud.m_MenuVisible = true;
  m_Map.HandleContextMenuClick(CZooMap::MENU_FIRE);
  // The worker is still read after the click, so firing must mark the object and not delete it at
  // once.
  EXPECT_TRUE(static_cast<CGpEmployee*>(guardian)->IsFired());
  EXPECT_EQ(m_Map.GetSelectedObject(), nullptr);
  EXPECT_FALSE(m_Hud.m_MenuVisible);
}

TEST_F(ZooMapMenuActions, FeedingAndHealingCostTheDailyPriceOnceAndThrice) {
  // The goat's logic is written and preloaded before the shop item is used. The daily price of 7
  // asserted below shows that this file was the one taken.
  m_Fake.WritePackageFile("notc/480/animals/goat/logic.anl",
                          "CAnimalLogicRsc { uid animals_goat priceweak 50 pricedaily 7 size 1 pen plain }");
  g_RscManager.Preload(nullptr, true);
  CGpObject* pen = PlacePen();
  ASSERT_NE(pen, nullptr);
  // An animal goes into the selected pen and needs no tap, so the selection must come before the
  // shop input.
  m_Map.SelectObject(pen, nullptr);
  m_Map.ShopItemInput(Item("animals/goat"), CZooMap::INPUT_CASH, nullptr);
  m_Map.EndEdit();
  CGpObject* goat = nullptr;
  for (CGpObject* animal : static_cast<CGpEnclosure*>(pen)->GetAnimals()) goat = animal;
  ASSERT_NE(goat, nullptr) << "the goat should have gone into the selected pen";
  ASSERT_EQ(goat->GetLogic()->GetPriceDaily(), 7u);

  const struct {
    uint32_t flag;
    int32_t cost;
  } cases[] = {{CZooMap::MENU_FEED, 7}, {CZooMap::MENU_HEAL, 21}};
  for (const auto& c : cases) {
    // Both balances are read again in each round, since feeding has already changed them when
    // healing starts. Feeding takes 7 and healing 3 x 7 = 21, and the animal counter grows by the
    // same sum.
    const int32_t cash = m_Player.GetCash();
    const int64_t spent = m_Stats.m_Counters[IZooStats::kAnimals];
    // Each action clears the selection, so the goat has to be selected again before the next
    // click.
    m_Map.SelectObject(goat, nullptr);
    m_Hud.m_MenuVisible = true;
    m_Map.HandleContextMenuClick(c.flag);
    EXPECT_EQ(m_Player.GetCash(), cash - c.cost) << c.flag;
    EXPECT_EQ(m_Stats.m_Counters[IZooStats::kAnimals], spent + c.cost) << c.flag;
    EXPECT_FALSE(m_Hud.m_MenuVisible) << "the menu closes after the care";
    EXPECT_EQ(m_Map.GetSelectedObject(), nullptr);
  }
  // Too little money: nothing is taken and the menu stays open.
  m_Player.SetCash(20);
  // The 20 in cash is one short of the healing price of 21, which tests the limit itself.
  m_Map.SelectObject(goat, nullptr);
  m_Hud.m_MenuVisible = true;
  m_Map.HandleContextMenuClick(CZooMap::MENU_HEAL);
  EXPECT_EQ(m_Player.GetCash(), 20);
  EXPECT_TRUE(m_Hud.m_MenuVisible);

  AskInfo(goat);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"ico_health gauge", "ico_animalhappy gauge"}));
}

}  // namespace
