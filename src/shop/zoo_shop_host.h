#pragma once
// The own park as the shop and inventory pages see it: the money of its simulator, its quest
// flags and counts, placements through the park map, and the sounds of the HUD.
#include "shop/shop_hooks.h"

class CZooMap;
class IZooHud;

class CZooShopHost : public IShopHost {
 public:
  explicit CZooShopHost(CZooMap& map) : m_Map(map) {}
  // The HUD that plays the sounds; null: silent.
  void SetHud(IZooHud* hud) { m_Hud = hud; }

  int32_t GetCash() const override;
  int32_t GetStrongCurrency() const override;
  uint32_t GetQuestFlags() const override;
  int GetNbObjects(const CLogicRsc& logic) const override;
  bool ShopItemInput(CShopItemRsc& item, uint32_t method) override;
  bool InventoryItemInput(CShopItemRsc& item, CGpObject* stored) override;
  void PlaySFX(const char* name) override;

 private:
  CZooMap& m_Map;
  IZooHud* m_Hud = nullptr;
};
