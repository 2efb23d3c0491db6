#pragma once
// The social map's hooks as the game fills them today: a visited park is loaded read-only into the
// "friendMap" park state, which then starts. The advisor, the friend items and the park's accounts
// belong to parts not built yet: those calls only log.
#include "online/social_map_hooks.h"

class CSocialMapGameHost : public ISocialMapHost {
 public:
  static constexpr const char* kVisitState = "friendMap";

  void ShowAdvisor(int actor, const std::string& textId) override;
  void OnFriendsChanged() override {}
  bool UnlockFriendItems() override { return false; }
  void ShowBonus(int) override {}
  bool VisitPark(Quorvane::CSave& save, const std::string& ownerId, bool isFriend) override;
  void AddExpense(int32_t amount) override;
  int64_t GetCash() override { return 0; }
};
