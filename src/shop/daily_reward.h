#pragma once
// The daily gift: once every 23 hours of the wall clock the own park offers the next of ten gifts
// (cash, AP, then the daily animal), paid when its window closes; the sequence then starts again.
// Kept as the "drd" chunk.
#include <array>
#include <cstdint>

#include "base/save_record.h"

class CPlayer;
class IDailyRewardHooks;

namespace Quorvane {
class CSave;
}

class CDailyReward {
 public:
  struct SGift {
    int32_t m_Cash;
    int32_t m_AP;
    const char* m_Item;  // "" for none
  };
  static constexpr int kDays = 10;
  static constexpr double kWaitSeconds = 82800;  // 23 hours
  static constexpr double kFirstGiftDelay = 60;
  static constexpr const char* kDailyAnimal = "animals_daily";
  static constexpr const char* kChunkName = "drd";
  static const std::array<SGift, kDays> REWARD_SEQUENCE;

  static CDailyReward* Get();
  static void Destroy();

  // player and hooks may be null; both outlive the gift.
  void SetPlayer(CPlayer* player) { m_Player = player; }
  void SetHooks(IDailyRewardHooks* hooks) { m_Hooks = hooks; }

  // A new sequence: the first gift due one minute from now.
  void Reset();
  void Serialize(Quorvane::CSave& save) const;
  // Reset, then the saved state held to its ranges.
  void Deserialize(const Quorvane::CSave& save);

  bool HasReward() const;
  // The window is up for the gift that is due.
  void Show();
  bool IsShown() const { return m_Shown; }
  // Pays the gift that is due and shown, and moves to the next day.
  void Collect();
  // Puts the item gifts paid into the inventory.
  void CollectStoredItems();

  int32_t GetPosition() const { return m_Position; }
  int32_t GetStoredItems() const { return m_StoredItems; }
  double GetLastCollection() const { return m_LastCollection; }
  // The text of day n's gift (1..10) as the window writes it, the daily animal by its uid.
  const char* GetGiftUid(int day) const;

  static const Quorvane::TTaggedRecord<CDailyReward>& Record();

 private:
  CDailyReward();
  // A wall clock set back before the last gift starts the wait again from now.
  void FollowClockBack() const;

  CPlayer* m_Player = nullptr;
  IDailyRewardHooks* m_Hooks = nullptr;
  bool m_Shown = false;
  mutable double m_LastCollection = 0;  // "lcdat"
  int32_t m_Position = 0;               // "rot"
  int32_t m_StoredItems = 0;            // "rwd"
};
