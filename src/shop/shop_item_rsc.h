#pragma once
// The shop's description of one offered item ("shopitem" beside the item's "logic"): its kind,
// and the prices and popularity it takes from that logic resource once, on first use.
#include <cstdint>

#include "resources/itx_resource.h"

class CLogicRsc;

// The kind of an item, named by the prefix of its uid ("decorations_palm").
enum EItemType : int32_t {
  ITEM_UNKNOWN = -1,
  ITEM_PEN = 0,
  ITEM_ANIMAL = 1,
  ITEM_BUILDING = 2,
  ITEM_DECORATION = 3,
  ITEM_EMPLOYEE = 4,
  ITEM_ROAD = 5,
};

// The prefix before the first "_", without regard to case; ITEM_UNKNOWN without one.
EItemType GetItemTypeFromUID(const char* uid);

class CShopItemRsc : public Quorvane::CITXResource {
 public:
  // The name of the building item that lays roads.
  static constexpr const char* kRoadItemName = "si_Road";

  // "itemType" ("pen", "animal", "building", "decoration", "employee", any case; another word
  // leaves it), then the base's "name".
  bool ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) override;

  // Once: the "logic" of the item's folder, of the class of its type, from the resource manager.
  void Setup();
  // Once: the prices and popularity of that logic resource (none: all 0).
  void Setup(CLogicRsc* logic);
  // True when a is listed before b in the shop.
  static bool Comparer(const CShopItemRsc* a, const CShopItemRsc* b);
  // The logic-resource class of an item type; null for none.
  static const char* GetLogicClass(int32_t itemType);

  int32_t GetItemType() const { return m_ItemType; }
  bool IsSetUp() const { return m_SetUp; }
  uint32_t GetPriceWeak() const { return m_PriceWeak; }
  uint32_t GetPriceStrong() const { return m_PriceStrong; }
  uint32_t GetPriceDaily() const { return m_PriceDaily; }
  uint32_t GetPopularity() const { return m_Popularity; }
  CLogicRsc* GetLogic() const { return m_Logic; }
  // A building item named "si_Road" (any case).
  bool IsRoad() const;

 protected:
  ~CShopItemRsc() override;

 private:
  int32_t m_ItemType = ITEM_UNKNOWN;
  bool m_SetUp = false;
  uint32_t m_PriceWeak = 0;
  uint32_t m_PriceStrong = 0;
  uint32_t m_PriceDaily = 0;
  uint32_t m_Popularity = 0;
  CLogicRsc* m_Logic = nullptr;  // one reference held
};

// Registers "CShopItemRsc" with the ITX factory; called once at start, before the data set loads.
void RegisterShopResources();
