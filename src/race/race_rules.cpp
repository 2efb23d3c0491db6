/*
 * Supplies the race's arithmetic and checks as free functions that keep no state between calls.
 * CheckConfig answers with a reason text, empty when the configuration can run, and
 * StandardRewards lists the prizes in the same order as the place index that DrawPlace returns.
 * RewardAmount turns a prize's decimal text into a number, from which RewardColumnIcon picks a
 * picture.
 */
#include "race/race_rules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "race/race_config_rsc.h"
#include "resources/rsc_manager.h"

namespace RaceRules {

// With the default odds the running sums are about 0.04, 0.26, 0.60, 0.90 and 1. So u = 0.3 fails
// the first two intervals and gives index 2, the third place. A u exactly on a border goes to the
// better place, as the lower interval is tested first.
int DrawPlace(float u, const std::array<float, kPlaceCount>& odds) {
  float sum = 0;
  for (int i = 0; i < kPlaceCount; ++i) {
    const float before = sum;
    sum += odds[size_t(i)];
    if (u >= before && u <= sum) return i;
  }
  // Reached when rounding leaves the final sum just below u, or when u is not a number.
  return kPlaceCount - 1;
}

std::vector<SGotchaReward> StandardRewards(const char* itemUid) {
  std::vector<SGotchaReward> rewards;
  rewards.push_back({SGotchaReward::TYPE_ITEM, itemUid ? itemUid : ""});
  rewards.push_back({SGotchaReward::TYPE_AP, std::to_string(kSecondPrizeAP).c_str()});
  for (int32_t cash : kCashPrizes)
    rewards.push_back({SGotchaReward::TYPE_CASH, std::to_string(cash).c_str()});
  return rewards;
}

namespace {

bool HasFile(const std::string& folder, const char* file, const char* className) {
  return g_RscManager.GetRsc(folder.c_str(), file, className) != nullptr;
}

}  // namespace

// Stops at the first problem found, so the text names a single runner or prize even if several are
// unusable.
std::string CheckConfig(const CRaceConfigRsc* config) {
  if (!config) return std::string("no race configuration \"/") + CRaceConfigRsc::kPath + "\" in the data set";
  if (config->GetRunnerCount() < kRunnerCount)
    return "the race configuration lists " + std::to_string(config->GetRunnerCount()) +
           " runners; it needs at least " + std::to_string(kRunnerCount);
  if (config->GetRewardCount() < 1) return "the race configuration lists no prize item";
  for (const TDynString<>& uid : config->GetRunners()) {
    const std::string folder = CRscManager::UID2CatalogPath(uid.GetData());
    if (folder.empty() || !HasFile(folder, "drawable", "CAnimal") ||
        !HasFile(folder, "logic", "CAnimalLogicRsc") || !HasFile(folder, "animation", "CSpriteAnimRsc"))
      return std::string("the runner \"") + uid.GetData() +
             "\" has no animal drawable, logic and animation in the data set";
  }
  for (const TDynString<>& uid : config->GetRewards()) {
    const std::string folder = CRscManager::UID2CatalogPath(uid.GetData());
    if (folder.empty() || !HasFile(folder, "shopitem", "CShopItemRsc"))
      return std::string("the prize \"") + uid.GetData() + "\" is no shop item of the data set";
  }
  return {};
}

int32_t RewardAmount(const SGotchaReward& reward) {
  const char* text = reward.m_Value.GetData();
  if (!text || !*text) return 0;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  // Text such as "12a" stops the parse at the "a" and counts as 0. Digits too many for a long long
  // come back as its maximum, which the next line cuts to INT32_MAX.
  if (*end != '\0' || value < 0) return 0;
  return value > INT32_MAX ? INT32_MAX : int32_t(value);
}

const char* RewardColumnIcon(const SGotchaReward& reward) {
  const int32_t amount = RewardAmount(reward);
  // Of the standard prizes, 3000 takes the second picture, 2000 and 1000 the first.
  if (reward.m_Type == SGotchaReward::TYPE_CASH)
    return amount <= 2000 ? "gotcha/ico_reward04" : "gotcha/ico_reward02";
  if (reward.m_Type == SGotchaReward::TYPE_AP)
    return amount <= 20 ? "gotcha/ico_reward03" : "gotcha/ico_reward01";
  return nullptr;
}

std::string FormatCountdown(float seconds) {
  // Written as a negated test so that a NaN, which fails every comparison, also becomes 0.
  if (!(seconds > 0)) seconds = 0;
  // Beyond a hundred hours the parts would no longer fit two digits each.
  const long long total = (long long)std::fmin(std::floor(seconds), 99.0 * 3600 + 59 * 60 + 59);
  char text[16];
  // 3725.9 seconds are floored to 3725 and print as 01:02:05.
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
  return text;
}

}  // namespace RaceRules
