/*
 * Runs SQL work as transactions over pooled connections and brings a store's schema up to date
 * when it is opened. Open picks the backend by the location and migrates it; Transact leases a
 * connection, begins, calls the work with a Tx, then commits or rolls back. Tx remembers a failed
 * query, so Transact can judge the work once it has returned. After a transient failure the whole
 * work is called again, so it must bear being run from the start more than once.
 */
#include "server/store.h"

#include <cstdlib>
#include <utility>

namespace menagerie_server {

namespace {

// Each step brings the schema from the version before it to its own number; a step never
// changes once released, so a store made by any earlier build can be brought up to date.
// "{serial}" is an ever-growing integer key in either dialect.
const std::vector<std::vector<std::string>>& Migrations() {
  // The schema version is the number of steps applied: steps[0] takes version 0 to 1. New tables
  // or columns belong in a further step at the end.
  static const std::vector<std::vector<std::string>> steps = {
      {
          "CREATE TABLE players (id TEXT PRIMARY KEY, name TEXT NOT NULL, friend_code TEXT NOT NULL UNIQUE,"
          " email TEXT NOT NULL DEFAULT '', facebook_id TEXT NOT NULL DEFAULT '',"
          " google_id TEXT NOT NULL DEFAULT '', details TEXT NOT NULL DEFAULT '{}',"
          " push_token TEXT NOT NULL DEFAULT '', push_os TEXT NOT NULL DEFAULT '',"
          " push_version TEXT NOT NULL DEFAULT '', created BIGINT NOT NULL, writes BIGINT NOT NULL DEFAULT "
          "0)",
          "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL, created BIGINT NOT "
          "NULL)",
          "CREATE TABLE social_logins (kind TEXT NOT NULL, token_hash TEXT NOT NULL, player_id TEXT NOT NULL,"
          " PRIMARY KEY (kind, token_hash))",
          "CREATE TABLE saves (player_id TEXT PRIMARY KEY, raw TEXT NOT NULL, hash TEXT NOT NULL,"
          " save_counter BIGINT NOT NULL, meta TEXT NOT NULL, score BIGINT NOT NULL, updated BIGINT NOT "
          "NULL)",
          "CREATE TABLE friends (player_id TEXT NOT NULL, friend_id TEXT NOT NULL, since BIGINT NOT NULL,"
          " PRIMARY KEY (player_id, friend_id))",
          "CREATE TABLE notifications (seq {serial}, player_id TEXT NOT NULL, type TEXT NOT NULL,"
          " from_id TEXT NOT NULL, from_name TEXT NOT NULL, message TEXT NOT NULL DEFAULT '',"
          " title TEXT NOT NULL DEFAULT '', payload TEXT NOT NULL DEFAULT '{}', amount BIGINT NOT NULL "
          "DEFAULT 0,"
          " day BIGINT NOT NULL, acked INTEGER NOT NULL DEFAULT 0, response INTEGER, created BIGINT NOT "
          "NULL)",
          "CREATE INDEX notifications_unacked ON notifications (player_id, acked, seq)",
          "CREATE INDEX notifications_sent ON notifications (from_id, type, day)",
          "CREATE TABLE rewards (seq {serial}, player_id TEXT NOT NULL, type TEXT NOT NULL, data TEXT NOT "
          "NULL,"
          " source TEXT NOT NULL, acked INTEGER NOT NULL DEFAULT 0)",
          "CREATE INDEX rewards_player ON rewards (player_id, acked)",
      },
  };
  return steps;
}

std::string InDialect(std::string sql, bool postgres) {
  const std::string serial = postgres ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT";
  // The search starts from the front after each replacement and ends because neither serial text
  // holds the placeholder, which is 8 characters long.
  for (size_t at = sql.find("{serial}"); at != std::string::npos; at = sql.find("{serial}"))
    sql.replace(at, 8, serial);
  return sql;
}

}  // namespace

int64_t SqlRow::Int(size_t i) const {
  // NULL and text that does not start with a number both give 0.
  return IsNull(i) ? 0 : std::strtoll(columns[i]->c_str(), nullptr, 10);
}

SqlRows Tx::Query(const std::string& sql, const SqlArgs& args) {
  SqlRows rows;
  // After a failure nothing more is sent, so the first error is the one kept. The work sees no
  // rows, just as for an empty result.
  if (m_Failed) return rows;
  if (!m_Connection.Exec(sql, args, &rows, m_Error, m_Transient)) {
    m_Failed = true;
    rows.clear();
  }
  return rows;
}

std::optional<SqlRow> Tx::One(const std::string& sql, const SqlArgs& args) {
  SqlRows rows = Query(sql, args);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

int Store::CurrentSchemaVersion() {
  return static_cast<int>(Migrations().size());
}

std::unique_ptr<Store> Store::Open(const std::string& location, std::string& error, bool syncEachCommit) {
  // The prefixes count only at the very start; any other location is taken as an SQLite path.
  // syncEachCommit goes to SQLite alone.
  const bool postgres = location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
  std::unique_ptr<Store> store =
      postgres ? OpenPostgresStore(location, error) : OpenSqliteStore(location, error, syncEachCommit);
  if (store && !store->Migrate(error)) return nullptr;
  return store;
}

std::unique_ptr<Connection> Store::Lease(std::string& error) {
  {
    // The lock ends before Connect, so a slow connection attempt does not hold up threads that
    // take or return an idle one.
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Idle.empty()) {
      std::unique_ptr<Connection> c = std::move(m_Idle.back());
      m_Idle.pop_back();
      return c;
    }
  }
  return Connect(error);
}

void Store::Return(std::unique_ptr<Connection> connection) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Idle.push_back(std::move(connection));
}

bool Store::Transact(const std::function<void(Tx&)>& work, std::string& error, bool writes) {
  std::unique_ptr<Connection> c = Lease(error);
  if (!c) return false;
  std::unique_lock<std::mutex> turn(m_WriteTurn, std::defer_lock);
  // Held until Transact returns, through all attempts, so the queued writers of this store object
  // go one at a time.
  if (writes && QueueWriters()) turn.lock();
  constexpr int kAttempts = 8;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    SqlRows none;
    bool transient = false;
    if (!c->Exec(c->BeginStatement(writes), {}, &none, error, transient)) {
      if (transient) continue;
      return false;  // a broken connection is not given back to the pool
    }
    Tx tx(*c);
    work(tx);
    if (tx.Failed() || tx.Abandoned()) {
      std::string ignored;
      bool alsoIgnored = false;
      // A connection that cannot roll back is destroyed rather than pooled, since its next user
      // could find a transaction still open.
      if (!c->Exec("ROLLBACK", {}, &none, ignored, alsoIgnored)) return false;
      // Only a failed transaction is retried or reported; an abandoned one counts as done and
      // answers true.
      if (tx.Failed() && tx.Transient()) continue;
      Return(std::move(c));
      if (tx.Failed()) error = tx.Error();
      return !tx.Failed();
    }
    if (c->Exec("COMMIT", {}, &none, error, transient)) {
      Return(std::move(c));
      return true;
    }
    std::string ignored;
    bool alsoIgnored = false;
    // A refused COMMIT can leave the transaction open, which would make the next BEGIN on this
    // connection fail.
    c->Exec("ROLLBACK", {}, &none, ignored, alsoIgnored);
    if (!transient) {
      Return(std::move(c));
      return false;
    }
  }
  Return(std::move(c));
  error = "the store stayed busy";
  return false;
}

bool Store::Migrate(std::string& error) {
  bool newer = false;
  const bool done = Transact(
      [&newer](Tx& tx) {
        // Two processes starting on one PostgreSQL store take turns; SQLite's write lock does it
        // for a file.
        if (tx.IsPostgres()) tx.Run("SELECT pg_advisory_xact_lock(7261)");
        tx.Run("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        // No row means a new store: it starts at version 0 and gets the row that the UPDATE below
        // needs.
        std::optional<SqlRow> row = tx.One("SELECT version FROM schema_version");
        int version = row ? static_cast<int>(row->Int(0)) : 0;
        if (!row) tx.Run("INSERT INTO schema_version (version) VALUES (0)");
        const auto& steps = Migrations();
        if (version > static_cast<int>(steps.size())) {
          newer = true;
          return tx.Abandon();
        }
        // A store at version 0 runs steps[0] and is then marked 1; at the current version no step
        // runs. The steps and the new number share one transaction, so a failure leaves the old
        // version in place.
        for (; version < static_cast<int>(steps.size()); ++version)
          for (const std::string& sql : steps[version]) tx.Run(InDialect(sql, tx.IsPostgres()));
        tx.Run("UPDATE schema_version SET version = $1", {int64_t{version}});
      },
      error);
  if (newer)
    error = "the store was made by a newer server (schema above version " +
            std::to_string(CurrentSchemaVersion()) + ")";
  // Abandon lets Transact answer true, so newer has to be tested as well.
  return done && !newer;
}

}  // namespace menagerie_server
