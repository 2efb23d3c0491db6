#pragma once
// The rules of the animal race that do not depend on the map: the five prizes, the draw of the
// player's place, which runner record the player's animal takes, and the checks that a race
// configuration can run. The race state and its screens call these; the tests drive them alone.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/dyn_string.h"

class CRaceConfigRsc;

// One prize: an item (its uid), cash or AP (an amount in decimal).
struct SGotchaReward {
  enum EType : int32_t { TYPE_ITEM = 0, TYPE_CASH = 1, TYPE_AP = 2 };
  int32_t m_Type = TYPE_ITEM;
  TDynString<> m_Value;
};

namespace RaceRules {

constexpr int kRunnerCount = 5;
constexpr int kPlaceCount = 5;
// Entry i: the chance that the player's runner finishes in place i + 1.
constexpr std::array<float, kPlaceCount> kPlaceOdds = {0.04f, 0.22f, 0.34f, 0.3f, 0.1f};
// What the second to fifth places win.
constexpr int32_t kSecondPrizeAP = 40;
constexpr std::array<int32_t, 3> kCashPrizes = {3000, 2000, 1000};
// A race whose runners have not all crossed the line by then ends in their speed order.
constexpr float kRaceTimeLimit = 60.f;
// The price of a race without a token.
constexpr int32_t kRacePriceAP = 10;

// The place index (0 = first) for u in [0, 1]: the first entry whose closed interval of the
// running sum holds u, else the last.
int DrawPlace(float u, const std::array<float, kPlaceCount>& odds = kPlaceOdds);
// The runner record (records sorted slowest first) whose speed lands the player in that place.
inline int PlayerRecordIndex(int place, int count) {
  return count - place - 1;
}
// The five prizes in place order: the item, then the AP and the cash amounts.
std::vector<SGotchaReward> StandardRewards(const char* itemUid);
// An index in 0 .. count - 1 from uniform 32-bit draws, rejecting the draws that would favour
// the low values; 0 for a count below 1.
template <class Draw>
int UniformIndex(int count, Draw&& draw) {
  if (count <= 1) return 0;
  const uint64_t range = uint64_t(count);
  const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % range);
  uint64_t value = 0;
  do value = uint64_t(uint32_t(draw()));
  while (value >= limit);
  return int(value % range);
}
// Why the configuration cannot run a race (fewer than five runners, no prize item, a uid with no
// folder in the catalogue or missing what the race shows of it); empty when it can.
std::string CheckConfig(const CRaceConfigRsc* config);
// The amount of a cash or AP prize; 0 for text that is not a whole non-negative number.
int32_t RewardAmount(const SGotchaReward& reward);
// The prize column's picture of a cash or AP prize; null for an item.
const char* RewardColumnIcon(const SGotchaReward& reward);
// Seconds as "hh:mm:ss", each part truncated; negative or not a number shows 00:00:00.
std::string FormatCountdown(float seconds);

}  // namespace RaceRules
