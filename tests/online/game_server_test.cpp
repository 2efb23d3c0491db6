// The game-server client against the loopback server: the envelope, the serial queue, the outcome
// of every kind of bad answer, and the offline default.
#include "online/game_server.h"

#include <gtest/gtest.h>

#include "base/json/json.h"
#include "online/online_rig.h"

namespace {

using gameserver::Fault;
using online_test::OnlineRig;
using online_test::SOutcome;

// Copies the outcome out of the request while the callback runs, with the data turned into JSON
// text, so tests can compare it without touching the request later. The target is captured by
// reference and must outlive the request.
CGameServer::CallBack Capture(SOutcome& out) {
  return [&out](CGameServerRequest* r) {
    out.done = true;
    out.status = r->GetStatus();
    out.error = r->GetRequestError();
    out.code = r->GetErrorCode();
    out.hasResponse = r->GetResponse() != nullptr;
    if (r->GetData()) CJSON::Serialize(r->GetData(), out.data);
  };
}

TEST(OnlineGameServer, EnvelopeIsExactAndCarriesTheIdentityOnceKnown) {
  OnlineRig rig;
  SOutcome first, second;
  rig.client->SetClientVersion("2.0.0.417");
  rig.client->GetAppConfig(Capture(first), nullptr);
  // The first request is made before the login and the second after it, and the bodies below
  // differ accordingly: only the second carries an id and a token.
  rig.LogIn();
  rig.client->AddFriend(Capture(second), nullptr, "BOB222");
  ASSERT_TRUE(rig.PumpUntil([&] { return second.done; }));
  auto log = rig.server.Log();
  ASSERT_EQ(log.size(), 2u);
  // Whole bodies are compared, so the member order is pinned, and so is the absence of "params"
  // when a method has none. Only the request id is taken from the log, since its starting number
  // is not fixed.
  EXPECT_EQ(
      log[0].body,
      R"({"jsonrpc":"2.0","method":"getAppConfig","custom":{"os":"ANDROID","appId":"com.example.park","appver":"2.0.0"},"id":")" +
          log[0].requestId + R"("})");
  EXPECT_EQ(
      log[1].body,
      R"({"jsonrpc":"2.0","method":"addFriend","custom":{"id":"p-alice","token":"t-alice","os":"ANDROID","appId":"com.example.park","appver":"2.0.0"},"params":{"friendCode":"BOB222"},"id":")" +
          log[1].requestId + R"("})");
  // Ids rise by one per request; the exact start does not matter.
  EXPECT_EQ(std::stoi(log[1].requestId), std::stoi(log[0].requestId) + 1);
  // The full list is compared, so a header sent once fails just like a wrong language.
  EXPECT_EQ(log[0].acceptLanguage, (std::vector<std::string>{"en", "en"}));
  EXPECT_EQ(first.status, 0);
  // The data is itself a JSON string, so the quotes belong to the expected text.
  EXPECT_EQ(first.data, R"("version * { gameConfig(enable_rater, 1) }")");
  EXPECT_EQ(second.code, 12);  // Bob is already Alice's friend
  rig.ExpectNoViolations();
}

TEST(OnlineGameServer, TheClientVersionGoesOutAsThreeDottedNumbers) {
  const struct {
    const char* version;
    const char* appver;
  } cases[] = {
      {"2.1.7", "2.1.7"},  {"2.1.7.417", "2.1.7"}, {"2.1.7 (debug)", "2.1.7"}, {"2.1-rc1", "2.1"},
      {" 2.1.7", "2.0.0"}, {"", "2.0.0"},          {"debug build", "2.0.0"},   {"3", "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    OnlineRig rig;
    rig.client->SetClientVersion(c.version);
    SOutcome out;
    rig.client->GetAppConfig(Capture(out), nullptr);
    ASSERT_TRUE(rig.PumpUntil([&] { return out.done; }));
    EXPECT_EQ(rig.server.Log().at(0).custom["appver"], c.appver);
  }
}

TEST(OnlineGameServer, TextThatNeedsEscapingReachesTheServerAsStrictJson) {
  OnlineRig rig;
  rig.LogIn();
  SOutcome out;
  // The code holds a double quote, a backslash, a newline and a control character, each of which
  // strict JSON allows inside a string only when escaped.
  rig.client->AddFriend(Capture(out), nullptr, "O'B\"\\\n\x01");
  ASSERT_TRUE(rig.PumpUntil([&] { return out.done; }));
  // The call is still refused, with the server's own code 21. What matters is the next check,
  // where the parsed parameter equals the original character for character.
  EXPECT_EQ(out.code, 21);
  EXPECT_EQ(rig.server.Log().at(0).params["friendCode"], "O'B\"\\\n\x01");
  rig.ExpectNoViolations();
}

TEST(OnlineGameServer, RequestsGoOneAtATimeInOrder) {
  OnlineRig rig;
  rig.LogIn();
  std::vector<std::string> order;
  for (const char* method : {"getFriends", "getNotifications", "getMyRewards"}) {
    auto cb = [&order, method](CGameServerRequest* r) {
      EXPECT_EQ(r->GetStatus(), 0) << method;
      order.push_back(method);
    };
    CGameServerRequest* request = rig.client->PrepareRequest(method, cb);
    // All three requests are handed over before any frame is pumped, so the queue holds several at
    // once.
    rig.client->SendRequest(request);
  }
  // The first answer trickles in slowly. If the client sent the others in parallel, they could
  // overtake it, and the server would count more than one request in flight.
  rig.server.Arm("getFriends", 1, Fault::Drip(5, "[]"));
  ASSERT_TRUE(rig.PumpIdle());
  EXPECT_EQ(order, (std::vector<std::string>{"getFriends", "getNotifications", "getMyRewards"}));
  EXPECT_EQ(rig.server.GetCounters().maxInFlight, 1);
  rig.ExpectNoViolations();
}

// One armed answer and the outcome expected from it. The status is 0 on success and -1 on failure.
struct SFaultCase {
  const char* name;
  Fault fault;
  int32_t status;
  GameServerRequestError error;
  // Tells apart the failures that share one error kind: -1 when the body could not be parsed, 0
  // when it parsed but its envelope or result was refused, and the server's own number when it
  // sent an error such as 12. Transport failures and successes carry 0.
  int32_t code;
};

// Every kind of answer the client may meet, and the outcome it must give; after each the queue
// goes on with the next request.
TEST(OnlineGameServer, EveryBadAnswerEndsInItsOutcomeAndTheQueueGoesOn) {
  // The envelope and the result take two of the nineteen levels a body may nest.
  const std::string deep19 = std::string(17, '[') + std::string(17, ']');
  // Eighteen arrays plus the two outer levels make twenty, one over the limit, while seventeen
  // make nineteen and still pass.
  const std::string deep20 = std::string(18, '[') + std::string(18, ']');
  // The text stops right after "success":, so each case adds a value and the two braces that close
  // the result and the envelope. The server replaces {id} with the id of the request it answers.
  const std::string ok = R"({"jsonrpc":"2.0","id":"{id}","result":{"success":)";
  // The HTTP status alone decides little: a valid body under 500 succeeds, while an empty one
  // under 200 is a transport error. The id may be text or a whole number but must match, and 5.0
  // does not match 5. Success may be true, "TRUE", "1" or 2, but not 256, "yes" or null. The two
  // large bodies lie on either side of the 4 MiB cap, at 3 and 6 MiB.
  const SFaultCase cases[] = {
      {"html 502", Fault::Http(502), -1, GSR_ERROR_SERVER, -1},
      {"empty 200", Fault::Body("", 200), -1, GSR_ERROR_TRANSPORT, 0},
      {"empty 404", Fault::Body("", 404), -1, GSR_ERROR_TRANSPORT, 0},
      {"valid body under 500", Fault::Body(ok + "true,\"data\":1}}", 500), 0, GSR_ERROR_NONE, 0},
      {"html content type, json body",
       [&] {
         Fault f = Fault::Data("1");
         // Only the content type changes and the body stays valid, so this case shows that the
         // header does not decide the outcome.
         f.contentType = "text/html";
         return f;
       }(),
       0, GSR_ERROR_NONE, 0},
      {"not json", Fault::Body("hello"), -1, GSR_ERROR_SERVER, -1},
      {"truncated json", Fault::Body(ok + "true,\"da"), -1, GSR_ERROR_SERVER, -1},
      {"trailing garbage", Fault::Body(ok + "true}}xyz"), -1, GSR_ERROR_SERVER, -1},
      {"top-level array", Fault::Body("[" + ok + "true}}]"), -1, GSR_ERROR_SERVER, -1},
      {"byte order mark", Fault::Body("\xEF\xBB\xBF" + ok + "true}}"), -1, GSR_ERROR_SERVER, -1},
      {"raw utf-8", Fault::Body(ok + "true,\"data\":\"Zo\xC3\xA9\"}}"), -1, GSR_ERROR_SERVER, -1},
      {"nul inside", Fault::Body(std::string("{\"jsonrpc\"\0:1}", 14)), -1, GSR_ERROR_SERVER, -1},
      {"19 levels", Fault::Data(deep19), 0, GSR_ERROR_NONE, 0},
      {"20 levels", Fault::Data(deep20), -1, GSR_ERROR_SERVER, -1},
      {"100000 levels", Fault::Data(std::string(100000, '[')), -1, GSR_ERROR_SERVER, -1},
      {"comments", Fault::Body("/* c */" + ok + "true // x\n}}"), 0, GSR_ERROR_NONE, 0},
      {"other id", Fault::Body(R"({"jsonrpc":"2.0","id":"99999","result":{"success":true}})"), -1,
       GSR_ERROR_SERVER, 0},
      {"id -1", Fault::Body(R"({"jsonrpc":"2.0","id":"-1","result":{"success":true}})"), -1, GSR_ERROR_SERVER,
       0},
      {"no id", Fault::Body(R"({"jsonrpc":"2.0","result":{"success":true}})"), -1, GSR_ERROR_SERVER, 0},
      {"numeric id", Fault::Body(R"({"jsonrpc":"2.0","id":{id},"result":{"success":true}})"), 0,
       GSR_ERROR_NONE, 0},
      {"id 5.0", Fault::Body(R"({"jsonrpc":"2.0","id":{id}.0,"result":{"success":true}})"), -1,
       GSR_ERROR_SERVER, 0},
      {"jsonrpc 1.0", Fault::Body(R"({"jsonrpc":"1.0","id":"{id}","result":{"success":true}})"), -1,
       GSR_ERROR_SERVER, 0},
      {"jsonrpc number", Fault::Body(R"({"jsonrpc":2.0,"id":"{id}","result":{"success":true}})"), -1,
       GSR_ERROR_SERVER, 0},
      {"standard error", Fault::Body(R"({"jsonrpc":"2.0","id":"{id}","error":{"code":-32601}})"), -1,
       GSR_ERROR_SERVER, 0},
      {"result string", Fault::Body(R"({"jsonrpc":"2.0","id":"{id}","result":"ok"})"), -1, GSR_ERROR_SERVER,
       0},
      {"success \"TRUE\"", Fault::Body(ok + "\"TRUE\"}}"), 0, GSR_ERROR_NONE, 0},
      {"success \"1\"", Fault::Body(ok + "\"1\"}}"), 0, GSR_ERROR_NONE, 0},
      {"success 2", Fault::Body(ok + "2}}"), 0, GSR_ERROR_NONE, 0},
      {"success 256", Fault::Body(ok + "256}}"), -1, GSR_ERROR_SERVER, 0},
      {"success \"yes\"", Fault::Body(ok + "\"yes\"}}"), -1, GSR_ERROR_SERVER, 0},
      {"success null", Fault::Body(ok + "null}}"), -1, GSR_ERROR_SERVER, 0},
      {"success missing", Fault::Body(R"({"jsonrpc":"2.0","id":"{id}","result":{}})"), -1, GSR_ERROR_SERVER,
       0},
      {"server error", Fault::Error(12), -1, GSR_ERROR_SERVER, 12},
      {"stalled", Fault::Stall(), -1, GSR_ERROR_TRANSPORT, 0},
      {"dripping past the time limit", Fault::Drip(100), -1, GSR_ERROR_TRANSPORT, 0},
      {"truncated body", Fault::Truncate(), -1, GSR_ERROR_TRANSPORT, 0},
      {"over the body cap", Fault::Huge(6u << 20), -1, GSR_ERROR_TRANSPORT, 0},
      {"a 3 MiB message under the 4 MiB cap", Fault::Huge(3u << 20), 0, GSR_ERROR_NONE, 0},
      {"redirect",
       [] {
         // A redirect without a body ends as a transport error, and the client must not wait for
         // anything further.
         Fault f = Fault::Body("", 302);
         return f;
       }(),
       -1, GSR_ERROR_TRANSPORT, 0},
  };
  // One client serves all the cases, so anything a fault leaves behind in the queue would upset
  // the cases after it.
  OnlineRig rig;
  rig.LogIn();
  for (const SFaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The fault is armed for a single answer: the first request meets it and the second gets the
    // server's normal one.
    rig.server.Arm("getFriends", 1, c.fault);
    SOutcome out, after;
    rig.client->GetFriends(Capture(out), nullptr);
    // Queued before the first has been answered, so the queue must move on by itself after the
    // failure. Since requests go out one at a time, waiting for this one covers both.
    rig.client->GetFriends(Capture(after), nullptr);
    ASSERT_TRUE(rig.PumpUntil([&] { return after.done; }));
    EXPECT_EQ(out.status, c.status);
    EXPECT_EQ(out.error, c.error);
    EXPECT_EQ(out.code, c.code);
    EXPECT_EQ(after.status, 0) << "the request after the fault";
    // None of the cases carries error 19, the code that raises this flag.
    EXPECT_FALSE(CGameServer::m_CompatibilityIssue);
  }
  rig.ExpectNoViolations();
}

TEST(OnlineGameServer, ErrorNineteenRaisesTheCompatibilityIssueOnlyOnFailure) {
  // This prefix ends after "result":, so each case supplies the entire result object and closes
  // the envelope with the last brace.
  const std::string ok = R"({"jsonrpc":"2.0","id":"{id}","result":)";
  const struct {
    const char* name;
    std::string body;
    bool raised;
  } cases[] = {
      {"code 19", ok + R"({"success":false,"error":{"code":19}}})", true},
      {"code \"19\"", ok + R"({"success":false,"error":{"code":"19"}}})", true},
      {"success with code 19", ok + R"({"success":true,"error":{"code":19}}})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OnlineRig rig;
    rig.LogIn();
    // The star arms the answer for whichever method is called next.
    rig.server.Arm("*", 1, Fault::Body(c.body));
    SOutcome out;
    rig.client->GetFriends(Capture(out), nullptr);
    ASSERT_TRUE(rig.PumpUntil([&] { return out.done; }));
    // The flag is static and outlives the rig. The last case expects false right after two that
    // raised it, so it has to be cleared between rigs.
    EXPECT_EQ(CGameServer::m_CompatibilityIssue, c.raised);
  }
}

TEST(OnlineGameServer, MinimumVersionRefusesAnOldClient) {
  gameserver::World world = gameserver::World::Default();
  // The test sets no client version and relies on the one sent by default being below 2.1.0.
  world.minAppver = "2.1.0";
  OnlineRig rig(world);
  SOutcome out;
  rig.client->GetAppConfig(Capture(out), nullptr);
  ASSERT_TRUE(rig.PumpUntil([&] { return out.done; }));
  // Here the code comes from the server's own version check and not from an armed body, so both
  // ends must agree on its meaning.
  EXPECT_EQ(out.code, 19);
  EXPECT_TRUE(CGameServer::m_CompatibilityIssue);
}

// Offline, which the shipped game always is: every method fails before its call returns and not
// one connection reaches the server.
TEST(OnlineGameServer, OfflineEveryMethodFailsAtOnceWithoutTraffic) {
  OnlineRig rig(gameserver::World::Default(), false);
  // The client has an identity, so the missing connection is the only reason left for the calls to
  // fail.
  rig.LogIn();
  CGameServer& s = *rig.client;
  int failed = 0;
  auto cb = [&failed](CGameServerRequest* r) {
    EXPECT_EQ(r->GetStatus(), -1);
    EXPECT_EQ(r->GetRequestError(), GSR_ERROR_NO_CONNECTION);
    ++failed;
  };
  // The test holds its own reference to the object throughout the calls below and gives it up once
  // they have returned.
  auto* meta = new CJSONObject("meta");
  CGameServer::SProfileDetails details;
  details.name = "Ann";
  // The answer is passed by address, so the variable has to stay alive during the call.
  const bool yes = true;
  // The calls run in order while the array is being filled, and each one reports its failure
  // before it returns. A method added to the list must also be added to the count of 21 below.
  CGameServerRequest* answers[] = {
      s.CreateProfile(cb, nullptr, "Ann"),
      s.SaveGame(cb, nullptr, "AAAA", std::string(40, '0'), 1, meta),
      s.GetMySaveGame(cb, nullptr, false),
      s.SecureProfileByFB(cb, nullptr, "t"),
      s.SecureProfileByGoogle(cb, nullptr, "t"),
      s.FBAuth(cb, nullptr, "t"),
      s.GoogleAuth(cb, nullptr, "t"),
      s.AddFriend(cb, nullptr, "BOB222"),
      s.GetFriends(cb, nullptr),
      s.GetFriendGame(cb, nullptr, "p-bob"),
      s.GetNotifications(cb, nullptr),
      s.AckNotification(cb, nullptr, "n1", &yes),
      s.GetRandomGame(cb, nullptr),
      s.SetPushToken(cb, nullptr, "t", "ANDROID", "2.0.0"),
      s.SendCash(cb, nullptr, "p-bob", 1000),
      s.AskLoan(cb, nullptr, "p-bob", "42", "animals_cat01"),
      s.GetActivPromotions(cb, nullptr),
      s.GetMyRewards(cb, nullptr),
      s.AckReward(cb, nullptr, "r1"),
      s.SetProfileDetails(cb, nullptr, details),
      s.GetAppConfig(cb, nullptr),
  };
  meta->Release();
  EXPECT_EQ(failed, 21);
  // A request that has already failed is not handed back, so callers must accept a null result and
  // learn the outcome from the callback.
  for (CGameServerRequest* answer : answers) EXPECT_EQ(answer, nullptr);
  // A few frames are run so that a request merely put off, and not dropped, would still show up as
  // a connection.
  for (int i = 0; i < 10; ++i) rig.Frame();
  EXPECT_EQ(rig.server.GetCounters().connections, 0);
}

TEST(OnlineGameServer, AUrlWithoutSchemeEndsAtOnceAndTheQueueGoesOn) {
  OnlineRig rig;
  // A second client shares the rig's HTTP layer but has an address without a scheme. The rig does
  // not drive it, so the loop below updates it directly.
  CGameServer bad("ftp-less.example/service/json", &rig.http, "en");
  SOutcome first, second;
  bad.GetAppConfig(Capture(first), nullptr);
  bad.GetAppConfig(Capture(second), nullptr);
  // Four updates must be enough for both requests, so the failure cannot depend on waiting for a
  // timeout.
  for (int i = 0; i < 4 && !second.done; ++i) bad.Update();
  EXPECT_EQ(first.error, GSR_ERROR_TRANSPORT);
  EXPECT_EQ(second.error, GSR_ERROR_TRANSPORT);
  EXPECT_EQ(rig.server.GetCounters().connections, 0);
}

}  // namespace
