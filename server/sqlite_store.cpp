// The SQLite store: one file, made on first start. Writers take the file's lock when their
// transaction begins, so that two requests never interleave their changes.
#include <sqlite3.h>

#include "server/store.h"

namespace menagerie_server {

namespace {

class SqliteConnection : public Connection {
 public:
  explicit SqliteConnection(sqlite3* db) : m_Db(db) {}
  ~SqliteConnection() override { sqlite3_close_v2(m_Db); }

  bool Exec(const std::string& sql, const SqlArgs& args, SqlRows* rows, std::string& error,
            bool& transient) override {
    transient = false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_Db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK)
      return Fail(error, transient);
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string name = "$" + std::to_string(i + 1);
      const int index = sqlite3_bind_parameter_index(stmt, name.c_str());
      if (index == 0) continue;
      const SqlValue& v = args[i];
      if (std::holds_alternative<int64_t>(v)) {
        sqlite3_bind_int64(stmt, index, std::get<int64_t>(v));
      } else if (std::holds_alternative<std::string>(v)) {
        const std::string& text = std::get<std::string>(v);
        sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      } else {
        sqlite3_bind_null(stmt, index);
      }
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (!rows) continue;
      SqlRow row;
      const int n = sqlite3_column_count(stmt);
      for (int c = 0; c < n; ++c) {
        if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
          row.columns.emplace_back();
        } else {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
          row.columns.emplace_back(std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, c))));
        }
      }
      rows->push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Fail(error, transient);
    return true;
  }

  const char* BeginStatement(bool writes) const override { return writes ? "BEGIN IMMEDIATE" : "BEGIN"; }
  bool IsPostgres() const override { return false; }

 private:
  bool Fail(std::string& error, bool& transient) {
    const int code = sqlite3_extended_errcode(m_Db) & 0xff;
    transient = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    error = sqlite3_errmsg(m_Db);
    return false;
  }

  sqlite3* m_Db;
};

class SqliteStore : public Store {
 public:
  SqliteStore(std::string path, bool syncEachCommit)
      : m_Path(std::move(path)), m_SyncEachCommit(syncEachCommit) {}

 protected:
  bool QueueWriters() const override { return true; }

  std::unique_ptr<Connection> Connect(std::string& error) override {
    sqlite3* db = nullptr;
    // A private in-memory store is shared by this process's connections under one name.
    const bool memory = m_Path == ":memory:";
    const std::string name = memory ? "file:menagerie-" + std::to_string(reinterpret_cast<uintptr_t>(this)) +
                                          "?mode=memory&cache=shared"
                                    : m_Path;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
      error = "cannot open " + m_Path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
      sqlite3_close_v2(db);
      return nullptr;
    }
    auto connection = std::make_unique<SqliteConnection>(db);
    sqlite3_busy_timeout(db, 5000);
    SqlRows ignored;
    bool transient = false;
    // WAL lets readers go on while one request writes. With it, NORMAL keeps every commit
    // through a crash of the process; FULL also through a crash of the machine.
    const char* sync = m_SyncEachCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    for (const char* pragma : {"PRAGMA journal_mode=WAL", sync})
      if (!memory && !connection->Exec(pragma, {}, &ignored, error, transient)) return nullptr;
    if (memory && !m_Keeper) {
      // The shared in-memory database lives as long as one connection to it is open.
      sqlite3* keeper = nullptr;
      sqlite3_open_v2(name.c_str(), &keeper, flags, nullptr);
      m_Keeper = std::make_unique<SqliteConnection>(keeper);
    }
    return connection;
  }

 private:
  std::string m_Path;
  bool m_SyncEachCommit;
  std::unique_ptr<SqliteConnection> m_Keeper;
};

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::string& path, std::string& error, bool syncEachCommit) {
  auto store = std::make_unique<SqliteStore>(path, syncEachCommit);
  // Opening once here reports a path that cannot be opened before the server starts listening.
  if (!store->Transact([](Tx&) {}, error)) return nullptr;
  return store;
}

}  // namespace menagerie_server
