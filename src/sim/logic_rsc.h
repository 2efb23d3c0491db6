#pragma once
// The game rules of one buyable kind of park object, read from the "logic" file of its catalogue
// folder: prices, daily cost, popularity and the lock that decides when the shop offers it. Used as
// it is for decorations; the other kinds derive from it.
#include <cstdint>

#include "resources/itx_resource.h"

// How an item becomes available in the shop.
enum ELockType : int32_t {
  LOCK_NONE = 0,        // free unless the tutorial locks the shop
  LOCK_POPULARITY = 1,  // once popularity reaches the lock start
  LOCK_QUEST = 2,
  LOCK_DAILY = 3,
  LOCK_FRIEND = 4,
  LOCK_CROSS = 5,    // unlocked through other games
  LOCK_DATE = 6,     // between lock start and lock stop, every year
  LOCK_LIMITED = 7,  // never by the catalogue's own rules
};

// The landscape of an enclosure.
enum EPenType : int32_t {
  PEN_NONE = -1,
  PEN_PLAIN = 0,
  PEN_SAVANNA = 1,
  PEN_MOUNTAIN = 2,
  PEN_POLAR = 3,
  PEN_JUNGLE = 4,
  PEN_SWAMP = 5,
  PEN_TYPE_COUNT = 6,
};

class CLogicRsc : public Quorvane::CITXResource {
 public:
  static constexpr unsigned kUIDCapacity = 256;

  // "uid", prices, "popularity", the lock and "alive", then the base's "name".
  bool ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) override;
  // The item uid, such as "animals_cat01"; empty when the file gave none.
  const char* GetUID() const override { return m_UID; }

  // Keywords without regard to case; "friend..." and "cross..." match by prefix; any other word
  // is LOCK_LIMITED.
  static ELockType GetLockTypeFromString(const char* text);
  // Pen-type keywords without regard to case; false (type unchanged) for any other word.
  static bool FindPenType(const char* text, EPenType& type);

  // Prices are held to 0 .. 2^31 - 1 so that money arithmetic, signed 32-bit, never sees them
  // negative.
  uint32_t GetPriceWeak() const { return m_PriceWeak; }
  uint32_t GetPriceStrong() const { return m_PriceStrong; }
  uint32_t GetPriceDaily() const { return m_PriceDaily; }
  uint32_t GetPopularity() const { return m_Popularity; }
  ELockType GetLockType() const { return m_LockType; }
  // A local time, or for a popularity lock the threshold.
  int64_t GetLockStart() const { return m_LockStart; }
  int64_t GetLockStop() const { return m_LockStop; }
  // The fraction a promotion took off the prices; 0 without one.
  float GetDiscount() const { return m_Discount; }
  bool IsAlive() const { return m_Alive; }

  // A promotion lowers the cash price (currencies bit 1) and the AP price (bit 2) by the fraction
  // discount, at most once per run: false, and nothing changed, when already discounted or when
  // discount is not in (0, 1].
  bool ApplyDiscount(float discount, uint32_t currencies);

 protected:
  ~CLogicRsc() override = default;

  void SetLock(ELockType type, int64_t start) {
    m_LockType = type;
    m_LockStart = start;
  }

 private:
  char m_UID[kUIDCapacity] = {};
  uint32_t m_PriceWeak = 0;
  uint32_t m_PriceStrong = 0;
  uint32_t m_PriceDaily = 0;
  uint32_t m_Popularity = 0;
  ELockType m_LockType = LOCK_NONE;
  int64_t m_LockStart = 0;
  int64_t m_LockStop = 0;
  float m_Discount = 0;
  bool m_Alive = false;
};
