// The daily gift's timing, its ten gifts, paying them and the "drd" chunk.
#include "shop/daily_reward.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/save.h"
#include "base/system.h"
#include "shell/player.h"
#include "shop/daily_reward_hooks.h"

namespace {

CDailyReward* s_Instance = nullptr;

// More item gifts than one full sequence holds can only come from a damaged save.
constexpr int32_t kMaxStoredItems = CDailyReward::kDays;

}  // namespace

const std::array<CDailyReward::SGift, CDailyReward::kDays> CDailyReward::REWARD_SEQUENCE = {{
    {2000, 0, ""},
    {3000, 0, ""},
    {0, 20, ""},
    {4000, 0, ""},
    {0, 30, ""},
    {5000, 0, ""},
    {10000, 0, ""},
    {0, 40, ""},
    {25000, 0, ""},
    {0, 0, kDailyAnimal},
}};

CDailyReward* CDailyReward::Get() {
  if (!s_Instance) s_Instance = new CDailyReward();
  return s_Instance;
}

// The next Get makes a fresh instance, so the player, hooks and texts must be set again after
// this.
void CDailyReward::Destroy() {
  delete s_Instance;
  s_Instance = nullptr;
}

CDailyReward::CDailyReward() {
  Reset();
}

void CDailyReward::Reset() {
  m_Position = 0;
  m_Pulse = 0;
  m_StampDelay = 0;
  m_StoredItems = 0;
  m_Shown = false;
  // Dating the last gift back by 22 hours 59 minutes leaves 60 of the 82800 seconds to wait.
  m_LastCollection = Quorvane::UTCNow() - kWaitSeconds + kFirstGiftDelay;
}

const Quorvane::TTaggedRecord<CDailyReward>& CDailyReward::Record() {
  static const Quorvane::TTaggedRecord<CDailyReward> record(
      kChunkName, 1, Quorvane::EVersionRule::AnyNonZero,
      {
          {"lcdat", &CDailyReward::m_LastCollection, 0, &Quorvane::UtcDateMeaning},
          {"rot", &CDailyReward::m_Position},
          {"rwd", &CDailyReward::m_StoredItems},
      });
  return record;
}

void CDailyReward::Serialize(Quorvane::CSave& save) const {
  Record().Write(*this, save);
}

void CDailyReward::Deserialize(const Quorvane::CSave& save) {
  Reset();
  const double fresh = m_LastCollection;
  // A missing entry keeps its value from the reset.
  if (!Record().Read(*this, save)) return;
  // A position outside the sequence starts it again; the item count is held to one sequence.
  if (m_Position < 0 || m_Position >= kDays) m_Position = 0;
  m_StoredItems = std::clamp(m_StoredItems, 0, kMaxStoredItems);
  // A collection time ahead of the clock is kept: a clock set back delays the gift.
  if (!std::isfinite(m_LastCollection)) m_LastCollection = fresh;
}

bool CDailyReward::HasReward() const {
  return HasRewardWithin(0);
}

bool CDailyReward::HasRewardWithin(double seconds) const {
  return Quorvane::UTCNow() - m_LastCollection >= kWaitSeconds - seconds;
}

// An animal gift resolves to the hooks' uid, or to kDailyAnimal itself when there is none;
// CollectStoredItems compares against that constant to tell the two apart.
const char* CDailyReward::GetGiftUid(int day) const {
  if (day < 1 || day > kDays) return "";
  const char* item = REWARD_SEQUENCE[size_t(day - 1)].m_Item;
  if (std::strcmp(item, kDailyAnimal) != 0) return item;
  const char* animal = m_Hooks ? m_Hooks->GetDailyAnimalUid() : nullptr;
  return animal ? animal : kDailyAnimal;
}

// Needs both a due gift and a window that showed it; clearing m_Shown and stamping the time below
// keep a second call from paying again. Item gifts are only counted here and reach the inventory
// in CollectStoredItems.
void CDailyReward::Collect() {
  if (!HasReward() || !m_Shown) return;
  const SGift& gift = REWARD_SEQUENCE[size_t(m_Position)];
  if (gift.m_Cash > 0 && m_Player) {
    m_Player->AddCash(gift.m_Cash);
    if (m_Hooks) m_Hooks->BlinkCash();
  }
  if (gift.m_AP > 0 && m_Player) {
    m_Player->AddAP(gift.m_AP);
    if (m_Hooks) m_Hooks->BlinkAP();
  }
  if (gift.m_Item[0] != '\0') m_StoredItems = std::min(m_StoredItems + 1, kMaxStoredItems);
  m_LastCollection = Quorvane::UTCNow();
  // After the tenth gift, at position 9, the sequence wraps to 0.
  m_Position = m_Position + 1 < kDays ? m_Position + 1 : 0;
  if (m_Hooks) m_Hooks->ScheduleReminder(kWaitSeconds);
  if (m_Hooks) m_Hooks->AutoSave(false);
  m_Shown = false;
}

void CDailyReward::CollectStoredItems() {
  // Asked before the loop, which runs the count down to 0.
  if (m_StoredItems > 0 && m_Hooks) m_Hooks->ShowAnimalBonus();
  // Without a daily animal in the catalogue the gift is counted and dropped.
  const char* uid = GetGiftUid(kDays);
  const bool known = std::strcmp(uid, kDailyAnimal) != 0;
  for (; m_StoredItems > 0; --m_StoredItems)
    if (known && m_Hooks) m_Hooks->StoreItem(uid);
  if (m_Hooks) m_Hooks->AutoSave(true);
}
