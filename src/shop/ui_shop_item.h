#pragma once
// One tile of the shop's carousel: an item for cash or for AP, shown locked with its unlock help,
// the reward of a complete collection, or the placeholder of an empty tab.
#include <cstdint>

#include "shop/item_catalog.h"
#include "shop/item_tile_look.h"
#include "ui/carousel.h"

class CShopItemRsc;
class IShopHost;

class CUIShopItem : public Quorvane::CUICarouselItem {
 public:
  // Pens are sold by the tile: their prices and popularity are per tile, shown for a 5 × 5 pen.
  static constexpr uint32_t kPenTiles = 25;

  CUIShopItem(int32_t tab, CShopItemRsc* item, bool apTile, const SShopLook& look);

  // The tile's look for its item (the kind badge, icon, name, daily cost, popularity, discount).
  void LoadFromRsc();
  // The empty tab's picture and texts instead of an item.
  void LoadDummy();
  void SetLock(bool locked);
  void SetReward(bool reward);
  // Price and its icon; a cash price above the player's cash is red.
  void SetItemPrice(const IShopHost* host);
  void SetItemDailyPrice(uint32_t value);
  void SetItemPopularity(uint32_t value);
  // The percentage off; hidden when it rounds to 0.
  void SetItemDiscount(float fraction);
  // How many of the item stand in the park; the record tells whether an animal was ever collected.
  void UpdateItemCount(const IShopHost* host, const CItemCatalog::SItemData* record);

  int32_t GetTab() const { return m_Tab; }
  bool IsAPTile() const { return m_APTile; }
  CShopItemRsc* GetShopItem() const { return m_Item; }
  bool IsLocked() const { return m_Locked; }
  bool IsPlaceholder() const { return m_Placeholder; }
  bool IsReward() const { return m_Reward; }
  // The price the player pays for this tile (× 25 for pens), in its currency.
  int64_t GetPrice() const;
  // The unlock help a locked tile or a placeholder shows; "" for none.
  const char* GetDescription() const;

  // Set by the shop: called with the tile for a tap on the centred tile.
  using TapFunc = void (*)(void* shop, CUIShopItem& tile);
  void SetTapHandler(void* shop, TapFunc tap) {
    m_Shop = shop;
    m_Tap = tap;
  }

 protected:
  ~CUIShopItem() override;

 private:
  static bool OnShopItemReleaseCB(void* userData, Quorvane::CUIObject* node, int32_t x, int32_t y);
  void Show(const char* name, bool visible);

  int32_t m_Tab;
  bool m_APTile;
  CShopItemRsc* m_Item;  // one reference; null for a placeholder
  bool m_Locked = false;
  bool m_Placeholder = false;
  bool m_Reward = false;
  uint32_t m_ShownPopularity = 0;
  SShopLook m_Look;
  Quorvane::CUIObject* m_Root = nullptr;  // the tile scene, a child
  void* m_Shop = nullptr;
  TapFunc m_Tap = nullptr;
};
