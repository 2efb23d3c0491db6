// What the loopback server does for each method: the world changes and the answer's result.
#include <algorithm>
#include <cctype>

#include "gameserver/test_server.h"

namespace gameserver {

namespace {

// A missing name and a value of another type both come back as an empty string, so the handlers
// need one check for either case.
std::string Text(const Json& params, const char* name) {
  auto it = params.find(name);
  return it != params.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool IsFriend(const Player& a, const std::string& b) {
  return std::find(a.friends.begin(), a.friends.end(), b) != a.friends.end();
}

Json Identity(const Player& p) {
  return Json{{"id", p.id},
              {"token", p.token},
              {"name", p.name},
              {"email", p.email},
              {"friendCode", p.friendCode},
              {"facebookId", p.facebookId},
              {"googleId", p.googleId}};
}

// Four to eight characters, upper-case letters and digits only: "ALICE1" passes, "alice1" does
// not. The unsigned char parameter matters because isupper and isdigit are undefined for negative
// values.
bool WellFormedCode(const std::string& code) {
  return code.size() >= 4 && code.size() <= 8 && std::all_of(code.begin(), code.end(), [](unsigned char c) {
           return std::isupper(c) || std::isdigit(c);
         });
}

}  // namespace

// Runs one method by comparing its name down a chain of branches and returns the "result" part of
// the answer. The branches before the caller check work without a player, the later ones act on
// the caller's own entry in the world. It takes no lock although it changes what m_Mutex guards,
// so that mutex must already be held.
Json TestServer::Dispatch(Player* caller, const std::string& method, const Json& params) {
  if (method == "createProfile") {
    const std::string name = Text(params, "name");
    if (name.empty()) return RpcFailure(1, "empty name");
    Player p;
    p.id = NextId("p");
    p.token = NextId("tok");
    p.name = name;
    // Numbered from the player count before the insertion: with the five default players the first
    // new code is "NEW105", which WellFormedCode accepts.
    p.friendCode = "NEW" + std::to_string(100 + m_World.players.size());
    // Growing the vector may move the players, which invalidates caller and other Player pointers.
    // The answer is therefore built from the local copy.
    m_World.players.push_back(p);
    return RpcSuccess(Json{{"id", p.id}, {"token", p.token}, {"friendCode", p.friendCode}});
  }
  if (method == "fbAuth" || method == "googleAuth") {
    // Two lookups, from token to player id and from id to player; a miss in either gives error 2.
    auto it = m_World.socialTokens.find(Text(params, "token"));
    Player* p = it == m_World.socialTokens.end() ? nullptr : m_World.Find(it->second);
    return p ? RpcSuccess(Identity(*p)) : RpcFailure(2, "no account for this login");
  }
  if (method == "getAppConfig") return RpcSuccess(m_World.appConfig);
  // Everything below relies on a non-null caller, so a method that must work before login belongs
  // above this line.
  if (!caller) return RpcFailure(kAuthErrorCode, "unknown player or token");
  Player& me = *caller;

  if (method == "setProfileDetails") {
    // "name" goes to the player's own field and never into details. Values that are not strings
    // are skipped, and keys not sent keep their old value.
    for (auto& [key, value] : params.items())
      if (value.is_string()) (key == "name" ? me.name : me.details[key]) = value.get<std::string>();
    return RpcSuccess(nullptr);
  }
  if (method == "secureProfileByFb" || method == "secureProfileByGoogle") {
    const std::string token = Text(params, "token");
    auto it = m_World.socialTokens.find(token);
    // Linking a token again to the same player is allowed. If Bob sends "fb-token-alice", which
    // belongs to p-alice, he gets error 27.
    if (it != m_World.socialTokens.end() && it->second != me.id)
      return RpcFailure(27, "linked to another account");
    // From now on fbAuth or googleAuth with this token finds this player.
    m_World.socialTokens[token] = me.id;
    const bool fb = method == "secureProfileByFb";
    (fb ? me.facebookId : me.googleId) = "social-" + me.id;
    return RpcSuccess(Json{{fb ? "facebookId" : "googleId", "social-" + me.id}});
  }
  if (method == "saveGame") {
    SavedGame save;
    save.rawData = Text(params, "rawData");
    save.hash = Text(params, "hash");
    save.saveCounter = params.value("saveCounter", 0);
    save.meta = params.value("meta", Json::object());
    // The new save replaces the old one whole, whatever its counter.
    me.save = save;
    return RpcSuccess(nullptr);
  }
  if (method == "getMySaveGame") {
    if (!me.save) return RpcFailure(m_World.noSaveCode, "no save");
    Json data{{"meta", me.save->meta}};
    // Without sendRawData set to 1 the answer carries the meta alone.
    if (params.value("sendRawData", 0) == 1) data["rawData"] = me.save->rawData;
    return RpcSuccess(data);
  }
  if (method == "addFriend") {
    const std::string code = Text(params, "friendCode");
    // The order of the checks decides the error code. In the default world Alice gets 21 for
    // "dave44", 13 for "NOBODY", 17 for "ALICE1", 12 for "BOB222" and success for "DAVE44".
    if (!WellFormedCode(code)) return RpcFailure(21, "malformed friend code");
    Player* other = m_World.FindByCode(code);
    if (!other) return RpcFailure(13, "unknown friend code");
    if (other->id == me.id) return RpcFailure(17, "own friend code");
    if (IsFriend(me, other->id)) return RpcFailure(12, "already friends");
    // Both lists are written because IsFriend looks at one side only.
    me.friends.push_back(other->id);
    other->friends.push_back(me.id);
    return RpcSuccess(nullptr);
  }
  if (method == "getFriends") {
    Json list = Json::array();
    for (const std::string& id : me.friends) {
      const Player* f = m_World.Find(id);
      if (!f) continue;
      // A friend without a save, or with no score in its meta, is listed with 0.
      const int score = f->save ? f->save->meta.value("score", 0) : 0;
      list.push_back(Json{{"id", f->id}, {"name", f->name}, {"score", score}});
    }
    return RpcSuccess(list);
  }
  if (method == "getFriendGame") {
    const Player* f = m_World.Find(Text(params, "friendId"));
    if (!f || !IsFriend(me, f->id)) return RpcFailure(13, "not a friend");
    // A friend who has not saved yet is a success with an empty object, not an error.
    return RpcSuccess(f->save ? Json{{"rawData", f->save->rawData}} : Json::object());
  }
  if (method == "getRandomGame") {
    // Takes the first match in player order, so the result is repeatable: once Dave and Erin both
    // have saves, Alice gets Dave's.
    for (const Player& p : m_World.players)
      if (p.id != me.id && p.save && !IsFriend(me, p.id))
        return RpcSuccess(Json{{"rawData", p.save->rawData}});
    return RpcSuccess(nullptr);
  }
  if (method == "getNotifications") {
    Json list = Json::array();
    // Reading does not acknowledge: a notification is sent again on each call until
    // ackNotification marks it.
    for (const Notification& n : me.notifications)
      if (!n.acked) list.push_back(NotificationWire(n));
    return RpcSuccess(list);
  }
  if (method == "ackNotification") {
    const std::string id = Text(params, "id");
    auto it = std::find_if(me.notifications.begin(), me.notifications.end(),
                           [&](const Notification& n) { return n.id == id; });
    if (it == me.notifications.end()) return RpcFailure(40, "unknown notification");
    it->acked = true;
    // The contains check must come first, since params is const and its operator[] may not be used
    // with a missing key.
    if (params.contains("responseData") && params["responseData"].is_boolean()) {
      it->responseData = params["responseData"].get<bool>();
      if (it->type == "loan_ask") {
        if (Player* asker = m_World.Find(it->fromId)) {
          // The answer is complete before it is pushed. If the asker is the caller, the push may
          // invalidate the iterator it. The copied udid tells the asker which item was meant.
          Notification answer{NextId("n"),
                              "loan_response",
                              me.id,
                              me.name,
                              "",
                              "",
                              Json{{"accepted", *it->responseData}, {"udid", it->payload.value("udid", "")}}};
          asker->notifications.push_back(answer);
        }
      }
    }
    return RpcSuccess(nullptr);
  }
  if (method == "sendCash") {
    Player* to = m_World.Find(Text(params, "to"));
    if (!to || !IsFriend(me, to->id)) return RpcFailure(41, "not a friend");
    const int amount = params.value("amount", 0);
    // A missing amount reads as 0 and is refused here as well.
    if (amount <= 0) return RpcFailure(42, "bad amount");
    to->notifications.push_back({NextId("n"), "gift_cash", me.id, me.name, "", "", Json{{"amount", amount}}});
    return RpcSuccess(nullptr);
  }
  // Unlike sendCash this needs only an existing player, not a friend. The udid stored here returns
  // in the loan_response.
  if (method == "askLoan") {
    Player* to = m_World.Find(Text(params, "to"));
    if (!to) return RpcFailure(41, "unknown player");
    to->notifications.push_back(
        {NextId("n"), "loan_ask", me.id, me.name, "", "",
         Json{{"instanceId", Text(params, "instanceId")}, {"udid", Text(params, "udid")}}});
    return RpcSuccess(nullptr);
  }
  if (method == "getActivPromotions") return RpcSuccess(Announcements());
  if (method == "getMyRewards") {
    Json list = Json::array();
    // The list leaves out the reward's data and source, which are handed over only by ackReward.
    for (const Reward& r : me.rewards)
      if (!r.acked) list.push_back(Json{{"id", r.id}, {"rewardType", r.type}});
    return RpcSuccess(list);
  }
  if (method == "ackReward") {
    const std::string id = Text(params, "id");
    for (Reward& r : me.rewards) {
      if (r.id != id || r.acked) continue;
      r.acked = true;  // exactly once: a second acknowledgement is refused
      return RpcSuccess(Json{{"rewardType", r.type}, {"rewardData", r.data}, {"rewardSource", r.source}});
    }
    return RpcFailure(50, "unknown or already acknowledged reward");
  }
  if (method == "setPushToken") {
    me.pushToken = Text(params, "token");
    return RpcSuccess(nullptr);
  }
  // This has no "success" key, so it can be told apart from a refusal. Without a valid caller an
  // unknown name ends in the authentication error instead.
  return Json{{"unknownMethod", true}};
}

}  // namespace gameserver
