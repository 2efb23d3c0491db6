#pragma once
// The server's store: SQLite in one file, or PostgreSQL shared by several server processes. Every
// request that reads or changes the world runs as one transaction through Store::Transact; the
// SQL is common to both, with "$1", "$2"... for the arguments.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace menagerie_server {

using SqlValue = std::variant<std::nullptr_t, int64_t, std::string>;
using SqlArgs = std::vector<SqlValue>;

struct SqlRow {
  std::vector<std::optional<std::string>> columns;
  bool IsNull(size_t i) const { return i >= columns.size() || !columns[i]; }
  std::string Text(size_t i) const { return IsNull(i) ? std::string() : *columns[i]; }
  int64_t Int(size_t i) const;
};
using SqlRows = std::vector<SqlRow>;

// One open connection, used by one request at a time.
class Connection {
 public:
  virtual ~Connection() = default;
  // Runs one statement; false with the reason in error. transient: worth running the whole
  // transaction again (a busy file, a deadlock or a serialisation failure).
  virtual bool Exec(const std::string& sql, const SqlArgs& args, SqlRows* rows, std::string& error,
                    bool& transient) = 0;
  // The statement that opens a transaction; one that writes takes SQLite's file lock at once.
  virtual const char* BeginStatement(bool writes) const = 0;
  virtual bool IsPostgres() const = 0;
};

// A transaction in progress. The first failing statement makes every later one do nothing and
// the transaction roll back, so that the methods read like straight-line code.
class Tx {
 public:
  explicit Tx(Connection& connection) : m_Connection(connection) {}
  SqlRows Query(const std::string& sql, const SqlArgs& args = {});
  // The first row, or none.
  std::optional<SqlRow> One(const std::string& sql, const SqlArgs& args = {});
  void Run(const std::string& sql, const SqlArgs& args = {}) { Query(sql, args); }
  bool Failed() const { return m_Failed; }
  bool Transient() const { return m_Transient; }
  const std::string& Error() const { return m_Error; }
  bool IsPostgres() const { return m_Connection.IsPostgres(); }
  // Ends the transaction without its changes (a refused request changes nothing).
  void Abandon() { m_Abandoned = true; }
  bool Abandoned() const { return m_Abandoned; }

 private:
  Connection& m_Connection;
  bool m_Failed = false, m_Transient = false, m_Abandoned = false;
  std::string m_Error;
};

class Store {
 public:
  // "postgresql://..." or "postgres://..." opens PostgreSQL; anything else is a SQLite file
  // (":memory:" for a private one). The schema is made or brought up to date. Null with the
  // reason in error when the store cannot be opened. syncEachCommit false (SQLite only): a
  // commit survives a crash of the process but not of the machine, and writes are much faster.
  static std::unique_ptr<Store> Open(const std::string& location, std::string& error,
                                     bool syncEachCommit = true);
  virtual ~Store() = default;

  // Runs work in one transaction, again from the start when the store asks for it; the changes
  // are committed when work ends without a failed statement or Abandon. False with the reason
  // when the store failed.
  bool Transact(const std::function<void(Tx&)>& work, std::string& error, bool writes = true);

  // The schema version this build writes.
  static int CurrentSchemaVersion();

 protected:
  virtual std::unique_ptr<Connection> Connect(std::string& error) = 0;
  // True when this process's writers should take turns before the store's own lock: SQLite's
  // lock makes a waiting writer sleep and poll, which is far slower than a queue.
  virtual bool QueueWriters() const { return false; }
  bool Migrate(std::string& error);
  // Connections kept for reuse: one per request in progress.
  std::unique_ptr<Connection> Lease(std::string& error);
  void Return(std::unique_ptr<Connection> connection);

 private:
  std::mutex m_Mutex;
  std::mutex m_WriteTurn;
  std::vector<std::unique_ptr<Connection>> m_Idle;
};

std::unique_ptr<Store> OpenSqliteStore(const std::string& path, std::string& error, bool syncEachCommit);
std::unique_ptr<Store> OpenPostgresStore(const std::string& url, std::string& error);

}  // namespace menagerie_server
