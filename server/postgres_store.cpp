// The PostgreSQL store, through libpq: several server processes may share it. A request's
// transaction takes row locks where it counts (a sender's daily gift total); a deadlock or a
// serialisation failure runs the whole transaction again.
#include <libpq-fe.h>

#include <cstring>

#include "server/store.h"

namespace menagerie_server {

namespace {

// Owns the libpq connection it is given and closes it when destroyed.
class PostgresConnection : public Connection {
 public:
  explicit PostgresConnection(PGconn* conn) : m_Conn(conn) {}
  ~PostgresConnection() override { PQfinish(m_Conn); }

  // Runs one statement with its bound values. Rows may be null when the caller wants no result;
  // otherwise the rows are appended. On failure it answers false with the error text, and
  // transient says whether running the transaction again makes sense.
  bool Exec(const std::string& sql, const SqlArgs& args, SqlRows* rows, std::string& error,
            bool& transient) override {
    transient = false;
    // Holds the numbers as text while libpq reads them. It has its full size from the start
    // because values keeps pointers into it, which a growing vector could invalidate.
    std::vector<std::string> texts(args.size());
    // An argument that is neither number nor string keeps its null pointer, which libpq sends as
    // SQL NULL.
    std::vector<const char*> values(args.size(), nullptr);
    for (size_t i = 0; i < args.size(); ++i) {
      if (std::holds_alternative<int64_t>(args[i])) {
        texts[i] = std::to_string(std::get<int64_t>(args[i]));
        values[i] = texts[i].c_str();
      } else if (std::holds_alternative<std::string>(args[i])) {
        values[i] = std::get<std::string>(args[i]).c_str();
      }
    }
    // No types are given, so the server infers them from the statement; the final 0 asks for
    // results as text.
    PGresult* result = PQexecParams(m_Conn, sql.c_str(), static_cast<int>(args.size()), nullptr,
                                    values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      // The state belongs to the result, so it is compared before PQclear. It can be null, for
      // instance when the connection broke.
      const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
      // 40001 serialisation failure, 40P01 deadlock: the same work may well pass next time.
      transient = state && (!std::strcmp(state, "40001") || !std::strcmp(state, "40P01"));
      error = PQerrorMessage(m_Conn);
      PQclear(result);
      return false;
    }
    if (rows) {
      const int n = PQntuples(result), columns = PQnfields(result);
      for (int r = 0; r < n; ++r) {
        SqlRow row;
        for (int c = 0; c < columns; ++c) {
          // PQgetvalue gives an empty string for NULL, so NULL is tested separately to keep the
          // two apart.
          if (PQgetisnull(result, r, c))
            row.columns.emplace_back();
          else
            row.columns.emplace_back(std::string(PQgetvalue(result, r, c), PQgetlength(result, r, c)));
        }
        rows->push_back(std::move(row));
      }
    }
    PQclear(result);
    return true;
  }

  const char* BeginStatement(bool) const override { return "BEGIN"; }
  bool IsPostgres() const override { return true; }

 private:
  PGconn* m_Conn;
};

class PostgresStore : public Store {
 public:
  explicit PostgresStore(std::string url) : m_Url(std::move(url)) {}

 protected:
  std::unique_ptr<Connection> Connect(std::string& error) override {
    PGconn* conn = PQconnectdb(m_Url.c_str());
    // PQconnectdb gives an object even when connecting fails, so the message is copied out first
    // and the object still has to be freed.
    if (PQstatus(conn) != CONNECTION_OK) {
      error = std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(conn);
      PQfinish(conn);
      return nullptr;
    }
    // By default libpq prints notices to stderr; this drops them.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    return std::make_unique<PostgresConnection>(conn);
  }

 private:
  std::string m_Url;
};

}  // namespace

std::unique_ptr<Store> OpenPostgresStore(const std::string& url, std::string& error) {
  auto store = std::make_unique<PostgresStore>(url);
  // The empty transaction forces a connection now, so a wrong address is reported at opening and
  // not at the first request.
  if (!store->Transact([](Tx&) {}, error)) return nullptr;
  return store;
}

}  // namespace menagerie_server
