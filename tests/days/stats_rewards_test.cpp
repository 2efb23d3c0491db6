// Server rewards: offline nothing is asked; each reward is acknowledged and credited once; amounts
// and animals from the server are checked before they reach the player.
#include "sim/stats_rewards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plays the reward server and the player's side for CBalanceManager, so a test decides when and
// how a call is answered. RefreshBalance asks for a list, Answer hands over the ids, the manager
// acknowledges them, and AnswerAck brings the type and data that may be credited to the target.
// Callbacks are kept and not cleared, which lets a test repeat an answer or send it late. The
// manager remembers ids between calls, so the fixture makes a new one for each test.
struct SFakeServer : IRewardServer {
  void GetMyRewards(RewardsDone done, void* user) override {
    ++m_Asked;
    m_Done = done, m_User = user;
  }
  void AckReward(const std::string& id, AckDone done, void* user) override {
    m_Acks.push_back(id);
    m_AckDone = done, m_AckUser = user;
  }
  void Answer(int status, const std::vector<std::string>& ids) { m_Done(m_User, status, ids); }
  void AnswerAck(int status, const std::string& id, const std::string& type, const std::string& data) {
    m_AckDone(m_AckUser, status, id, true, type, data);
  }

  int m_Asked = 0;
  RewardsDone m_Done = nullptr;
  void* m_User = nullptr;
  AckDone m_AckDone = nullptr;
  void* m_AckUser = nullptr;
  std::vector<std::string> m_Acks;
};

// Adds up what was credited. The sums are 64 bits wide although an amount has 32, so repeated
// credits can't overflow them. A single uid counts as an animal, which makes other names fail the
// lookup.
struct SFakeTarget : IRewardTarget {
  void AddStrong(int32_t amount) override { m_Strong += amount; }
  void AddIncome(int32_t amount) override { m_Cash += amount; }
  bool IsAnimal(const char* uid) const override { return std::string(uid) == "animals_akita"; }
  void StoreAnimal(const char* uid) override { m_Animals.push_back(uid); }
  void AutoSave() override { ++m_Saves; }
  int64_t m_Strong = 0, m_Cash = 0;
  int m_Saves = 0;
  std::vector<std::string> m_Animals;
};

class Rewards : public ::testing::Test {
 protected:
  void SetUp() override {
    CBalanceManager::Destroy();
    m_Manager = CBalanceManager::Get();
    m_Manager->SetServer(&m_Server);
    m_Manager->SetTarget(&m_Target);
    m_Manager->SetOnline(true);
  }
  // The manager points at m_Server and m_Target, so it is destroyed while they still exist.
  void TearDown() override { CBalanceManager::Destroy(); }

  SFakeServer m_Server;
  SFakeTarget m_Target;
  CBalanceManager* m_Manager = nullptr;
};

TEST_F(Rewards, OfflineNothingIsAsked) {
  m_Manager->SetOnline(false);
  m_Manager->RefreshBalance();
  EXPECT_EQ(m_Server.m_Asked, 0);
}

TEST_F(Rewards, EachKindIsCreditedOnlyWhenItIsSound) {
  struct SCase {
    const char* type;
    const char* data;
    int64_t cash, strong;
    size_t animals;
  };
  // An amount must be a whole positive number: "12abc" is refused and not read as 12. Too large
  // amounts are cut to kMaxRewardAmount, even with twenty digits, which no 64-bit integer holds.
  // An item must match a known animal's uid exactly.
  const SCase cases[] = {
      {"weak", "500", 500, 0, 0},
      {"strong", "5", 0, 5, 0},
      {"item", "animals_akita", 0, 0, 1},
      {"weak", "-500", 0, 0, 0},
      {"strong", "0", 0, 0, 0},
      {"weak", "12abc", 0, 0, 0},
      {"weak", "99999999999999999999", CBalanceManager::kMaxRewardAmount, 0, 0},
      {"strong", "2000000000", 0, CBalanceManager::kMaxRewardAmount, 0},
      {"item", "x/animals_akita", 0, 0, 0},
      {"item", "animals_nobody", 0, 0, 0},
      {"item", "decorations_palm", 0, 0, 0},
      {"gold", "500", 0, 0, 0},
  };
  int n = 0;
  for (const SCase& c : cases) {
    // Assigning a new value clears the sums in place, so the pointer given to the manager in SetUp
    // stays valid.
    m_Target = SFakeTarget();
    // A fresh id keeps a case from being taken for a repeat of an earlier reward.
    const std::string id = "r" + std::to_string(n++);
    m_Manager->RefreshBalance();
    m_Server.Answer(0, {id});
    ASSERT_EQ(m_Server.m_Acks.back(), id);
    m_Server.AnswerAck(0, id, c.type, c.data);
    EXPECT_EQ(m_Target.m_Cash, c.cash) << c.type << " " << c.data;
    EXPECT_EQ(m_Target.m_Strong, c.strong) << c.type << " " << c.data;
    EXPECT_EQ(m_Target.m_Animals.size(), c.animals) << c.type << " " << c.data;
    // This holds for the refused rewards too, where nothing was credited.
    EXPECT_GE(m_Target.m_Saves, 1) << "an answer with data saves";
  }
}

TEST_F(Rewards, ARewardListedTwiceIsAcknowledgedAndCreditedOnce) {
  m_Manager->RefreshBalance();
  m_Manager->RefreshBalance();
  m_Server.Answer(0, {"a", "b"});
  // The second list arrives while both acknowledgements are still open, so it must not send them
  // again.
  m_Server.Answer(0, {"a", "b"});
  EXPECT_EQ(m_Server.m_Acks, (std::vector<std::string>{"a", "b"}));
  m_Server.AnswerAck(0, "a", "weak", "100");
  // A repeated answer for the same id credits nothing, so the sum stays at 100 and not 200.
  m_Server.AnswerAck(0, "a", "weak", "100");
  EXPECT_EQ(m_Target.m_Cash, 100);
}

TEST_F(Rewards, AFailedCallChangesNothingAndTheRewardComesAgain) {
  m_Manager->RefreshBalance();
  // With a failed status the ids that come along are ignored.
  m_Server.Answer(-1, {"a"});
  EXPECT_TRUE(m_Server.m_Acks.empty());
  m_Server.Answer(0, {"a"});
  // The failure must release the id "a" again. If it stayed marked as under way, the next list
  // would skip it and the reward would be lost.
  m_Server.AnswerAck(-1, "a", "weak", "100");
  EXPECT_EQ(m_Target.m_Cash, 0);
  m_Server.Answer(0, {"a"});
  EXPECT_EQ(m_Server.m_Acks, (std::vector<std::string>{"a", "a"})) << "asked again after the failure";
}

}  // namespace
