// The shop page on the fake engine: which tiles appear for each lock and quest flag, the prices,
// discounts and counts they show, the tab starts, scrolling asked while hidden, and what a tap on
// the centred tile does with too little money, with a locked item and with enough.
#include "shop_pages_fixture.h"
#include "ui/carousel.h"

namespace shop_test {
namespace {

class ShopPage : public PagesFixture {
 protected:
  CUIShop& Open(int tab = 0) {
    m_Shop = new CUIShop(&m_Host, &m_Catalog, SShopLook{}, &m_Advisor);
    Show(m_Shop, *m_Shop, tab);
    return *m_Shop;
  }
  // "uid" or "uid!" for a locked tile, "ap:" before an AP tile, "-" for a placeholder, in order.
  std::vector<std::string> Listed() {
    std::vector<std::string> out;
    Quorvane::CUICarousel& carousel = m_Shop->GetCarousel();
    for (int i = 0; i < carousel.GetItemCount(); ++i) {
      auto* tile = dynamic_cast<CUIShopItem*>(carousel.ItemAt(i));
      if (!tile || tile->IsPlaceholder()) {
        out.push_back("-");
        continue;
      }
      std::string name = tile->GetShopItem()->GetLogic()->GetUID();
      out.push_back((tile->IsAPTile() ? "ap:" : "") + name + (tile->IsLocked() ? "!" : ""));
    }
    return out;
  }
  CUIShopItem* Tile(const char* uid, bool ap = false) {
    Quorvane::CUICarousel& carousel = m_Shop->GetCarousel();
    for (int i = 0; i < carousel.GetItemCount(); ++i) {
      auto* tile = dynamic_cast<CUIShopItem*>(carousel.ItemAt(i));
      if (tile && !tile->IsPlaceholder() && tile->IsAPTile() == ap &&
          std::string(tile->GetShopItem()->GetLogic()->GetUID()) == uid)
        return tile;
    }
    return nullptr;
  }
  // Brings the tile to the centre and taps it.
  void Buy(CUIShopItem& tile) {
    Quorvane::CUICarousel& carousel = m_Shop->GetCarousel();
    for (int i = 0; i < carousel.GetItemCount(); ++i)
      if (carousel.ItemAt(i) == &tile) carousel.SetCurrentItem(i);
    Settle(5);
    Tap(tile);
  }

  CUIShop* m_Shop = nullptr;
};

TEST_F(ShopPage, TilesFollowLocksAndTheTutorial) {
  m_Park.m_Popularity = 150;
  m_Catalog.UpdateAvailability();
  Open();
  const std::vector<std::string> free = {
      // Pens: popularity locks come first.
      "pens_polar!", "pens_plain",
      // Animals: popularity locks by threshold, then the rest by value (5 AP weigh 500 cash).
      "animals_lion!", "animals_ibex!", "animals_wolf!", "animals_goat", "ap:animals_unicorn!",
      // Buildings: the stand's threshold (100) is reached.
      "buildings_stand",
      // Decorations: the quest lock first; date and limited locks are not shown.
      "decorations_bench!", "decorations_totem!", "decorations_gnome!", "decorations_palm",
      "employees_guardian"};
  EXPECT_EQ(Listed(), free);
  EXPECT_EQ(m_Shop->GetTabStart(1), 2);
  EXPECT_EQ(m_Shop->GetTabStart(2), 7);

  // The tutorial: free items wait; locked animals and decorations still show while Alan's flag is
  // clear, other locked kinds go.
  m_Shop->OnPageClose();
  m_Catalog.Reset();
  m_Park.m_Popularity = 0;
  m_Park.m_QuestFlags = m_Host.m_QuestFlags = CUIShop::kTutorialFlag;
  m_Catalog.NewGame();
  m_Shop->OnPageOpen(0);
  const std::vector<std::string> tutorial = {
      "pens_plain", "animals_lion!",      "animals_ibex!",      "animals_wolf!",      "ap:animals_unicorn!",
      "-",          "decorations_bench!", "decorations_totem!", "decorations_gnome!", "-"};
  EXPECT_EQ(Listed(), tutorial);
  // An empty tab shows its placeholder, and the next tab starts one later.
  EXPECT_EQ(m_Shop->GetTabStart(2), 5);
  EXPECT_EQ(m_Shop->GetTabStart(3), 6);
  m_Shop->OnPageClose();
  m_Host.m_QuestFlags = CUIShop::kTutorialFlag | CUIShop::kAlanFlag;
  m_Shop->OnPageOpen(0);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"pens_plain", "-", "-", "-", "-"}));
}

TEST_F(ShopPage, TilesShowPricesDiscountsAndCounts) {
  Logic("decorations_palm")->ApplyDiscount(0.2f, 1);
  Logic("employees_guardian")->ApplyDiscount(0.004f, 1);
  m_Host.m_Cash = 99;
  m_Host.m_OnMap = 2;
  Open();
  CUIShopItem* pen = Tile("pens_plain");
  ASSERT_NE(pen, nullptr);
  // A pen is sold by the tile: a 5 x 5 pen costs 25 tiles, and grants 25 times the popularity.
  EXPECT_EQ(LabelText(*pen, "lbprice"), "100");
  EXPECT_EQ(LabelText(*pen, "lbpopularity"), "+50");
  EXPECT_EQ(dynamic_cast<Quorvane::CUILabel*>(pen->FindChild("lbprice"))->m_Color.r, 192);
  EXPECT_FALSE(Visible(*pen, "nb_items"));

  CUIShopItem* palm = Tile("decorations_palm");
  ASSERT_NE(palm, nullptr);
  EXPECT_EQ(LabelText(*palm, "lbpromo"), "-20%");
  EXPECT_TRUE(Visible(*palm, "sppromobg"));
  EXPECT_TRUE(Visible(*palm, "ico_pricemoney"));
  EXPECT_FALSE(Visible(*palm, "ico_pricecash"));
  EXPECT_EQ(LabelText(*palm, "txt_dummy_nb_items"), "2");
  EXPECT_TRUE(Visible(*palm, "nb_items_x"));
  CUIShopItem* guardian = Tile("employees_guardian");
  ASSERT_NE(guardian, nullptr);
  EXPECT_FALSE(Visible(*guardian, "sppromobg"));

  CUIShopItem* unicorn = Tile("animals_unicorn", true);
  ASSERT_NE(unicorn, nullptr);
  EXPECT_TRUE(Visible(*unicorn, "ico_pricecash"));
  EXPECT_TRUE(Visible(*unicorn, "fg_itemlocked"));
  EXPECT_FALSE(Visible(*unicorn, "item_animal"));
  EXPECT_FALSE(Visible(*unicorn, "nb_items"));
}

TEST_F(ShopPage, BuyingNeedsTheMoneyAndAnUnlockedItem) {
  m_Host.m_Cash = 99;
  m_Catalog.GetItemLock("animals_unicorn")->m_Flags |= CItemCatalog::FLAG_AVAILABLE;
  Open();
  CUIShopItem* pen = Tile("pens_plain");
  ASSERT_NE(pen, nullptr);
  Buy(*pen);
  EXPECT_TRUE(m_Host.m_Placed.empty());
  ASSERT_EQ(m_Advisor.m_Said.size(), 1u);
  EXPECT_EQ(m_Advisor.m_Said[0].substr(0, 2), "0:");
  EXPECT_FALSE(m_Shop->WantsClose());
  // While the advisor speaks the shop takes no taps; a tap on the background closes it.
  EXPECT_FALSE(m_Shop->GetCarousel().IsTouchEnabled());
  EXPECT_TRUE(m_Shop->OnBack());
  Frame();

  CUIShopItem* unicorn = Tile("animals_unicorn", true);
  ASSERT_NE(unicorn, nullptr);
  Buy(*unicorn);
  EXPECT_TRUE(m_Host.m_Placed.empty());
  EXPECT_EQ(m_Advisor.m_Said.size(), 2u);
  m_Advisor.Close();
  Frame();

  CUIShopItem* lion = Tile("animals_lion");
  ASSERT_NE(lion, nullptr);
  Buy(*lion);
  EXPECT_TRUE(m_Host.m_Placed.empty());
  ASSERT_EQ(m_Advisor.m_Said.size(), 3u);
  EXPECT_EQ(m_Advisor.m_Said[2], "1:help_unlock_popularity");
  m_Advisor.Close();
  Frame();

  m_Host.m_Cash = 100;
  m_Shop->OnPageClose();
  m_Shop->OnPageOpen(0);
  Frame();
  Buy(*Tile("pens_plain"));
  EXPECT_EQ(m_Host.m_Placed, (std::vector<std::string>{"si_pens/plain:cash"}));
  EXPECT_TRUE(m_Shop->WantsClose());
  EXPECT_EQ(m_Host.m_Sounds.back(), "sfx_shop_select");
}

TEST_F(ShopPage, OfflineTheFriendsAndGamesLocksSayTheyNeedOnlinePlay) {
  // Five friends or three other games cannot happen offline: the tile says it needs online play.
  const struct {
    bool online;
    const char* totem;
    const char* gnome;
  } cases[] = {{false, "help_unlock_online", "help_unlock_online"},
               {true, "help_unlock_friends", "help_unlock_games"}};
  for (const auto& c : cases) {
    SShopLook look;
    look.m_Online = c.online;
    m_Shop = new CUIShop(&m_Host, &m_Catalog, look, &m_Advisor);
    Show(m_Shop, *m_Shop, 0);
    for (const auto& [uid, key] :
         {std::pair{"decorations_totem", c.totem}, std::pair{"decorations_gnome", c.gnome}}) {
      CUIShopItem* tile = Tile(uid);
      ASSERT_NE(tile, nullptr) << uid;
      EXPECT_TRUE(tile->IsLocked()) << uid;
      EXPECT_STREQ(tile->GetDescription(), key) << uid << (c.online ? " online" : " offline");
    }
    m_Shop->OnPageClose();
    Quorvane::CUIHandler::Get()->RemoveUI(m_Page);
    m_Page->Release();
    m_Page = nullptr;
  }
}

TEST_F(ShopPage, ScrollsAskedWhileHiddenApplyOnOpening) {
  m_Shop = new CUIShop(&m_Host, &m_Catalog, SShopLook{}, &m_Advisor);
  m_Shop->ScrollToTab(3);
  EXPECT_EQ(m_Shop->GetPendingTab(), 3);
  Show(m_Shop, *m_Shop);
  EXPECT_EQ(m_Shop->GetTabStrip().GetCurrentTab(), 3);
  EXPECT_EQ(m_Shop->GetCarousel().GetCurrentIndex(), m_Shop->GetTabStart(3));
  EXPECT_EQ(m_Shop->GetPendingTab(), -1);

  m_Shop->OnPageClose();
  m_Shop->ScrollToItemData("employees_guardian");
  m_Shop->OnPageOpen(0);
  Settle(120);
  auto* current = dynamic_cast<CUIShopItem*>(m_Shop->GetCarousel().GetCurrentItem());
  ASSERT_NE(current, nullptr);
  EXPECT_STREQ(current->GetShopItem()->GetLogic()->GetUID(), "employees_guardian");
  // The strip follows the carousel into the employees tab.
  EXPECT_EQ(m_Shop->GetTabStrip().GetCurrentTab(), 4);
}

TEST_F(ShopPage, TabStripPositionsAndMotion) {
  for (int tab = 0; tab < CUIShopTab::kTabCount; ++tab)
    EXPECT_EQ(CUIShopTab::GetTypeFromPos(CUIShopTab::GetPosFromType(tab)), tab) << tab;
  EXPECT_EQ(CUIShopTab::GetTypeFromPos(1.f), 0);
  EXPECT_EQ(CUIShopTab::GetTypeFromPos(-1.f), 4);
  Open();
  CUIShopTab& strip = m_Shop->GetTabStrip();
  strip.ScrollToTab(2);
  EXPECT_LT(strip.GetSpeed(), 0);
  Settle(120);
  EXPECT_FLOAT_EQ(strip.GetPos(), CUIShopTab::GetPosFromType(2));
  EXPECT_FALSE(strip.IsScrolling());
  // The carousel went to the tab's first tile.
  EXPECT_EQ(m_Shop->GetCarousel().GetCurrentIndex(), m_Shop->GetTabStart(2));
}

}  // namespace
}  // namespace shop_test
