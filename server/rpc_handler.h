#pragma once
// The JSON-RPC endpoint without its transport: one request body in, one answer out. Everything
// received is checked before it reaches the store: the body's size, depth and JSON, the envelope,
// the client's version, the rate limits, the caller's token and every parameter's type and range.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "server/rate_limiter.h"
#include "server/store.h"

namespace menagerie_server {

using Json = nlohmann::ordered_json;

struct ServerPolicy {
  size_t maxBodyBytes = 24u << 20;  // a 16 MiB save in Base64 and its envelope
  size_t maxSaveBytes = 16u << 20;
  int maxDepth = 32;
  int perPlayerPerMinute = 600;
  int perAddressPerMinute = 3000;
  int64_t dailyGiftTotal = 20000;  // coins one player may give in a UTC day
  std::string minAppver;           // below it every method answers code 19
  std::string appConfig = "version * { gameConfig(enable_rater, 1) }";
  // Announcements in wire form; "startDate"/"endDate" may be offsets from now such as "-2h".
  Json announcements = Json::array();
  std::function<int64_t()> clockMs;  // unset: the system clock
};

// The error codes of the answers; the client reacts to 2, 4, 12, 13, 17, 19, 21 and 27.
namespace codes {
constexpr int kBadName = 1;
constexpr int kNoSocialAccount = 2;
constexpr int kAuth = 3;
constexpr int kNoSave = 4;
constexpr int kAlreadyFriends = 12;
constexpr int kUnknownCode = 13;
constexpr int kOwnCode = 17;
constexpr int kTooOld = 19;
constexpr int kMalformedCode = 21;
constexpr int kLinkedElsewhere = 27;
constexpr int kBadSave = 31;
constexpr int kUnknownNotification = 40;
constexpr int kNotAFriend = 41;
constexpr int kBadAmount = 42;
constexpr int kGiftLimit = 43;
constexpr int kBadLoan = 45;
constexpr int kUnknownReward = 50;
constexpr int kRateLimited = 60;
constexpr int kBadParams = 62;
constexpr int kStoreFailed = 70;
}  // namespace codes

struct RpcAnswer {
  int status = 200;
  std::string body;
  // For the request log: never a token.
  std::string method, player, outcome;
};

class RpcHandler {
 public:
  RpcHandler(Store& store, ServerPolicy policy);

  RpcAnswer Handle(const std::string& body, const std::string& address);
  // Runs a method as that player without their token: the test controls' "act". Answers the
  // "result" object.
  Json Act(const std::string& playerId, const std::string& method, const Json& params);
  // Gives a player a reward to collect (operators and the test controls).
  bool AddReward(const std::string& playerId, const std::string& type, const std::string& data,
                 const std::string& source);

  // The store answers.
  bool Healthy();
  int64_t NowMs() const;
  const ServerPolicy& Policy() const { return m_Policy; }

 private:
  Json Run(const std::string& method, const Json& custom, const Json& params, bool trusted,
           std::string& player);

  Store& m_Store;
  ServerPolicy m_Policy;
  RateLimiter m_PerPlayer, m_PerAddress;
};

// "result" objects.
inline Json RpcSuccess(Json data) {
  return Json{{"success", true}, {"data", std::move(data)}};
}
inline Json RpcFailure(int code, const std::string& message) {
  return Json{{"success", false}, {"error", {{"code", code}, {"message", message}}}, {"data", nullptr}};
}

}  // namespace menagerie_server
