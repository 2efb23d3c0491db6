#pragma once
// The game server's world for the loopback test server: players with their saves, friends,
// notifications and rewards, the announcements, the banners and the server's policy.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

using Json = nlohmann::ordered_json;

struct SavedGame {
  std::string rawData, hash;
  int64_t saveCounter = 0;
  Json meta = Json::object();
};

struct Notification {
  std::string id, type, fromId, fromName, message, title;
  Json payload = Json::object();  // sent as text inside "data"."data"
  bool acked = false;
  std::optional<bool> responseData = std::nullopt;
};

struct Reward {
  std::string id, type, data, source = "support";
  bool acked = false;
};

struct Player {
  std::string id, token, name, friendCode, email, facebookId, googleId;
  std::map<std::string, std::string> details;  // setProfileDetails
  std::string pushToken;
  std::optional<SavedGame> save;
  std::vector<std::string> friends;
  std::vector<Notification> notifications;
  std::vector<Reward> rewards;
};

struct World {
  std::vector<Player> players;
  // Wire form; "startDate"/"endDate" may be offsets from now such as "-2h" or "+1d".
  std::vector<Json> announcements;
  std::map<std::string, std::string> banners;  // name -> bytes
  Json appConfig = "version * { gameConfig(enable_rater, 1) }";
  std::string minAppver;       // below it every method answers error 19
  bool escapedPayload = true;  // notification payloads with backslash-escaped quotes
  int noSaveCode = 4;
  std::map<std::string, std::string> socialTokens;  // "fb-token-alice" -> player id

  Player* Find(const std::string& id);
  Player* FindByCode(const std::string& code);
  // Alice (the client) with friends Bob and Carol, Dave (for random visits) and Erin, Alice's
  // notifications and rewards, the announcements and the remote configuration.
  static World Default();
};

// The server's own answer to an unknown player or a wrong token.
constexpr int kAuthErrorCode = 3;

// The "result" of an answer.
inline Json RpcSuccess(Json data) {
  return Json{{"success", true}, {"data", std::move(data)}};
}
inline Json RpcFailure(int code, const std::string& message) {
  return Json{{"success", false}, {"error", {{"code", code}, {"message", message}}}, {"data", nullptr}};
}

// A tiny valid PNG (one pixel), for the banners.
const std::string& TinyPng();

}  // namespace gameserver
