#pragma once
// The inventory page of the park HUD: a carousel of what the player keeps (objects sold back from
// the park, gifts, rewards), one tile per kind with its count. Tapping the centred tile takes one
// out and starts placing it, without payment; it leaves the inventory when the placement is
// confirmed.
#include <cstdint>

#include "hud/hud_page.h"
#include "shop/item_catalog.h"
#include "shop/item_tile_look.h"
#include "ui/carousel.h"
#include "ui/ui_sprite.h"

namespace Quorvane {
class CUILabel;
}

class IShopHost;

class CUIInventoryItem : public Quorvane::CUICarouselItem {
 public:
  explicit CUIInventoryItem(const SShopLook& look);

  void LoadFromItemData(const CItemCatalog::SItemData& record);
  void Highlight(bool on) override;
  const CItemCatalog::SItemData* GetRecord() const { return m_Record; }

  // Set by the page: called with the tile for a tap on the centred tile.
  using TapFunc = bool (*)(void* page, CUIInventoryItem& tile);
  void SetTapHandler(void* page, TapFunc tap) {
    m_Page = page;
    m_Tap = tap;
  }

 protected:
  ~CUIInventoryItem() override = default;

 private:
  static bool OnInvItemReleaseCB(void* userData, Quorvane::CUIObject* node, int32_t x, int32_t y);

  SShopLook m_Look;
  const CItemCatalog::SItemData* m_Record = nullptr;
  Quorvane::CUISprite* m_Icon = nullptr;  // inside the tile scene
  void* m_Page = nullptr;
  TapFunc m_Tap = nullptr;
};

class CUIInventory : public Quorvane::CUISprite, public IHudPage {
 public:
  // None owned; without a catalogue the page is always empty.
  CUIInventory(IShopHost* host, CItemCatalog* catalog, const SShopLook& look);

  // Showing rebuilds the tiles from the catalogue.
  void SetVisible(bool visible) override;
  void UpdateAfterChildren() override;

  // IHudPage.
  Quorvane::CUIObject& GetPageUI() override { return *this; }
  void OnPageOpen(int arg) override;
  void OnPageClose() override;
  bool WantsClose() const override { return m_WantsClose; }

  Quorvane::CUICarousel& GetCarousel() const { return *m_Carousel; }
  bool IsEmptyTextVisible() const;

 protected:
  ~CUIInventory() override = default;

 private:
  static bool OnTouchCB(void* userData, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnReleaseCB(void* userData, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnTileTap(void* page, CUIInventoryItem& tile);

  IShopHost* m_Host;
  CItemCatalog* m_Catalog;
  SShopLook m_Look;
  Quorvane::CUILabel* m_Empty = nullptr;  // children
  Quorvane::CUICarousel* m_Carousel = nullptr;
  Quorvane::CUIObject* m_Cancel = nullptr;
  bool m_WantsClose = false;
};
