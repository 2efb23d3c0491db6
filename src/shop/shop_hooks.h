#pragma once
// What the shop and inventory pages ask of the game around them: the player's money and the quest
// flags they show, the park's counts, the start of a placement, the sounds, and the advisor that
// explains a lock or missing money. The pages work without an advisor (then nothing is said).
#include <cstdint>

class CGpObject;
class CLogicRsc;
class CShopItemRsc;

class IShopHost {
 public:
  virtual ~IShopHost() = default;
  virtual int32_t GetCash() const = 0;
  virtual int32_t GetStrongCurrency() const = 0;
  virtual uint32_t GetQuestFlags() const = 0;
  // How many objects of that kind stand in the park.
  virtual int GetNbObjects(const CLogicRsc& logic) const = 0;
  // The park starts placing the item, paid in cash (method 0) or AP (1) when confirmed; true when
  // the park is now placing it.
  virtual bool ShopItemInput(CShopItemRsc& item, uint32_t method) = 0;
  // The park starts placing an item out of the inventory (stored: its kept object, or null).
  virtual bool InventoryItemInput(CShopItemRsc& item, CGpObject* stored) = 0;
  virtual void PlaySFX(const char* name) = 0;
};

// The advisor dialog the shop opens over its page.
class IShopAdvisor {
 public:
  // The speakers.
  static constexpr int kEva = 0;
  static constexpr int kAlan = 1;

  virtual ~IShopAdvisor() = default;
  virtual void Open(int actor, const char* text) = 0;
  virtual bool IsOpen() const = 0;
  virtual void Close() = 0;
};
