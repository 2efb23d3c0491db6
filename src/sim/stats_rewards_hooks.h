#pragma once
// What the server rewards need: the game-server client's two calls (offline it answers every call
// at once with the no-connection error), and where a reward goes in the game.
#include <cstdint>
#include <string>
#include <vector>

class IRewardServer {
 public:
  // status 0: success; otherwise -1 with the client's error (3: no connection).
  using RewardsDone = void (*)(void* user, int status, const std::vector<std::string>& rewardIds);
  // The reward's "rewardType" and "rewardData"; hasData false when the answer carried none.
  using AckDone = void (*)(void* user, int status, const std::string& rewardId, bool hasData,
                           const std::string& type, const std::string& data);

  virtual ~IRewardServer() = default;
  virtual void GetMyRewards(RewardsDone done, void* user) = 0;
  virtual void AckReward(const std::string& rewardId, AckDone done, void* user) = 0;
};

class IRewardTarget {
 public:
  virtual ~IRewardTarget() = default;
  // The player's AP, shown by the bonus display (type 3).
  virtual void AddStrong(int32_t amount) = 0;
  // The park simulator's cash, paid at once.
  virtual void AddIncome(int32_t amount) = 0;
  // An animal logic resource of that uid exists.
  virtual bool IsAnimal(const char* uid) const = 0;
  // One animal into the inventory, shown by the bonus display (type 5).
  virtual void StoreAnimal(const char* uid) = 0;
  virtual void AutoSave() = 0;
};
