// A server killed in the middle of its work loses nothing it acknowledged: a new one on the same
// store has every player and every gift that was answered with success.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "server/store.h"
#include "store_fixture.h"

namespace server_tests {

namespace {

class ServerCrash : public StoreTest {};
STORE_TEST_SUITE(ServerCrash);

}  // namespace

TEST_P(ServerCrash, AKilledServerLosesNoAcknowledgedWrite) {
  // Every writer uses the same address and every gift goes to Alice. At least 120 rounds of three
  // calls make 360 requests, so the address and player limits are given as 0 and the daily gift
  // limit is set far above what the test can reach.
  StartServer({"--daily-gifts", "1000000000", "--rate-player", "0", "--rate-address", "0", "--quiet"});
  const Identity alice = Client().NewPlayer("Alice");
  // The writers get the plain number, so they never touch m_Server while the main thread kills it.
  const int port = m_Server->Port();
  constexpr int kWriters = 4, kKillAfter = 120;

  std::mutex mutex;
  std::condition_variable progress;
  std::vector<Identity> players;  // acknowledged, each with one acknowledged gift to Alice
  // Atomic because the main thread sets it while the four writers read it without the mutex.
  std::atomic<bool> dead{false};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      RpcClient client(port);
      while (!dead) {
        const Json made = client.Raw(R"({"jsonrpc":"2.0","method":"createProfile","params":{"name":"W)" +
                                     std::to_string(w) + R"("},"id":"1"})");
        // After the kill a call brings no usable answer, and this test or one of the two like it
        // ends the writer. The type is tested first because the lookup by key needs an object.
        if (!made.is_object() || !made["result"].value("success", false)) break;
        const Identity p{made["result"]["data"]["id"], made["result"]["data"]["token"],
                         made["result"]["data"]["friendCode"]};
        const std::string befriend = R"({"jsonrpc":"2.0","method":"addFriend","custom":{"id":")" + p.id +
                                     R"(","token":")" + p.token + R"("},"params":{"friendCode":")" +
                                     alice.friendCode + R"("},"id":"2"})";
        const Json friends = client.Raw(befriend);
        if (!friends.is_object() || !friends["result"].value("success", false)) break;
        const std::string gift = R"({"jsonrpc":"2.0","method":"sendCash","custom":{"id":")" + p.id +
                                 R"(","token":")" + p.token + R"("},"params":{"to":")" + alice.id +
                                 R"(","amount":1000},"id":"3"})";
        const Json sent = client.Raw(gift);
        if (!sent.is_object() || !sent["result"].value("success", false)) break;
        // Reached only when all three calls were answered with success. A gift that was sent but
        // not answered may or may not be in the store, so its player is left out.
        std::lock_guard<std::mutex> lock(mutex);
        players.push_back(p);
        progress.notify_all();
      }
    });
  }
  {
    std::unique_lock<std::mutex> lock(mutex);
    // The writers go on after the count is reached, so the list can grow past 120 before the kill
    // takes effect.
    progress.wait(lock, [&] { return players.size() >= kKillAfter; });
  }
  // Killed while the writers keep sending.
  m_Server->StopWith(SIGKILL);
  dead = true;
  // The threads use the mutex, the list and the flag by reference, so they must end before those
  // go out of scope. After the joins the list can also be read without the lock.
  for (std::thread& t : writers) t.join();

  StartServer({"--quiet", "--rate-player", "0", "--rate-address", "0"});
  std::set<std::string> friendIds;
  // Uses the token Alice got before the kill, so her session must have survived as well.
  const Json friends = Client().Call("getFriends", {}, alice);
  ASSERT_TRUE(friends.value("success", false)) << friends.dump();
  for (const Json& f : friends["data"]) friendIds.insert(f["id"]);
  std::string error;
  std::unique_ptr<menagerie_server::Store> store = menagerie_server::Store::Open(m_Store, error);
  ASSERT_TRUE(store) << error;
  std::set<std::string> givers;
  ASSERT_TRUE(store->Transact(
      [&](menagerie_server::Tx& tx) {
        for (const auto& row :
             tx.Query("SELECT from_id FROM notifications WHERE player_id = $1 AND amount = 1000", {alice.id}))
          givers.insert(row.Text(0));
      },
      error));
  // Checks one direction only: each acknowledged player must be found, while extra friends or
  // gifts in the store are allowed, since a write may have been stored without its answer
  // arriving.
  for (const Identity& p : players) {
    EXPECT_TRUE(Client().Call("getNotifications", {}, p).value("success", false))
        << p.id << "'s session is kept";
    EXPECT_TRUE(friendIds.count(p.id)) << p.id << " is Alice's friend";
    EXPECT_TRUE(givers.count(p.id)) << p.id << "'s gift is kept";
  }
}

}  // namespace server_tests
