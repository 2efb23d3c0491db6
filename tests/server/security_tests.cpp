// Who may call what: tokens, the anonymous methods, rate limits, the test controls, where the
// server listens and HTTPS; and how it is operated: the log, /health, SIGTERM, --help.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "server/store.h"
#include "store_fixture.h"

namespace server_tests {

namespace {

class ServerSecurity : public StoreTest {};
STORE_TEST_SUITE(ServerSecurity);

// Kept by hand: a method added to the server is covered by the token test only once it is listed
// here.
const char* const kAllMethods[] = {
    "createProfile",    "setProfileDetails",  "saveGame",          "getMySaveGame",
    "fbAuth",           "googleAuth",         "secureProfileByFb", "secureProfileByGoogle",
    "getAppConfig",     "getActivPromotions", "getMyRewards",      "ackReward",
    "getNotifications", "ackNotification",    "getFriends",        "addFriend",
    "getFriendGame",    "getRandomGame",      "sendCash",          "askLoan",
    "setPushToken"};

}  // namespace

TEST_P(ServerSecurity, OnlyFourMethodsGoWithoutAMatchingToken) {
  const Identity alice = Client().NewPlayer("Alice"), bob = Client().NewPlayer("Bob");
  // Four ways to fail: nothing at all, Alice's id with a token that is valid but Bob's, a valid
  // token with an id that was never issued, and an id without a token. Together they show that id
  // and token must match as a pair.
  const Identity nobody{}, wrongToken{alice.id, bob.token, ""}, unknown{"p0000", alice.token, ""},
      noToken{alice.id, "", ""};
  int anonymous = 0;
  for (const char* method : kAllMethods) {
    const bool open = std::string(method) == "createProfile" || std::string(method) == "fbAuth" ||
                      std::string(method) == "googleAuth" || std::string(method) == "getAppConfig";
    anonymous += open;
    for (const Identity& as : {nobody, wrongToken, unknown, noToken}) {
      // The params are empty, so an open method may still fail for another reason, and only code 3
      // is ruled out for it. For the others the identity must be checked before the params:
      // sendCash without an amount has to answer 3 here.
      const int code = ErrorCode(Client().Call(method, {}, as));
      if (open)
        EXPECT_NE(code, 3) << method;
      else
        EXPECT_EQ(code, 3) << method << " as " << as.id << "/" << as.token.size();
    }
  }
  // Guards the list itself: if one of the four open names were removed or misspelt, the loop would
  // still pass but this count would drop.
  EXPECT_EQ(anonymous, 4);
  // Bob's token does not open Alice's friend list, even with Bob's id beside Alice's token.
  EXPECT_TRUE(Client().Call("getFriends", {}, bob).value("success", false));
}

TEST_P(ServerSecurity, TheStoreKeepsOnlyHashesOfTokens) {
  const Identity alice = Client().NewPlayer("Alice");
  ASSERT_TRUE(
      Client().Call("secureProfileByFb", {{"token", "fb-secret-alice"}}, alice).value("success", false));
  std::string error;
  std::unique_ptr<menagerie_server::Store> store = menagerie_server::Store::Open(m_Store, error);
  ASSERT_TRUE(store) << error;
  // Gathers every column of the three tables as text. A NULL becomes an empty text, and the bar
  // after each value keeps two neighbouring columns from forming a match together.
  std::string everything;
  ASSERT_TRUE(store->Transact(
      [&](menagerie_server::Tx& tx) {
        for (const char* table : {"players", "sessions", "social_logins"})
          for (const auto& row : tx.Query(std::string("SELECT * FROM ") + table))
            for (const auto& column : row.columns) everything += column.value_or("") + "|";
      },
      error))
      << error;
  // Proves that rows were really read. Without it the two checks below would also pass on an empty
  // string.
  EXPECT_NE(everything.find(alice.id), std::string::npos);
  EXPECT_EQ(everything.find(alice.token), std::string::npos);
  EXPECT_EQ(everything.find("fb-secret-alice"), std::string::npos);
}

TEST_P(ServerSecurity, RateLimitsPerPlayerAndPerAddress) {
  StartServer({"--rate-player", "5", "--rate-address", "40"});
  const Identity alice = Client().NewPlayer("Alice"), bob = Client().NewPlayer("Bob");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ErrorCode(Client().Call("getFriends", {}, alice)), 0) << i;
  // The sixth call with a limit of 5. It is refused for Alice but still counts towards the address
  // limit.
  EXPECT_EQ(ErrorCode(Client().Call("getFriends", {}, alice)), 60);
  EXPECT_EQ(ErrorCode(Client().Call("getFriends", {}, bob)), 0) << "Bob has his own count";
  // A wrong token does not use up Bob's requests.
  for (int i = 0; i < 10; ++i) Client().Call("getFriends", {}, {bob.id, "wrong", ""});
  // The ten calls with a wrong token count for the address, though not for Bob. So far that is 2
  // new players, 5 + 1 calls by Alice, 1 by Bob, 10 wrong ones and this one: 20.
  EXPECT_EQ(ErrorCode(Client().Call("getFriends", {}, bob)), 0);
  // The address has made 20 requests so far; the 41st is refused, with HTTP 429.
  for (int i = 0; i < 20; ++i) Client().Call("getAppConfig");
  int status = 0;
  const Json answer =
      Client().Raw(R"({"jsonrpc":"2.0","method":"getAppConfig","custom":{},"id":"1"})", &status);
  EXPECT_EQ(status, 429);
  // The address limit gives the same code 60 in the result as the player limit above.
  EXPECT_EQ(answer["result"]["error"]["code"], 60);
}

TEST_P(ServerSecurity, TestControlsOnlyWhenAsked) {
  const Identity alice = Client().NewPlayer("Alice"), bob = Client().NewPlayer("Bob");
  MakeFriends(alice, bob);
  // Acting as Bob, without his token.
  EXPECT_EQ(Client().Control("/_test/act", {{"as", bob.id},
                                            {"method", "sendCash"},
                                            {"params", {{"to", alice.id}, {"amount", 1000}}}})["success"],
            true);
  // Checks the effect through Alice's ordinary call, which shows that the controlled call went
  // through to the store.
  EXPECT_EQ(Client().Call("getNotifications", {}, alice)["data"].size(), 1u);
  // An armed answer replaces the next one of that method.
  Client().Control("/_test/arm",
                   {{"match", "getFriends"}, {"count", 1}, {"status", 502}, {"body", "<html>"}});
  int status = 0;
  // Carries no identity, yet gets the armed 502, so the armed answer comes before the token check.
  // With a count of 1 it is then used up, and the next call gets the real answer.
  Client().Raw(R"({"jsonrpc":"2.0","method":"getFriends","custom":{},"id":"1"})", &status);
  EXPECT_EQ(status, 502);
  EXPECT_EQ(ErrorCode(Client().Call("getFriends", {}, alice)), 0);

  // Starts again without --test-controls. The paths must then answer 404, as if they did not
  // exist.
  StartServer({});
  for (const char* path : {"/_test/act", "/_test/reward", "/_test/arm"}) {
    Client().Control(path, {{"as", bob.id}, {"method", "getFriends"}}, &status);
    EXPECT_EQ(status, 404) << path;
  }
}

TEST_P(ServerSecurity, TheLogHasOneLinePerRequestWithoutTokens) {
  const Identity alice = Client().NewPlayer("Alice");
  Client().Call("getFriends", {}, alice);
  Client().Call("getFriends", {}, {alice.id, "bad", ""});
  Client().Raw("{cut");
  const std::string log = m_Server->Log();
  EXPECT_NE(log.find("createProfile player=" + alice.id + " ok "), std::string::npos) << log;
  EXPECT_NE(log.find("getFriends player=" + alice.id + " ok "), std::string::npos) << log;
  // A call with a bad token is logged with "-" and not with the id it claimed, so the log names a
  // player only when the token matched.
  EXPECT_NE(log.find("getFriends player=- error 3 "), std::string::npos) << log;
  EXPECT_NE(log.find("- player=- not-json "), std::string::npos) << log;
  EXPECT_NE(log.find("ms\n"), std::string::npos);
  EXPECT_EQ(log.find(alice.token), std::string::npos);
  // One line each for createProfile, the two getFriends calls and the cut body. A start-up message
  // in this log or a second line for a request would break the count.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4);
}

TEST_P(ServerSecurity, HealthAndACleanStopOnSigterm) {
  httplib::Client http("127.0.0.1", m_Server->Port());
  auto health = http.Get("/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  const int status = m_Server->StopWith(SIGTERM);
  // StopWith hands back the raw wait status. WIFEXITED tells a normal exit from death by the
  // signal itself, and the exit code has meaning only in the first case.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(m_Server->Log().find("stopped"), std::string::npos);
}

TEST(ServerCommandLine, RefusesWhatIsUnsafeAndDocumentsEverything) {
  TempDir temp;
  const std::string db = temp.path + "/w.db";
  // Expects exit code 2 for arguments that can't be understood, and 1 for well-formed ones that
  // the server refuses to run with.
  struct Case {
    std::vector<std::string> args;
    int exit;
    const char* says;
  } cases[] = {
      {{"--listen", "0.0.0.0:0", "--db", db}, 1, "loopback only"},
      {{"--listen", "192.0.2.1:0", "--db", db}, 1, "--cert and --key"},
      {{"--listen", "127.0.0.1:0", "--db", db, "--cert", "c.pem"}, 1, "both --cert and --key"},
      {{"--listen", "nonsense", "--db", db}, 2, "HOST:PORT"},
      {{"--bogus"}, 2, "unknown option"},
      {{"--db", temp.path + "/none/w.db", "--listen", "127.0.0.1:0"}, 1, "cannot open"},
  };
  for (const Case& c : cases) {
    std::string output;
    EXPECT_EQ(RunServerToEnd(c.args, output), c.exit) << c.args[0] << " " << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
  }
  std::string help;
  EXPECT_EQ(RunServerToEnd({"--help"}, help), 0);
  // Besides options the list holds topics the help must cover, such as /health and SIGTERM. A new
  // option is checked only after it is added here.
  for (const char* option :
       {"--listen", "--db", "postgresql://", "--cert", "--key", "--test-controls", "--threads",
        "--rate-player", "--rate-address", "--daily-gifts", "--min-appver", "--app-config", "--announcements",
        "--banners", "--quiet", "/health", "SIGTERM", "load balancer"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(ServerCommandLine, TestControlsAreForLoopbackOnly) {
  TempDir temp;
  std::string output;
  // The certificate and key are given so that the rule about them can't be the reason for the
  // refusal. Neither file is created, so --test-controls must be refused before they are loaded.
  EXPECT_EQ(RunServerToEnd({"--listen", "0.0.0.0:0", "--db", temp.path + "/w.db", "--cert", "a", "--key", "b",
                            "--test-controls"},
                           output),
            1);
  EXPECT_NE(output.find("--test-controls is for a loopback address only"), std::string::npos) << output;
}

TEST(ServerCommandLine, ServesHttpsWithACertificate) {
  TempDir temp;
  const std::string cert = temp.path + "/cert.pem", key = temp.path + "/key.pem";
  // The client checks the certificate against the host it connects to, here an IP address, so the
  // address must be in subjectAltName. The test needs the openssl command on the machine.
  const std::string make =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
      "subjectAltName=IP:127.0.0.1 -keyout " +
      key + " -out " + cert + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0) << "openssl could not make a certificate";
  ServerProcess server({"--db", temp.path + "/w.db", "--cert", cert, "--key", key});
  ASSERT_TRUE(server.Ready()) << server.Log();
  httplib::SSLClient https("127.0.0.1", server.Port());
  // The certificate is self-signed and so acts as its own authority; naming it here lets
  // verification stay on.
  https.set_ca_cert_path(cert.c_str());
  https.enable_server_certificate_verification(true);
  auto res = https.Post("/service/json", R"({"jsonrpc":"2.0","method":"getAppConfig","custom":{},"id":"7"})",
                        "application/json");
  ASSERT_TRUE(res) << httplib::to_string(res.error());
  EXPECT_EQ(Json::parse(res->body)["result"]["success"], true);
  // Plain HTTP on the HTTPS port gets no answer.
  httplib::Client plain("127.0.0.1", server.Port());
  auto none = plain.Get("/health");
  // Accepts either a broken connection or an error status, since both mean that the plain request
  // was not served.
  EXPECT_TRUE(!none || none->status >= 400);
}

TEST(ServerCommandLine, RefusesAStoreFromANewerServer) {
  TempDir temp;
  const std::string db = temp.path + "/w.db";
  std::string error;
  {
    // Opening creates the store at the current version, which is then raised by one. The block
    // closes the store again before the server is started on it.
    std::unique_ptr<menagerie_server::Store> store = menagerie_server::Store::Open(db, error);
    ASSERT_TRUE(store) << error;
    ASSERT_TRUE(store->Transact(
        [](menagerie_server::Tx& tx) {
          tx.Run("UPDATE schema_version SET version = $1",
                 {int64_t{menagerie_server::Store::CurrentSchemaVersion() + 1}});
        },
        error));
  }
  std::string output;
  EXPECT_EQ(RunServerToEnd({"--listen", "127.0.0.1:0", "--db", db}, output), 1);
  EXPECT_NE(output.find("newer server"), std::string::npos) << output;
}

}  // namespace server_tests
