/*
 * Gives each test an unused store, then a server and a client on it. "sqlite" means a path in the
 * test's own folder; the other parameter means a new database in one cluster the tests share.
 * StartServer can be called again within a test and keeps the store, so data outlives the restart.
 */
#include "store_fixture.h"

#include <atomic>

#include "server/private_cluster.h"

namespace server_tests {

namespace {

// One cluster for the whole test program, made on first use and removed at exit.
menagerie_server::PrivateCluster* Cluster(std::string& whyNot) {
  static std::string reason;
  static std::unique_ptr<menagerie_server::PrivateCluster> cluster =
      menagerie_server::PrivateCluster::Start(reason);
  whyNot = reason;
  return cluster.get();
}

}  // namespace

void StoreTest::SetUp() {
  if (GetParam() == "sqlite") {
    m_Store = m_Temp.path + "/world.db";
  } else {
    std::string whyNot;
    menagerie_server::PrivateCluster* cluster = Cluster(whyNot);
    // Absent binaries skip the test; a cluster that is installed but doesn't start fails it.
    if (!cluster && menagerie_server::PrivateCluster::FindBinaries().empty()) GTEST_SKIP() << whyNot;
    ASSERT_TRUE(cluster) << whyNot;
    static std::atomic<int> next{0};
    // Process id and counter keep names apart, as in world4711_0.
    const std::string name = "world" + std::to_string(getpid()) + "_" + std::to_string(next++);
    m_Store = cluster->CreateDatabase(name, whyNot);
    ASSERT_FALSE(m_Store.empty()) << whyNot;
  }
  StartServer();
}

void StoreTest::StartServer(std::vector<std::string> extra) {
  // The old server must be gone before another opens the store, and its client knows only the old
  // port.
  m_Client.reset();
  m_Server.reset();
  extra.insert(extra.begin(), {"--db", m_Store});
  m_Server = std::make_unique<ServerProcess>(extra);
  ASSERT_TRUE(m_Server->Ready()) << "the server did not start: " << m_Server->FirstLine() << "\n"
                                 << m_Server->Log();
  m_Client = std::make_unique<RpcClient>(m_Server->Port());
}

void StoreTest::MakeFriends(const Identity& a, const Identity& b) {
  const Json r = Client().Call("addFriend", {{"friendCode", b.friendCode}}, a);
  ASSERT_TRUE(r.value("success", false)) << r.dump();
}

}  // namespace server_tests
