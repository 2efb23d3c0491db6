/*
 * Runs a temporary PostgreSQL server of its own for as long as a PrivateCluster object lives.
 * Start finds the installed programs, makes a temporary folder, creates a cluster in it and starts
 * the server; CreateDatabase and Url then work against that running server. The folder is the
 * shared state: it holds the data, both logs and the socket through which clients connect. A
 * failed Start explains itself in whyNot, and the destructor clears away whatever had been made by
 * then.
 */
#include "server/private_cluster.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace menagerie_server {

namespace fs = std::filesystem;

// Picks the highest version that has both programs. Folder names are compared as numbers, so 16
// beats 9, which text order would reverse. A missing folder gives an empty loop and an empty
// answer, without an exception.
std::string PrivateCluster::FindBinaries() {
  std::error_code ec;
  std::string best;
  int bestVersion = -1;
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
    const fs::path bin = entry.path() / "bin";
    const int version = std::atoi(entry.path().filename().c_str());
    if (fs::exists(bin / "initdb", ec) && fs::exists(bin / "pg_ctl", ec) && version > bestVersion) {
      best = bin.string();
      bestVersion = version;
    }
  }
  return best;
}

namespace {
// Gives the last 600 bytes of a log, where the reason for a failure usually stands, or nothing if
// it cannot be read.
std::string Tail(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  const std::string all = text.str();
  return all.size() > 600 ? all.substr(all.size() - 600) : all;
}
}  // namespace

// Runs a shell command, as the other user if one is set, and appends its output to setup.log. It
// changes to the cluster's folder first, since that user may have no access to the current one;
// m_Dir must therefore be set.
bool PrivateCluster::Run(const std::string& command) const {
  const std::string as = m_RunAs.empty() ? "" : "runuser -u " + m_RunAs + " -- ";
  const std::string line = "cd '" + m_Dir + "' && " + as + command + " >>'" + m_Dir + "/setup.log' 2>&1";
  return std::system(line.c_str()) == 0;
}

std::unique_ptr<PrivateCluster> PrivateCluster::Start(std::string& whyNot, bool durable) {
  std::unique_ptr<PrivateCluster> cluster(new PrivateCluster);
  cluster->m_Bin = FindBinaries();
  if (cluster->m_Bin.empty()) {
    whyNot = "PostgreSQL is not installed (no initdb under /usr/lib/postgresql/*/bin)";
    return nullptr;
  }
  std::string pattern = (fs::temp_directory_path() / "menagerie-pg-XXXXXX").string();
  // The X characters are replaced in place, so pattern holds the real path afterwards.
  if (!mkdtemp(pattern.data())) {
    whyNot = "cannot make a temporary folder";
    return nullptr;
  }
  // Set only once the folder exists: the destructor takes an empty m_Dir to mean that there is
  // nothing to remove.
  cluster->m_Dir = pattern;
  // PostgreSQL refuses to run as root, so the folder is handed over before initdb has to write
  // into it.
  if (geteuid() == 0) {
    const passwd* nobody = getpwnam("nobody");
    if (!nobody || chown(pattern.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
      whyNot = "running as root, and cannot hand the cluster folder to the user nobody";
      return nullptr;
    }
    cluster->m_RunAs = "nobody";
  }
  const std::string& dir = cluster->m_Dir;
  // The empty listen_addresses turns TCP off, leaving the socket in the folder. Without durable,
  // commits do not wait for the disk.
  const std::string options = "-k " + dir + " -c listen_addresses= -c max_connections=300" +
                              (durable ? "" : " -c fsync=off -c synchronous_commit=off");
  if (!cluster->Run(cluster->m_Bin + "/initdb -D '" + dir +
                    "/data' -A trust -U menagerie -E UTF8 --no-sync")) {
    whyNot = "initdb failed: " + Tail(dir + "/setup.log");
    return nullptr;
  }
  // The -w makes pg_ctl wait until the server is ready; otherwise a first connection could come
  // too early.
  if (!cluster->Run(cluster->m_Bin + "/pg_ctl -D '" + dir + "/data' -l '" + dir + "/server.log' -w -o '" +
                    options + "' start")) {
    whyNot = "the cluster did not start: " + Tail(dir + "/server.log");
    return nullptr;
  }
  return cluster;
}

// The server is stopped before its files are removed. Immediate mode skips the orderly shutdown,
// as the data is deleted next, and the error code keeps remove_all from throwing in a destructor.
PrivateCluster::~PrivateCluster() {
  if (m_Dir.empty()) return;
  if (fs::exists(m_Dir + "/data/postmaster.pid"))
    Run(m_Bin + "/pg_ctl -D '" + m_Dir + "/data' -m immediate -w stop");
  std::error_code ec;
  fs::remove_all(m_Dir, ec);
}

// A host that is a path makes libpq use the socket in that folder.
std::string PrivateCluster::Url() const {
  return "postgresql://menagerie@/postgres?host=" + m_Dir;
}

}  // namespace menagerie_server

namespace menagerie_server {

// The name goes into the statement unquoted, so it must be a plain lower-case identifier:
// PostgreSQL would fold capitals, and the returned address would then name another database. On
// failure the answer is empty.
std::string PrivateCluster::CreateDatabase(const std::string& name, std::string& error) const {
  PGconn* conn = PQconnectdb(Url().c_str());
  PGresult* made =
      PQstatus(conn) == CONNECTION_OK ? PQexec(conn, ("CREATE DATABASE " + name).c_str()) : nullptr;
  const bool ok = made && PQresultStatus(made) == PGRES_COMMAND_OK;
  if (!ok) error = PQerrorMessage(conn);
  PQclear(made);
  PQfinish(conn);
  return ok ? "postgresql://menagerie@/" + name + "?host=" + m_Dir : "";
}

}  // namespace menagerie_server
