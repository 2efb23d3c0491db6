#pragma once
// A throwaway PostgreSQL cluster in a temporary folder, reached over a unix socket in that
// folder: for the server's tests and its load test. When run as root, the cluster runs as the
// user "nobody", since PostgreSQL refuses to run as root.
#include <memory>
#include <string>

namespace menagerie_server {

class PrivateCluster {
 public:
  // Null with the reason when PostgreSQL is not installed or the cluster does not start.
  // durable false turns fsync off, for tests that never crash the machine.
  static std::unique_ptr<PrivateCluster> Start(std::string& whyNot, bool durable = false);
  // The folder of initdb and pg_ctl, or "" when PostgreSQL is not installed.
  static std::string FindBinaries();
  ~PrivateCluster();

  // A connection address for the server's --db.
  std::string Url() const;
  // Makes a new, empty database (name: letters, digits and "_"); answers its address, or "" with
  // the reason in error.
  std::string CreateDatabase(const std::string& name, std::string& error) const;

 private:
  PrivateCluster() = default;
  bool Run(const std::string& command) const;

  std::string m_Bin, m_Dir, m_RunAs;
};

}  // namespace menagerie_server
