#pragma once
// What the social map's server conversation asks of the game: the advisor, the friend items, the
// visited park and the park's accounts. Each may be left null.
#include <cstdint>
#include <string>

namespace Quorvane {
class CSave;
}

class ISocialMapHost {
 public:
  virtual ~ISocialMapHost() = default;
  // actor 0: the reward line, actor 1: errors.
  virtual void ShowAdvisor(int actor, const std::string& textId) = 0;
  // The friends list changed (entries added or cleared): the map lays out its slots again.
  virtual void OnFriendsChanged() = 0;
  // Five friends or more: unlocks every still-locked item of lock kind 4 into the inventory;
  // answers whether any was.
  virtual bool UnlockFriendItems() = 0;
  virtual void ShowBonus(int kind) = 0;
  // A decoded park of another player: the "friendMap" state loads it read-only
  // (CZooMap::LoadGame(save, ownerId, isFriend)) and starts; false when the park does not read.
  virtual bool VisitPark(Quorvane::CSave& save, const std::string& ownerId, bool isFriend) = 0;
  // A gift sent: an expense of category 1.
  virtual void AddExpense(int32_t amount) = 0;
  // The player's cash now: no gift above it is sent, and no expense above it booked.
  virtual int64_t GetCash() = 0;
};
