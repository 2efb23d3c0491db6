// Each method's main path and the errors the client tells apart, over HTTP, on both stores.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstring>
#include <fstream>
#include <map>

#include "base/base64.h"
#include "base/chunk.h"
#include "base/chunk_parser.h"
#include "store_fixture.h"

namespace server_tests {

namespace {

class ServerMethods : public StoreTest {};
STORE_TEST_SUITE(ServerMethods);

std::vector<uint8_t> Decode(const std::string& text) {
  // Whole groups of four characters carry at most three bytes each, so this is the upper bound; a
  // negative count from the decoder leaves the result empty.
  std::vector<uint8_t> bytes(text.size() / 4 * 3);
  const long n = base64_decode(text.data(), text.size(), bytes.data());
  bytes.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return bytes;
}

// The chunk names in order, and the "play" chunk's text entries.
struct ReadSave {
  std::vector<std::string> chunks;
  std::map<std::string, std::string> play;
};

// Walks the decoded bytes chunk by chunk, each one starting where the total size of the one before
// ends.
ReadSave Read(const std::string& base64) {
  ReadSave out;
  const std::vector<uint8_t> bytes = Decode(base64);
  // The condition asks for a whole header before the cast reads it; a shorter remainder ends the
  // walk.
  for (size_t at = 0; at + Quorvane::kChunkHeaderSize <= bytes.size();) {
    const auto* chunk = reinterpret_cast<const Quorvane::SSaveChunk*>(bytes.data() + at);
    out.chunks.emplace_back(chunk->m_Name, strnlen(chunk->m_Name, Quorvane::kChunkNameSize));
    if (chunk->HasName("play")) {
      Quorvane::CChunkParser parser(chunk, true);
      // Keys that can't be read stay out of the map, so comparing whole maps tells an emptied
      // entry from a missing one.
      for (const char* key : {"nick", "sid", "token", "email", "fbtoken", "googletoken", "friendcode"}) {
        char text[128];
        if (parser.ReadString(key, text, sizeof text)) out.play[key] = text;
      }
    }
    at += chunk->GetTotalSize();
  }
  return out;
}

}  // namespace

TEST_P(ServerMethods, ProfilesTakeNicknamesByTheRules) {
  const Identity alice = Client().NewPlayer("Alice");
  EXPECT_EQ(alice.token.size(), 32u) << "128 bits in hex";
  EXPECT_EQ(alice.friendCode.size(), 6u);
  EXPECT_NE(Client().NewPlayer("Alice").id, alice.id);

  // The bounds are 2 and 20 characters: "Al" and the 20-character "twenty-one letters!!" pass,
  // while "A" and the same text with a third exclamation mark are refused. Outer spaces are
  // allowed around a name but don't make one by themselves. Quotes, a tab and angle brackets are
  // refused, yet the UTF-8 é in the last case is taken.
  struct Case {
    const char* name;
    bool taken;
  } cases[] = {{"Al", true},
               {"  Zoe  ", true},
               {"A", false},
               {"", false},
               {"   ", false},
               {"Bob\"", false},
               {"O'Neil", false},
               {"tab\there", false},
               {"<b>x</b>", false},
               {"twenty-one letters!!", true},
               {"twenty-one letters!!!", false},
               {"Zo\xc3\xa9", true}};
  for (const Case& c : cases) {
    const Json r = Client().Call("createProfile", {{"name", c.name}});
    EXPECT_EQ(r.value("success", false), c.taken) << '"' << c.name << '"';
    if (!c.taken) {
      EXPECT_EQ(ErrorCode(r), 1) << c.name;
    }
  }
  // Renaming follows the same rules.
  EXPECT_EQ(ErrorCode(Client().Call("setProfileDetails", {{"name", "x"}}, alice)), 1);
  EXPECT_TRUE(Client()
                  .Call("setProfileDetails", {{"name", "Alicia"}, {"gender", "f"}}, alice)
                  .value("success", false));
  const Identity bob = Client().NewPlayer("Bob");
  MakeFriends(bob, alice);
  EXPECT_EQ(Client().Call("getFriends", {}, bob)["data"][0]["name"], "Alicia");
}

TEST_P(ServerMethods, FriendCodesAndTheFriendList) {
  const Identity alice = Client().NewPlayer("Alice"), bob = Client().NewPlayer("Bob"),
                 carol = Client().NewPlayer("Carol");
  // The order matters, since the cases share one friend list. Malformed codes give 21, a
  // well-formed code that belongs to nobody gives 13 and Alice's own gives 17. Bob's code succeeds
  // the first time and gives 12 the second, because he is a friend by then.
  struct Case {
    std::string code;
    int error;
  } cases[] = {{"??", 21},
               {"", 21},
               {"TOOLONGCODE", 21},
               {"ZZZZZZ", 13},
               {alice.friendCode, 17},
               {bob.friendCode, 0},
               {bob.friendCode, 12}};
  for (const Case& c : cases)
    EXPECT_EQ(ErrorCode(Client().Call("addFriend", {{"friendCode", c.code}}, alice)), c.error) << c.code;
  // Typed by hand: small letters and spaces around it are forgiven.
  std::string typed = " " + carol.friendCode + " ";
  // tolower is undefined for negative values other than EOF, hence the step through unsigned char.
  for (char& ch : typed) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  EXPECT_EQ(ErrorCode(Client().Call("addFriend", {{"friendCode", typed}}, alice)), 0);

  // The score in the friend list comes from the meta of a friend's save, so Bob shows 120 and
  // Carol, who never saved, shows 0.
  ASSERT_TRUE(Client()
                  .Call("saveGame",
                        {{"rawData", SaveWithSecrets(bob.id, bob.token, "bob@example.com")},
                         {"hash", std::string(40, '0')},
                         {"saveCounter", 3},
                         {"meta", {{"score", 120}, {"playtimecycles", 50}, {"parks", Json::array()}}}},
                        bob)
                  .value("success", false));
  const Json friends = Client().Call("getFriends", {}, alice)["data"];
  ASSERT_EQ(friends.size(), 2u);
  // ordered_json compares members in their order, so the order of the fields is checked too.
  EXPECT_EQ(friends[0], (Json{{"id", bob.id}, {"name", "Bob"}, {"score", 120}}));
  EXPECT_EQ(friends[1], (Json{{"id", carol.id}, {"name", "Carol"}, {"score", 0}}));
  // Friendship is mutual.
  EXPECT_EQ(Client().Call("getFriends", {}, bob)["data"][0]["id"], alice.id);
}

TEST_P(ServerMethods, SavesComeBackAndVisitedParksHoldNoSecrets) {
  // Bob is the only one who saves, Alice is his friend and Dave a stranger without friends or a
  // save.
  const Identity alice = Client().NewPlayer("Alice"), bob = Client().NewPlayer("Bob"),
                 dave = Client().NewPlayer("Dave");
  MakeFriends(alice, bob);
  EXPECT_EQ(ErrorCode(Client().Call("getMySaveGame", {{"sendRawData", 1}}, bob)), 4) << "no save yet";
  const std::string upload = SaveWithSecrets(bob.id, bob.token, "bob@example.com");
  const Json meta{
      {"score", 340}, {"playtimecycles", 5021}, {"parks", {{{"popularity", 340}, {"ticketprice", 15}}}}};
  ASSERT_TRUE(
      Client()
          .Call("saveGame",
                {{"rawData", upload}, {"hash", std::string(40, '0')}, {"saveCounter", 12}, {"meta", meta}},
                bob)
          .value("success", false));

  const Json description = Client().Call("getMySaveGame", {{"sendRawData", 0}}, bob)["data"];
  EXPECT_EQ(description["meta"], meta);
  EXPECT_EQ(description["saveCounter"], 12);
  // With sendRawData 0 the image is left out altogether, not sent empty.
  EXPECT_FALSE(description.contains("rawData"));

  // Whoever downloads the park, the owner included, gets it without tokens or email; every key
  // and the order of the chunks stay.
  const std::string own = Client().Call("getMySaveGame", {{"sendRawData", 1}}, bob)["data"]["rawData"];
  const std::string visited =
      Client().Call("getFriendGame", {{"friendId", bob.id}}, alice)["data"]["rawData"];
  // Bob's save is the only one in this test's store, so the random pick can only be his and all
  // three downloads can meet the same expectation.
  const std::string random = Client().Call("getRandomGame", {}, dave)["data"]["rawData"];
  for (const std::string& park : {own, visited, random}) {
    const ReadSave save = Read(park);
    EXPECT_EQ(save.chunks, (std::vector<std::string>{"play", "ISOMAP", "SIM"}));
    // Only the four secret entries are emptied. The nickname, the player id and the friend code
    // come through unchanged.
    EXPECT_EQ(save.play, (std::map<std::string, std::string>{{"nick", "Owner"},
                                                             {"sid", bob.id},
                                                             {"token", ""},
                                                             {"email", ""},
                                                             {"fbtoken", ""},
                                                             {"googletoken", ""},
                                                             {"friendcode", "ABC234"}}));
    EXPECT_EQ(park.find(bob.token), std::string::npos);
  }
  EXPECT_EQ(ErrorCode(Client().Call("getFriendGame", {{"friendId", dave.id}}, alice)), 13) << "not a friend";
  // Here a friend without a save is no error: data is an empty object, where asking for one's own
  // missing save gives error 4.
  EXPECT_EQ(Client().Call("getFriendGame", {{"friendId", alice.id}}, bob)["data"], Json::object())
      << "no save";
  // Bob's own save isn't offered to him, so the answer is null although the store holds a park.
  EXPECT_TRUE(Client().Call("getRandomGame", {}, bob)["data"].is_null()) << "no one else has a save";
}

TEST_P(ServerMethods, UnusableSavesAreRefused) {
  const Identity bob = Client().NewPlayer("Bob");
  const std::string good = SaveWithSecrets(bob.id, bob.token, "b@example.com");
  // Holds intact "play" and "ISOMAP" chunks and no "SIM", so it decodes and walks well and only
  // the set of chunks is wrong.
  std::string noSim;
  {
    Quorvane::CChunkParser play("play"), map("ISOMAP");
    std::vector<uint8_t> bytes;
    for (const auto* chunk : {play.GetChunk(), map.GetChunk()}) {
      const auto* begin = reinterpret_cast<const uint8_t*>(chunk);
      bytes.insert(bytes.end(), begin, begin + chunk->GetTotalSize());
    }
    noSim.resize(base64_encoded_length(bytes.size()));
    noSim.resize(base64_encode(bytes.data(), bytes.size(), noSim.data()));
  }
  std::vector<uint8_t> cutBytes = Decode(good);
  // The image ends with the "SIM" chunk, so six missing bytes leave that chunk shorter than its
  // header says. Encoding again keeps the Base64 valid, and the cut itself is the only mistake.
  cutBytes.resize(cutBytes.size() - 6);
  std::string cut(base64_encoded_length(cutBytes.size()), '\0');
  cut.resize(base64_encode(cutBytes.data(), cutBytes.size(), cut.data()));
  // 16 << 20 is 16777216, so the padding alone is one byte above 16 MiB before headers and Base64
  // are added.
  const std::string tooBig = SaveWithSecrets(bob.id, "", "", (16u << 20) + 1);
  for (const std::string& raw :
       {std::string("not base64!"), std::string(""), good.substr(1), cut, noSim, tooBig}) {
    const Json r = Client().Call(
        "saveGame",
        {{"rawData", raw}, {"hash", std::string(40, '0')}, {"saveCounter", 1}, {"meta", {{"score", 1}}}},
        bob);
    EXPECT_EQ(ErrorCode(r), 31) << raw.substr(0, 40);
  }
  EXPECT_EQ(ErrorCode(Client().Call("getMySaveGame", {{"sendRawData", 0}}, bob)), 4) << "nothing was kept";
}

TEST_P(ServerMethods, GiftsAndLoansTravelAsNotifications) {
  const Identity alice = Client().NewPlayer("Alice"), bob = Client().NewPlayer("Bob");
  MakeFriends(alice, bob);
  ASSERT_TRUE(Client().Call("sendCash", {{"to", alice.id}, {"amount", 2000}}, bob).value("success", false));
  ASSERT_TRUE(Client()
                  .Call("askLoan", {{"to", alice.id}, {"instanceId", "42"}, {"udid", "animals_cat01"}}, bob)
                  .value("success", false));
  const Json list = Client().Call("getNotifications", {}, alice)["data"];
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["type"], "gift_cash");
  EXPECT_EQ(list[0]["fromName"], "Bob");
  // The payload is JSON text with escaped quotes: the client deletes the backslashes.
  EXPECT_EQ(list[0]["data"]["data"], "{\\\"amount\\\":2000}");
  EXPECT_EQ(list[1]["type"], "loan_ask");
  EXPECT_EQ(list[1]["data"]["data"], "{\\\"instanceId\\\":\\\"42\\\",\\\"udid\\\":\\\"animals_cat01\\\"}");

  // Acknowledged twice: still counted once; the loan is answered once.
  for (int i = 0; i < 2; ++i) {
    // The second round finds both already acknowledged and must still report success, so a client
    // may repeat an acknowledgement.
    EXPECT_TRUE(Client().Call("ackNotification", {{"id", list[0]["id"]}}, alice).value("success", false));
    EXPECT_TRUE(Client()
                    .Call("ackNotification", {{"id", list[1]["id"]}, {"responseData", true}}, alice)
                    .value("success", false));
  }
  EXPECT_TRUE(Client().Call("getNotifications", {}, alice)["data"].empty());
  const Json answers = Client().Call("getNotifications", {}, bob)["data"];
  // Acknowledging the gift tells Bob nothing; only the loan sends him an answer, and the repeated
  // acknowledgement adds no second one.
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["type"], "loan_response");
  EXPECT_EQ(answers[0]["fromName"], "Alice");
  EXPECT_EQ(answers[0]["data"]["data"], "{\\\"accepted\\\":true,\\\"udid\\\":\\\"animals_cat01\\\"}");
  // Someone else's notification, or none at all.
  for (const Json& id : {answers[0]["id"], Json("n999999"), Json("x1"), Json("n")})
    EXPECT_EQ(ErrorCode(Client().Call("ackNotification", {{"id", id}}, alice)), 40) << id;
}

TEST_P(ServerMethods, GiftsAreCheckedAndCappedPerDay) {
  const Identity alice = Client().NewPlayer("Alice"), bob = Client().NewPlayer("Bob"),
                 dave = Client().NewPlayer("Dave");
  MakeFriends(alice, bob);
  // 42 means an integer that isn't an allowed amount: 0, a negative, 1500 or the largest signed
  // 64-bit value. 62 means a value of the wrong type: 1000.0 is sent with its decimal point, and
  // 18446744073709551616, which is 2 to the 64th, fits no 64-bit integer and is parsed as a
  // floating-point number. 41 covers a stranger, the sender himself and an id nobody has.
  struct Case {
    Json to, amount;
    int error;
  } cases[] = {{alice.id, 0, 42},
               {alice.id, -1000, 42},
               {alice.id, 1500, 42},
               {alice.id, 1000.0, 62},
               {alice.id, "1000", 62},
               {alice.id, 9223372036854775807LL, 42},
               {alice.id, Json::parse("18446744073709551616"), 62},
               {dave.id, 1000, 41},
               {bob.id, 1000, 41},
               {"nobody", 1000, 41}};
  for (const Case& c : cases)
    EXPECT_EQ(ErrorCode(Client().Call("sendCash", {{"to", c.to}, {"amount", c.amount}}, bob)), c.error)
        << c.to << " " << c.amount;
  // 20000 a day: four gifts of 5000, then nothing more.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(ErrorCode(Client().Call("sendCash", {{"to", alice.id}, {"amount", 5000}}, bob)), 0);
  // Four times 5000 has used up the 20000, so even 1000 more gives 43. The refused cases before
  // the loop took nothing from the day's sum.
  EXPECT_EQ(ErrorCode(Client().Call("sendCash", {{"to", alice.id}, {"amount", 1000}}, bob)), 43);
  EXPECT_EQ(Client().Call("getNotifications", {}, alice)["data"].size(), 4u);
  // Loans need a friend, a decimal instance and a folder in the udid.
  struct Loan {
    // 18446744073709551615 is the largest unsigned 64-bit number and passes; one more is refused
    // with 45, as are the letter in "4x" and the udid "cat", which has no underscore. A stranger
    // gives 41 although the rest is in order.
    Json to;
    std::string instance, udid;
    int error;
  } loans[] = {{dave.id, "42", "animals_cat", 41},
               {alice.id, "4x", "animals_cat", 45},
               {alice.id, "18446744073709551616", "animals_cat", 45},
               {alice.id, "18446744073709551615", "animals_cat", 0},
               {alice.id, "42", "cat", 45}};
  for (const Loan& l : loans)
    EXPECT_EQ(ErrorCode(Client().Call("askLoan", {{"to", l.to}, {"instanceId", l.instance}, {"udid", l.udid}},
                                      bob)),
              l.error)
        << l.instance << " " << l.udid;
}

TEST_P(ServerMethods, RewardsAreCollectedOnce) {
  const Identity alice = Client().NewPlayer("Alice");
  // The control at /_test/reward answers a bare true; SetUp starts the server with
  // --test-controls.
  for (const auto& [type, data] : {std::pair{"weak", "500"}, std::pair{"item", "animals_akita"}})
    ASSERT_EQ(Client().Control("/_test/reward", {{"player", alice.id}, {"type", type}, {"data", data}}),
              Json(true));
  const Json list = Client().Call("getMyRewards", {}, alice)["data"];
  ASSERT_EQ(list.size(), 2u);
  const Json first = Client().Call("ackReward", {{"id", list[0]["id"]}}, alice);
  EXPECT_EQ(first["data"],
            (Json{{"rewardType", "weak"}, {"rewardData", "500"}, {"rewardSource", "support"}}));
  // Unlike a repeated ackNotification, a repeated ackReward fails.
  EXPECT_EQ(ErrorCode(Client().Call("ackReward", {{"id", list[0]["id"]}}, alice)), 50) << "a second time";
  const Identity bob = Client().NewPlayer("Bob");
  EXPECT_EQ(ErrorCode(Client().Call("ackReward", {{"id", list[1]["id"]}}, bob)), 50) << "someone else's";
  EXPECT_EQ(Client().Call("getMyRewards", {}, alice)["data"].size(), 1u);
}

TEST_P(ServerMethods, SocialLoginsOpenTheirAccount) {
  const Identity alice = Client().NewPlayer("Alice"), bob = Client().NewPlayer("Bob");
  EXPECT_EQ(ErrorCode(Client().Call("fbAuth", {{"token", "fb-alice"}})), 2) << "not linked yet";
  const Json secured = Client().Call("secureProfileByFb", {{"token", "fb-alice"}}, alice);
  ASSERT_TRUE(secured.value("success", false)) << secured.dump();
  // The token is already tied to Alice, so Bob gets 27, while Alice herself may link it again
  // without an error.
  EXPECT_EQ(ErrorCode(Client().Call("secureProfileByFb", {{"token", "fb-alice"}}, bob)), 27);
  EXPECT_TRUE(Client().Call("secureProfileByFb", {{"token", "fb-alice"}}, alice).value("success", false))
      << "again";
  EXPECT_EQ(ErrorCode(Client().Call("googleAuth", {{"token", "fb-alice"}})), 2) << "another service";

  // No identity is passed, so the token alone must lead to Alice's id, friend code and facebookId.
  const Json login = Client().Call("fbAuth", {{"token", "fb-alice"}})["data"];
  EXPECT_EQ(login["id"], alice.id);
  EXPECT_EQ(login["friendCode"], alice.friendCode);
  EXPECT_EQ(login["facebookId"], secured["data"]["facebookId"]);
  // A login adds a session token and leaves the one from createProfile valid.
  EXPECT_NE(login["token"], alice.token) << "a session of its own";
  // Both sessions work.
  for (const std::string& token : {alice.token, login["token"].get<std::string>()})
    EXPECT_TRUE(Client().Call("getFriends", {}, {alice.id, token, ""}).value("success", false));
  EXPECT_TRUE(Client().Call("secureProfileByGoogle", {{"token", "g-bob"}}, bob).value("success", false));
  EXPECT_EQ(Client().Call("googleAuth", {{"token", "g-bob"}})["data"]["id"], bob.id);
}

TEST_P(ServerMethods, ConfigurationAnnouncementsAndPushTokens) {
  // Each ofstream is a temporary that closes at the end of its statement, so the files are
  // complete before the server starts.
  std::ofstream(m_Temp.path + "/ann.json")
      << R"([{"id":"a1","label":"Summer fair","startDate":"-2h","endDate":"+2h","bannerUrl":"http://x/banners/s.png"}])";
  std::ofstream(m_Temp.path + "/config.txt") << "version * { gameConfig(enable_rater, 1) }";
  std::ofstream(m_Temp.path + "/s.png") << "PNGBYTES";
  // The server from SetUp is replaced on the same store. These options take the place of the
  // default list, so --test-controls isn't passed here.
  StartServer({"--announcements", m_Temp.path + "/ann.json", "--app-config", m_Temp.path + "/config.txt",
               "--banners", m_Temp.path, "--min-appver", "2.0.0"});
  EXPECT_EQ(Client().Call("getAppConfig")["data"], "version * { gameConfig(enable_rater, 1) }");
  const Identity alice = Client().NewPlayer("Alice");
  const Json list = Client().Call("getActivPromotions", {}, alice)["data"];
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["label"], "Summer fair");
  // The offsets "-2h" and "+2h" come back worked out as text of 24 characters, in a form where the
  // earlier time also sorts first as a string.
  EXPECT_EQ(list[0]["startDate"].get<std::string>().size(), 24u) << list[0]["startDate"];
  EXPECT_LT(list[0]["startDate"].get<std::string>(), list[0]["endDate"].get<std::string>());
  EXPECT_TRUE(Client()
                  .Call("setPushToken", {{"token", "push-1"}, {"os", "ANDROID"}, {"version", "2.0.0"}}, alice)
                  .value("success", false));

  httplib::Client http("127.0.0.1", m_Server->Port());
  auto banner = http.Get("/banners/s.png");
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->body, "PNGBYTES");
  // %2F is an encoded slash, so the first path names ../world.db. That, a name with a leading dot
  // and a missing file all get the same 404.
  for (const char* path : {"/banners/..%2Fworld.db", "/banners/.hidden", "/banners/none.png"}) {
    auto res = http.Get(path);
    EXPECT_TRUE(res && res->status == 404) << path;
  }
  // An old client is told to update, whatever it asks.
  RpcClient old(m_Server->Port());
  // Raw is needed because Call always sends appver 2.0.0, which equals the minimum and is
  // therefore accepted.
  const std::string body =
      R"({"jsonrpc":"2.0","method":"getAppConfig","custom":{"appver":"1.9.9"},"id":"1"})";
  EXPECT_EQ(old.Raw(body)["result"]["error"]["code"], 19);
  EXPECT_EQ(
      old.Raw(
          R"({"jsonrpc":"2.0","method":"getAppConfig","custom":{"appver":"2.10.0"},"id":"1"})")["result"]
                                                                                               ["success"],
      true);
}

}  // namespace server_tests
