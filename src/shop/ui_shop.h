#pragma once
// The shop page of the park HUD: a carousel of item tiles in five tabs (pens, animals, buildings,
// decorations, employees) with a tab strip that follows it and can drive it. Which tiles appear,
// locked or not, follows the item catalogue and the quest flags each time the shop opens; tapping
// an affordable, available tile starts placing the item, which is paid when the placement ends.
#include <cstdint>
#include <string>
#include <vector>

#include "hud/hud_page.h"
#include "shop/item_tile_look.h"
#include "ui/ui_object.h"

namespace Quorvane {
class CUIButton;
class CUICarousel;
}  // namespace Quorvane

class CItemCatalog;
class CShopItemRsc;
class CUIShopItem;
class CUIShopTab;
class IShopAdvisor;
class IShopHost;

class CUIShop : public Quorvane::CUIObject, public IHudPage {
 public:
  static constexpr int kTabCount = 5;
  // Quest flags the shop reads: the tutorial, Alan's animals and decorations, a full collection.
  static constexpr uint32_t kTutorialFlag = 0x1;
  static constexpr uint32_t kAlanFlag = 0x2;
  static constexpr uint32_t kCollectionFlag = 0x10;
  static constexpr const char* kCollectionUID = "decorations_collection";

  // None owned; host and catalogue may be null (then every item shows locked and nothing is
  // bought), the advisor too (then nothing is said).
  CUIShop(IShopHost* host, CItemCatalog* catalog, const SShopLook& look, IShopAdvisor* advisor = nullptr);

  // Every shop item of the data set, set up, sorted into its tab's list, with its tiles.
  void ParseResources();
  // The carousel again from availability, quest flags and money.
  void PrepareCarousel();
  void ScrollToTab(int tab);
  // The first tile selling the item of that uid (compared with case); "" forgets a pending one.
  void ScrollToItemData(const char* uid);
  void OpenActorDialog(int actor, const char* text);

  void SetVisible(bool visible) override;
  void UpdateAfterChildren() override;

  // IHudPage. tab 1 to 4 opens on that tab; 0 keeps the tab the shop was left on.
  Quorvane::CUIObject& GetPageUI() override { return *this; }
  void OnPageOpen(int tab) override;
  void OnPageClose() override;
  bool WantsClose() const override { return m_WantsClose; }
  bool OnBack() override;

  Quorvane::CUICarousel& GetCarousel() const { return *m_Carousel; }
  CUIShopTab& GetTabStrip() const { return *m_Tabs; }
  int GetTabStart(int tab) const { return tab >= 0 && tab < kTabCount ? m_TabStart[tab] : 0; }
  int GetPendingTab() const { return m_PendingTab; }

 protected:
  ~CUIShop() override;

 private:
  struct SEntry {
    CShopItemRsc* m_Item = nullptr;
    CUIShopItem* m_CashTile = nullptr;  // one reference each, or null
    CUIShopItem* m_APTile = nullptr;
  };

  CUIShopItem* MakeTile(int tab, CShopItemRsc* item, bool apTile);
  void AddTile(CUIShopItem& tile, bool locked);
  void Synchronise();
  void Buy(CUIShopItem& tile);
  void ReadWheel();
  static void OnTileTap(void* shop, CUIShopItem& tile);
  static void PlayTabSound(void* shop, const char* name);
  static bool OnTouchCB(void* userData, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnBackgroundReleaseCB(void* userData, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnCancelCB(void* userData, Quorvane::CUIObject* node, int32_t x, int32_t y);
  void PlaySFX(const char* name);

  IShopHost* m_Host;
  CItemCatalog* m_Catalog;
  SShopLook m_Look;
  IShopAdvisor* m_Advisor;
  Quorvane::CUICarousel* m_Carousel = nullptr;  // children
  CUIShopTab* m_Tabs = nullptr;
  std::vector<SEntry> m_Entries[kTabCount];
  CUIShopItem* m_Placeholders[kTabCount] = {};  // one reference each
  int m_TabStart[kTabCount] = {};
  int m_SyncedTab = 0;
  int m_SyncedIndex = -1;
  int m_PendingTab = -1;
  std::string m_PendingUID;
  bool m_WantsClose = false;
  bool m_DialogShown = false;
};
