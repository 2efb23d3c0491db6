// Friends and visits, notifications with their gifts and loans, and rewards.
#include <algorithm>
#include <cctype>

#include "server/methods.h"

namespace menagerie_server {

namespace {

constexpr int kMaxFriends = 1000;
// One poll gives the oldest 100 open notifications. Acknowledged ones drop out of the query, so
// the rest move up in later polls.
constexpr int kMaxNotificationsPerPoll = 100;

// Looks at one direction only, which is enough because AddFriend writes both rows in one
// transaction. Code that ends a friendship would have to remove both.
bool AreFriends(Tx& tx, const std::string& a, const std::string& b) {
  return tx.One("SELECT 1 FROM friends WHERE player_id = $1 AND friend_id = $2", {a, b}).has_value();
}

// An unknown player gives an empty name, not a failure.
std::string NameOf(Tx& tx, const std::string& id) {
  std::optional<SqlRow> row = tx.One("SELECT name FROM players WHERE id = $1", {id});
  return row ? row->Text(0) : std::string();
}

// "n42" or "r42": the number after the prefix, or -1.
int64_t SerialOf(const std::string& id, char prefix) {
  // At most 18 digits follow the prefix, so the largest number is 999,999,999,999,999,999. That
  // fits int64, and stoll cannot throw for size; the digit check below rules out its other
  // exception.
  if (id.size() < 2 || id.size() > 19 || id[0] != prefix) return -1;
  if (!std::all_of(id.begin() + 1, id.end(), [](unsigned char ch) { return std::isdigit(ch); })) return -1;
  return std::stoll(id.substr(1));
}

// Queues a message for another player; the recipient sees it at the next GetNotifications. The day
// is the number of whole UTC days since 1970: 1,700,000,000,000 ms gives day 19675, with created
// at 1,700,000,000 s. SendCash sums by that day and must compute it the same way. A missing gift
// id is stored as NULL, which equals nothing in SQL, so gifts without an id are never taken for
// repeats.
void Notify(Tx& tx, const std::string& to, const std::string& type, const std::string& from,
            const std::string& fromName, const Json& payload, int64_t amount, int64_t nowMs,
            const std::string& giftId = "") {
  tx.Run(
      "INSERT INTO notifications (player_id, type, from_id, from_name, payload, amount, day, created, "
      "gift_id)"
      " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)",
      {to, type, from, fromName, payload.dump(-1, ' ', true), amount, nowMs / 86400000, nowMs / 1000,
       giftId.empty() ? SqlValue{nullptr} : SqlValue{giftId}});
}

// The left join keeps friends who have not saved yet and shows them with score 0. The order is by
// time of friendship, with name and id settling ties within the same second.
Json GetFriends(CallContext& c) {
  const SqlRows rows = c.tx.Query(
      "SELECT p.id, p.name, COALESCE(s.score, 0) FROM friends f JOIN players p ON p.id = f.friend_id"
      " LEFT JOIN saves s ON s.player_id = p.id WHERE f.player_id = $1 ORDER BY f.since, p.name, p.id LIMIT "
      "$2",
      {c.caller, int64_t{kMaxFriends}});
  Json list = Json::array();
  for (const SqlRow& r : rows)
    list.push_back(Json{{"id", r.Text(0)}, {"name", r.Text(1)}, {"score", r.Int(2)}});
  return RpcSuccess(list);
}

// Turns a typed code into a friendship in both directions, after refusing in turn a malformed
// code, an unknown one, the caller's own and that of an existing friend. Each refusal has its own
// code for the client to show.
Json AddFriend(CallContext& c) {
  // Typed by a player: spaces around it and small letters are forgiven.
  std::string code = TextParam(c.params, "friendCode");
  // Text of spaces only is emptied by the first erase; the second then computes npos + 1, which is
  // 0, and erases nothing more. So " ab2cd3 " becomes "AB2CD3", and blank text fails the length
  // check below.
  code.erase(0, code.find_first_not_of(' '));
  code.erase(code.find_last_not_of(' ') + 1);
  // The cast to unsigned char is needed: a negative char, as in UTF-8 text, is undefined behaviour
  // for toupper.
  for (char& ch : code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  const bool wellFormed =
      code.size() >= 4 && code.size() <= 8 && std::all_of(code.begin(), code.end(), [](char ch) {
        return std::isupper(static_cast<unsigned char>(ch)) || std::isdigit(static_cast<unsigned char>(ch));
      });
  if (!wellFormed) return RpcFailure(codes::kMalformedCode, "malformed friend code");
  std::optional<SqlRow> other = c.tx.One("SELECT id FROM players WHERE friend_code = $1", {code});
  if (!other) return RpcFailure(codes::kUnknownCode, "unknown friend code");
  const std::string id = other->Text(0);
  if (id == c.caller) return RpcFailure(codes::kOwnCode, "own friend code");
  if (AreFriends(c.tx, c.caller, id)) return RpcFailure(codes::kAlreadyFriends, "already friends");
  const int64_t now = c.nowMs / 1000;
  // Both rows are needed, since every friend query here starts from one side. The conflict clause
  // covers two players who add each other at the same moment, when both have passed the AreFriends
  // check.
  for (const auto& [a, b] : {std::pair{c.caller, id}, std::pair{id, c.caller}})
    c.tx.Run("INSERT INTO friends (player_id, friend_id, since) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
             {a, b, now});
  return RpcSuccess(nullptr);
}

// Friendship is checked before the save is read, so a stranger's id gets a refusal whether or not
// there is a save. A friend without a save is a success with an empty object.
Json GetFriendGame(CallContext& c) {
  const std::string friendId = TextParam(c.params, "friendId");
  if (!AreFriends(c.tx, c.caller, friendId)) return RpcFailure(codes::kUnknownCode, "not a friend");
  std::optional<SqlRow> save = c.tx.One("SELECT raw FROM saves WHERE player_id = $1", {friendId});
  return RpcSuccess(save ? Json{{"rawData", save->Text(0)}} : Json::object());
}

// Visits a random player who has a save and is neither the caller nor a friend. With nobody left
// to visit the result is null, still a success.
Json GetRandomGame(CallContext& c) {
  // The id is drawn first and the image fetched by a second query, so the random sort handles ids
  // only and not the large save texts.
  std::optional<SqlRow> pick = c.tx.One(
      "SELECT player_id FROM saves WHERE player_id <> $1 AND player_id NOT IN"
      " (SELECT friend_id FROM friends WHERE player_id = $1) ORDER BY random() LIMIT 1",
      {c.caller});
  if (!pick) return RpcSuccess(nullptr);
  std::optional<SqlRow> save = c.tx.One("SELECT raw FROM saves WHERE player_id = $1", {pick->Text(0)});
  return RpcSuccess(save ? Json{{"rawData", save->Text(0)}} : Json(nullptr));
}

// The payload travels as JSON text with its quotes escaped; the client deletes the backslashes.
Json NotificationWire(const SqlRow& r) {
  // Columns are read by position and must match the SELECT in GetNotifications: seq, type,
  // from_name, message, title, payload.
  const std::string type = r.Text(1);
  Json data = Json::object();
  // An "info" notification carries at most a title; every other type carries its payload instead.
  if (type == "info") {
    if (!r.Text(4).empty()) data["title"] = r.Text(4);
  } else {
    std::string text;
    // A gift's payload {"amount":1000} leaves this loop as {\"amount\":1000}. The JSON writer
    // escapes that string again when the whole answer is sent.
    for (char ch : r.Text(5)) {
      if (ch == '"') text += '\\';
      text += ch;
    }
    data["data"] = text;
  }
  return Json{{"id", "n" + r.Text(0)},
              {"type", type},
              {"fromName", r.Text(2)},
              {"message", r.Text(3)},
              {"data", data}};
}

// Reading does not acknowledge: the same notifications come back at each poll until
// AckNotification marks them. Sorting by seq gives them oldest first.
Json GetNotifications(CallContext& c) {
  const SqlRows rows = c.tx.Query(
      "SELECT seq, type, from_name, message, title, payload FROM notifications"
      " WHERE player_id = $1 AND acked = 0 ORDER BY seq LIMIT $2",
      {c.caller, int64_t{kMaxNotificationsPerPoll}});
  Json list = Json::array();
  for (const SqlRow& r : rows) list.push_back(NotificationWire(r));
  return RpcSuccess(list);
}

// Acknowledging twice is harmless: a notification (and the gift it carries) counts once, and a
// loan is answered only by the first acknowledgement.
Json AckNotification(CallContext& c) {
  // A malformed id becomes -1 and is not refused here; it simply finds no row below. This relies
  // on seq never being negative.
  const int64_t seq = SerialOf(TextParam(c.params, "id"), 'n');
  // The player is part of the condition, so a notification addressed to somebody else is reported
  // as unknown.
  std::optional<SqlRow> n =
      c.tx.One("SELECT type, from_id, payload, acked FROM notifications WHERE seq = $1 AND player_id = $2",
               {seq, c.caller});
  if (!n) return RpcFailure(codes::kUnknownNotification, "unknown notification");
  if (n->Int(3)) return RpcSuccess(nullptr);
  // No answer and a refusal are different things: without responseData the response column becomes
  // NULL, with false it becomes 0. Only a given answer, yes or no, is passed on for a loan.
  const bool answered = c.params.contains("responseData");
  const bool accepted = answered && c.params["responseData"].get<bool>();
  c.tx.Run("UPDATE notifications SET acked = 1, response = $1 WHERE seq = $2",
           {answered ? SqlValue{int64_t{accepted}} : SqlValue{nullptr}, seq});
  if (answered && n->Text(0) == "loan_ask") {
    // The payload is the one AskLoan stored. Its udid is sent back so that the asker can match the
    // answer to the loan; if the text is not an object, the udid is empty.
    const Json ask = Json::parse(n->Text(2), nullptr, false);
    const std::string udid = ask.is_object() ? ask.value("udid", "") : "";
    // The roles turn round here: from_id of the request, the asker, becomes the recipient, and the
    // caller becomes the sender.
    Notify(c.tx, n->Text(1), "loan_response", c.caller, NameOf(c.tx, c.caller),
           Json{{"accepted", accepted}, {"udid", udid}}, 0, c.nowMs);
  }
  return RpcSuccess(nullptr);
}

// Sends a gift as a notification, and that row is also the record from which the daily total and
// repeated gift ids are worked out. The order matters: the sender's row is locked, then a repeat
// is looked for, then the total is checked, and only then is the gift written.
Json SendCash(CallContext& c) {
  const std::string to = TextParam(c.params, "to");
  const int64_t amount = IntParam(c.params, "amount").value_or(0);
  // A missing or unreadable amount was turned into 0 above, so it is refused here together with
  // negative and odd sums.
  if (amount != 1000 && amount != 2000 && amount != 5000)
    return RpcFailure(codes::kBadAmount, "a gift is 1000, 2000 or 5000");
  if (to == c.caller || !AreFriends(c.tx, c.caller, to))
    return RpcFailure(codes::kNotAFriend, "not a friend");
  // The sender's row is locked first, so that two gifts at once cannot both pass the day's total
  // nor both take one gift id.
  c.tx.Run("UPDATE players SET writes = writes + 1 WHERE id = $1", {c.caller});
  const std::string giftId = TextParam(c.params, "giftId");
  // Repeats are settled before the daily limit, so resending the gift that used up the day's total
  // still succeeds. The same id with another recipient or amount is refused rather than ignored,
  // since the client would otherwise believe that a second gift was sent.
  if (!giftId.empty()) {
    std::optional<SqlRow> earlier =
        c.tx.One("SELECT player_id, amount FROM notifications WHERE from_id = $1 AND gift_id = $2",
                 {c.caller, giftId});
    // The same gift sent again (an answer lost on the way) is counted once.
    if (earlier && earlier->Text(0) == to && earlier->Int(1) == amount) return RpcSuccess(nullptr);
    if (earlier) return RpcFailure(codes::kGiftIdTaken, "this gift id was used for another gift");
  }
  std::optional<SqlRow> sent = c.tx.One(
      "SELECT COALESCE(SUM(amount), 0) FROM notifications WHERE from_id = $1 AND type = 'gift_cash' AND day "
      "= $2",
      {c.caller, c.nowMs / 86400000});
  // The sum yields one row even when there are no gifts, so a missing row means a failed query.
  // This test must stay ahead of the dereference below.
  if (c.tx.Failed()) return RpcFailure(codes::kStoreFailed, "store failed");
  // The limit itself may be reached. With a limit of 10000 and 8000 already sent, 2000 passes and
  // 5000 is refused.
  if (sent->Int(0) + amount > c.policy.dailyGiftTotal)
    return RpcFailure(codes::kGiftLimit, "today's gifts are spent");
  // The amount is stored twice: in the payload for the recipient's client, and in its own column
  // for the daily sum.
  Notify(c.tx, to, "gift_cash", c.caller, NameOf(c.tx, c.caller), Json{{"amount", amount}}, amount, c.nowMs,
         giftId);
  return RpcSuccess(nullptr);
}

// Leaves a loan request with a friend; the answer comes back as a "loan_response" when the friend
// acknowledges it. Nothing about the loan itself is stored beyond the notification.
Json AskLoan(CallContext& c) {
  const std::string to = TextParam(c.params, "to"), instance = TextParam(c.params, "instanceId"),
                    udid = TextParam(c.params, "udid");
  if (to == c.caller || !AreFriends(c.tx, c.caller, to))
    return RpcFailure(codes::kNotAFriend, "not a friend");
  const bool digits =
      !instance.empty() && instance.size() <= 20 &&
      std::all_of(instance.begin(), instance.end(), [](unsigned char ch) { return std::isdigit(ch); });
  // Any number of up to 19 digits fits an unsigned 64-bit integer. At 20 digits both texts are
  // equally long, so comparing them as text orders them as numbers: 18446744073709551615 passes
  // and 18446744073709551616 does not. The value stays text because it may exceed int64.
  const bool fitsU64 = digits && (instance.size() < 20 || instance <= "18446744073709551615");
  if (!fitsU64 || udid.find('_') == std::string::npos)
    return RpcFailure(codes::kBadLoan, "instanceId is a decimal number and udid holds \"_\"");
  Notify(c.tx, to, "loan_ask", c.caller, NameOf(c.tx, c.caller),
         Json{{"instanceId", instance}, {"udid", udid}}, 0, c.nowMs);
  return RpcSuccess(nullptr);
}

// Lists up to 100 open rewards, oldest first, by type only. What a reward holds is told by
// AckReward.
Json GetMyRewards(CallContext& c) {
  const SqlRows rows = c.tx.Query(
      "SELECT seq, type FROM rewards WHERE player_id = $1 AND acked = 0 ORDER BY seq LIMIT 100", {c.caller});
  Json list = Json::array();
  for (const SqlRow& r : rows) list.push_back(Json{{"id", "r" + r.Text(0)}, {"rewardType", r.Text(1)}});
  return RpcSuccess(list);
}

// Exactly once: the second acknowledgement of a reward is refused, so it is never credited twice.
Json AckReward(CallContext& c) {
  const int64_t seq = SerialOf(TextParam(c.params, "id"), 'r');
  // Test and change are one statement, so of two acknowledgements at once only one gets the row
  // back. A separate read before the update would let both see acked = 0. Another player's reward,
  // a malformed id and a used one all end in the same refusal.
  std::optional<SqlRow> r = c.tx.One(
      "UPDATE rewards SET acked = 1 WHERE seq = $1 AND player_id = $2 AND acked = 0 RETURNING type, data, "
      "source",
      {seq, c.caller});
  if (!r) return RpcFailure(codes::kUnknownReward, "unknown or already acknowledged reward");
  return RpcSuccess(
      Json{{"rewardType", r->Text(0)}, {"rewardData", r->Text(1)}, {"rewardSource", r->Text(2)}});
}

using K = ParamKind;

}  // namespace

// Built at the first call and then shared. None of these methods may come without an identity, so
// each can rely on the caller. The lengths given here are checked before a method runs; what the
// text must look like is left to the method.
const std::vector<MethodRule>& SocialMethods() {
  static const std::vector<MethodRule> methods = {
      {"getFriends", false, false, {}, GetFriends},
      {"addFriend", false, true, {{"friendCode", K::String, true, 64}}, AddFriend},
      {"getFriendGame", false, false, {{"friendId", K::String, true, 64}}, GetFriendGame},
      {"getRandomGame", false, false, {}, GetRandomGame},
      {"getNotifications", false, false, {}, GetNotifications},
      {"ackNotification",
       false,
       true,
       {{"id", K::String, true, 32}, {"responseData", K::Bool, false}},
       AckNotification},
      {"sendCash",
       false,
       true,
       {{"to", K::String, true, 64}, {"amount", K::Integer}, {"giftId", K::String, false, 64}},
       SendCash},
      {"askLoan",
       false,
       true,
       {{"to", K::String, true, 64}, {"instanceId", K::String, true, 32}, {"udid", K::String, true, 64}},
       AskLoan},
      {"getMyRewards", false, false, {}, GetMyRewards},
      {"ackReward", false, true, {{"id", K::String, true, 32}}, AckReward},
  };
  return methods;
}

}  // namespace menagerie_server
