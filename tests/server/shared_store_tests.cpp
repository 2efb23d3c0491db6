// Several server processes on one store, as behind a load balancer: they keep nothing between
// requests, so a player made through one is served by the other, and the store's rules hold
// across them (a day's gifts are counted once, whichever process took them).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "store_fixture.h"

namespace server_tests {

namespace {

class ServerSharedStore : public StoreTest {};
STORE_TEST_SUITE(ServerSharedStore);

}  // namespace

TEST_P(ServerSharedStore, TwoProcessesServeOneWorld) {
  ServerProcess other({"--db", m_Store, "--quiet"});
  ASSERT_TRUE(other.Ready()) << other.Log();
  RpcClient second(other.Port());
  const Identity alice = Client().NewPlayer("Alice"), bob = second.NewPlayer("Bob");
  MakeFriends(alice, bob);
  EXPECT_EQ(second.Call("getFriends", {}, bob)["data"][0]["id"], alice.id);

  // Gifts of 5000 from Bob through both processes at once: four fit in the day's 20000.
  std::atomic<int> accepted{0}, refused{0}, ready{0};
  std::vector<std::thread> senders;
  constexpr int kPerProcess = 8;
  for (int port : {m_Server->Port(), other.Port()})
    for (int t = 0; t < kPerProcess; ++t)
      senders.emplace_back([&, port] {
        RpcClient client(port);
        ++ready;
        while (ready < 2 * kPerProcess) std::this_thread::yield();
        const int code = ErrorCode(client.Call("sendCash", {{"to", alice.id}, {"amount", 5000}}, bob));
        (code == 0 ? accepted : refused) += code == 0 || code == 43;
      });
  for (std::thread& t : senders) t.join();
  EXPECT_EQ(accepted, 4);
  EXPECT_EQ(refused, 2 * kPerProcess - 4);
  EXPECT_EQ(Client().Call("getNotifications", {}, alice)["data"].size(), 4u);
}

}  // namespace server_tests
