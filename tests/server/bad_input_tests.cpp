// Everything a server receives is hostile until checked: each bad body gets its error, and the
// store stays as it was.
#include <gtest/gtest.h>
#include <httplib.h>

#include "server/store.h"
#include "store_fixture.h"

namespace server_tests {

namespace {

class ServerBadInput : public StoreTest {};
STORE_TEST_SUITE(ServerBadInput);

// A request of Alice's with this text as its "params".
std::string As(const Identity& who, const std::string& method, const std::string& params) {
  // The params text is pasted in without quotes or escaping, which lets a case send a bare NaN, an
  // array or forty nested brackets. A caller has to supply the quotes and braces itself.
  return R"({"jsonrpc":"2.0","method":")" + method + R"(","custom":{"id":")" + who.id + R"(","token":")" +
         who.token + R"("},"params":)" + params + R"(,"id":"9"})";
}

// Reads the store directly, beside the running server. The result stays -1 when the store can't be
// opened, which the later check for exactly zero saves would show. The table name is joined into
// the SQL because a bound parameter can't stand for a table.
int64_t Count(const std::string& location, const std::string& table) {
  std::string error;
  std::unique_ptr<menagerie_server::Store> store = menagerie_server::Store::Open(location, error);
  int64_t n = -1;
  if (store)
    store->Transact([&](menagerie_server::Tx& tx) { n = tx.One("SELECT COUNT(*) FROM " + table)->Int(0); },
                    error);
  return n;
}

}  // namespace

TEST_P(ServerBadInput, EachBadBodyGetsItsErrorAndChangesNothing) {
  const Identity alice = Client().NewPlayer("Alice"), bob = Client().NewPlayer("Bob");
  MakeFriends(alice, bob);
  // Taken after the two players are made friends, so whatever rows that setup wrote are already
  // part of the baseline.
  const int64_t players = Count(m_Store, "players"), notes = Count(m_Store, "notifications");
  // Forty levels, properly closed, so the text is well-formed JSON and only a limit on depth can
  // refuse it. The next string opens 100000 levels and closes none, which would exhaust the stack
  // of a parser that recursed without a limit.
  const std::string deep = std::string(40, '[') + std::string(40, ']');
  const std::string deeper(100000, '[');
  // An error sits in one of two places. Broken JSON and malformed envelopes give the standard
  // JSON-RPC codes at the top, such as -32700 for a parse error; a call that is understood but
  // refused answers HTTP 200 with its code inside "result". Each row sets one of the two codes and
  // leaves the other 0. A negative amount expects 42, not the 62 of an amount given as text, so
  // the two refusals must stay distinct.
  struct Case {
    const char* what;
    std::string body;
    int status;
    int topError;     // the envelope's own "error" code, or 0
    int resultError;  // the "result" error code, or 0
  } cases[] = {
      {"not JSON", "hello", 400, -32700, 0},
      {"empty", "", 400, -32700, 0},
      {"cut", R"({"jsonrpc":"2.0","method":"getFriends","custom":{)", 400, -32700, 0},
      {"trailing bytes", R"({"jsonrpc":"2.0","method":"getAppConfig","id":"1"}x)", 400, -32700, 0},
      {"NaN", As(alice, "sendCash", R"({"to":"x","amount":NaN})"), 400, -32700, 0},
      {"top-level array", "[1,2]", 400, -32600, 0},
      {"too deep", As(alice, "getFriends", deep), 400, -32700, 0},
      {"far too deep", deeper, 400, -32700, 0},
      {"method not a string", R"({"jsonrpc":"2.0","method":5,"id":"1"})", 200, -32601, 0},
      {"unknown method", R"({"jsonrpc":"2.0","method":"dropTables","id":"1"})", 200, -32601, 0},
      {"params an array", As(alice, "getFriends", "[]"), 200, -32602, 0},
      {"custom not an object", R"({"jsonrpc":"2.0","method":"getFriends","custom":"p1","id":"1"})", 200, 0,
       3},
      {"someone else's id",
       R"({"jsonrpc":"2.0","method":"getFriends","custom":{"id":")" + bob.id + R"(","token":")" +
           alice.token + R"("},"id":"1"})",
       200, 0, 3},
      {"name of the wrong type", R"({"jsonrpc":"2.0","method":"createProfile","params":{"name":5},"id":"1"})",
       200, 0, 62},
      {"amount as text", As(alice, "sendCash", R"({"to":")" + bob.id + R"(","amount":"1000"})"), 200, 0, 62},
      {"amount missing", As(alice, "sendCash", R"({"to":")" + bob.id + R"("})"), 200, 0, 62},
      {"negative amount", As(alice, "sendCash", R"({"to":")" + bob.id + R"(","amount":-5000})"), 200, 0, 42},
      {"huge amount", As(alice, "sendCash", R"({"to":")" + bob.id + R"(","amount":1e300})"), 200, 0, 62},
      {"negative save counter",
       As(alice, "saveGame", R"({"rawData":"","hash":"0","saveCounter":-1,"meta":{}})"), 200, 0, 62},
      {"sendRawData 2", As(alice, "getMySaveGame", R"({"sendRawData":2})"), 200, 0, 62},
      {"responseData as text", As(alice, "ackNotification", R"({"id":"n1","responseData":"yes"})"), 200, 0,
       62},
      {"a 10 KB friend code",
       As(alice, "addFriend", R"({"friendCode":")" + std::string(10240, 'A') + R"("})"), 200, 0, 62},
      {"a 10 KB id",
       R"({"jsonrpc":"2.0","method":"getFriends","custom":{"id":")" + std::string(10240, 'p') +
           R"(","token":"t"},"id":"1"})",
       200, 0, 3},
  };
  for (const Case& c : cases) {
    int status = 0;
    const Json answer = Client().Raw(c.body, &status);
    EXPECT_EQ(status, c.status) << c.what;
    // Stops the test here when the answer is no object, because the checks below index it by key.
    ASSERT_TRUE(answer.is_object()) << c.what;
    if (c.topError) {
      EXPECT_EQ(answer["error"]["code"], c.topError) << c.what;
    }
    if (c.resultError) {
      EXPECT_EQ(answer["result"]["error"]["code"], c.resultError) << c.what << " " << answer.dump();
    }
  }
  // Bodies above the cap are refused before they are read to the end.
  int status = 0;
  // 25u << 20 is 26,214,400 letters, and the envelope comes on top. The refusal is the HTTP status
  // 413, so no JSON-RPC code is looked at.
  Client().Raw(As(alice, "saveGame", R"({"rawData":")" + std::string(25u << 20, 'A') + R"("})"), &status);
  EXPECT_EQ(status, 413);

  EXPECT_EQ(Count(m_Store, "players"), players);
  EXPECT_EQ(Count(m_Store, "notifications"), notes);
  // No valid save was sent, so the table must still be empty; a row here would mean that the
  // negative counter or the oversized body got through.
  EXPECT_EQ(Count(m_Store, "saves"), 0);
  EXPECT_TRUE(Client().Call("getFriends", {}, alice).value("success", false)) << "still serving";
}

TEST_P(ServerBadInput, AFloodFromOneAddressIsCut) {
  // Starts a server with a low limit, so the port has to be read from m_Server after this line.
  StartServer({"--rate-address", "100"});
  httplib::Client http("127.0.0.1", m_Server->Port());
  int refused = 0;
  for (int i = 0; i < 150; ++i) {
    auto res = http.Post("/service/json", "junk", "application/json");
    // Adds 1 for an answer with status 429 and 0 otherwise. A request that got no answer counts as
    // not refused, so dropped connections can't pass for a working limit.
    refused += res && res->status == 429;
  }
  // Junk bodies use up the allowance like valid ones: the first 100 posts pass the limit and the
  // other 50 of the 150 are refused.
  EXPECT_EQ(refused, 50);
}

}  // namespace server_tests
