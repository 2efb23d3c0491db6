#pragma once
// Tests that run once on SQLite and once on PostgreSQL: each gets a store of its own (a SQLite
// file in a temporary folder, or a new database in the private cluster) and a server on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "server_process.h"

namespace server_tests {

class StoreTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override;
  // Starts (or starts again) a server on this test's store with these extra options.
  void StartServer(std::vector<std::string> extra = {"--test-controls"});
  RpcClient& Client() { return *m_Client; }
  // Two players who are friends.
  void MakeFriends(const Identity& a, const Identity& b);

  std::string m_Store;
  TempDir m_Temp;
  std::unique_ptr<ServerProcess> m_Server;
  std::unique_ptr<RpcClient> m_Client;
};

// Instantiates a suite of StoreTest for both stores.
#define STORE_TEST_SUITE(Suite)                                         \
  INSTANTIATE_TEST_SUITE_P(Sqlite, Suite, ::testing::Values("sqlite")); \
  INSTANTIATE_TEST_SUITE_P(Postgres, Suite, ::testing::Values("postgres"))

}  // namespace server_tests
