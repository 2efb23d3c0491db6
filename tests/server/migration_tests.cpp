// A store made by an earlier server is brought up to date on start, keeping what it holds.
#include <gtest/gtest.h>

#include "server/store.h"
#include "store_fixture.h"

namespace server_tests {

namespace {

class ServerMigration : public StoreTest {};
STORE_TEST_SUITE(ServerMigration);

}  // namespace

TEST_P(ServerMigration, AStoreOfTheFirstSchemaIsBroughtUpToDate) {
  const Identity alice = Client().NewPlayer("Alice"), bob = Client().NewPlayer("Bob");
  MakeFriends(bob, alice);
  ASSERT_EQ(ErrorCode(Client().Call("sendCash", {{"to", alice.id}, {"amount", 1000}}, bob)), 0);
  // Stops the server before the schema is changed under it; the StartServer below then meets the
  // old schema as a fresh start would.
  m_Server.reset();
  // Back to the first schema: no gift ids yet.
  std::string error;
  {
    std::unique_ptr<menagerie_server::Store> store = menagerie_server::Store::Open(m_Store, error);
    ASSERT_TRUE(store) << error;
    ASSERT_TRUE(store->Transact(
        [](menagerie_server::Tx& tx) {
          // The index goes before the column, because SQLite refuses to drop a column that an
          // index still uses. Setting the version in the same transaction keeps the number and the
          // tables in step.
          tx.Run("DROP INDEX notifications_gift");
          tx.Run("ALTER TABLE notifications DROP COLUMN gift_id");
          tx.Run("UPDATE schema_version SET version = 1");
        },
        error))
        << error;
  }
  StartServer();
  EXPECT_EQ(Client().Call("getNotifications", {}, alice)["data"].size(), 1u) << "the earlier gift is kept";
  // Sends the same giftId twice. Both calls must succeed, yet only one gift is added, so Alice
  // ends with the earlier one plus one, which is 2.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(
        ErrorCode(Client().Call("sendCash", {{"to", alice.id}, {"amount", 2000}, {"giftId", "g"}}, bob)), 0);
  EXPECT_EQ(Client().Call("getNotifications", {}, alice)["data"].size(), 2u);
  std::unique_ptr<menagerie_server::Store> store = menagerie_server::Store::Open(m_Store, error);
  ASSERT_TRUE(store) << error;
  int64_t version = 0;
  store->Transact(
      [&](menagerie_server::Tx& tx) { version = tx.One("SELECT version FROM schema_version")->Int(0); },
      error);
  // Compares with the server's own constant, so the test stays valid when later schema versions
  // are added.
  EXPECT_EQ(version, menagerie_server::Store::CurrentSchemaVersion());
}

}  // namespace server_tests
