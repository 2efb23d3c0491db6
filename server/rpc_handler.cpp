/*
 * Takes a JSON-RPC request body through its checks and runs the named method inside a store
 * transaction. Handle counts the sender's address, then tests size, nesting and envelope; Run
 * checks the version, the caller, the per-player limit and the parameters before it calls the
 * rule's run. Requests refused for their form get an "error" member, while a method's own failure
 * travels in "result" with success false. Act enters at Run as a trusted caller, so it passes over
 * the address limit, the version and the token.
 */
#include "server/rpc_handler.h"

#include <chrono>
#include <cstring>

#include "server/methods.h"
#include "server/secrets.h"

namespace menagerie_server {

namespace {

// Deeper nesting than this is refused before parsing; the protocol itself needs four levels.
bool TooDeep(const std::string& body, int maxDepth) {
  // A bracket inside a string does not count, and a backslash skips the character after it, so an
  // escaped quote does not end the string. With maxDepth 2, "[[1]]" passes and "[[[" is refused at
  // its third bracket.
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < body.size(); ++i) {
    const char ch = body[i];
    if (inString) {
      if (ch == '\\')
        ++i;
      else if (ch == '"')
        inString = false;
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '{' || ch == '[') {
      if (++depth > maxDepth) return true;
    } else if (ch == '}' || ch == ']') {
      --depth;
    }
  }
  return false;
}

// Dotted numbers compared part by part: "2.10.0" is above "2.9".
bool VersionBelow(const std::string& version, const std::string& minimum) {
  // A part that has run out reads as 0, so "2.9" equals "2.9.0"; "2.9" against "2.10.0" is decided
  // at the second part, 9 < 10. Anything but a dot after the digits ends that version, so "2.9b3"
  // counts as 2.9.
  const char *a = version.c_str(), *b = minimum.c_str();
  while (*a || *b) {
    char *endA, *endB;
    const long x = std::strtol(a, &endA, 10), y = std::strtol(b, &endB, 10);
    if (x != y) return x < y;
    a = *endA == '.' ? endA + 1 : endA + std::strlen(endA);
    b = *endB == '.' ? endB + 1 : endB + std::strlen(endB);
  }
  return false;
}

bool HasKind(const Json& v, ParamKind kind) {
  switch (kind) {
    case ParamKind::String:
      return v.is_string();
    case ParamKind::Integer:
      return v.is_number_integer();
    case ParamKind::Bool:
      return v.is_boolean();
    case ParamKind::Object:
      return v.is_object();
  }
  return false;
}

// The first parameter that is missing, of the wrong type or too long, in words; "" when all fit.
std::string ParamFault(const MethodRule& rule, const Json& params) {
  // A JSON null is present but of no allowed kind, so it is refused even for an optional
  // parameter. Parameters the rule does not name pass unnoticed, and maxLength counts bytes, not
  // characters.
  for (const ParamRule& p : rule.params) {
    auto it = params.find(p.name);
    if (it == params.end()) {
      if (p.required) return std::string("\"") + p.name + "\" is missing";
      continue;
    }
    if (!HasKind(*it, p.kind)) return std::string("\"") + p.name + "\" has the wrong type";
    if (p.kind == ParamKind::String && it->get_ref<const std::string&>().size() > p.maxLength)
      return std::string("\"") + p.name + "\" is too long";
  }
  return "";
}

Json Envelope(const Json& id, Json result) {
  return Json{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

// Text that is not valid UTF-8 gets replacement characters; the library's default handling would
// throw here.
std::string Dump(const Json& value) {
  // ASCII only: the client refuses raw bytes above 0x7f.
  return value.dump(-1, ' ', true, Json::error_handler_t::replace);
}

}  // namespace

const MethodRule* FindMethod(const std::string& name) {
  for (const auto* table : {&ProfileMethods(), &SocialMethods()})
    for (const MethodRule& m : *table)
      if (name == m.name) return &m;
  return nullptr;
}

std::string TextParam(const Json& params, const char* name) {
  auto it = params.find(name);
  return it != params.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The library stores a parsed integer without a minus sign as unsigned, and is_number_integer is
// true for that too, so the unsigned case comes first. 9223372036854775808, one above INT64_MAX,
// gives nullopt where a plain get would turn it negative.
std::optional<int64_t> IntParam(const Json& params, const char* name) {
  auto it = params.find(name);
  if (it == params.end()) return std::nullopt;
  if (it->is_number_unsigned()) {
    const uint64_t v = it->get<uint64_t>();
    if (v > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<int64_t>(v);
  }
  if (it->is_number_integer()) return it->get<int64_t>();
  return std::nullopt;
}

// Outer spaces are dropped and inner ones kept; a name of nothing but spaces is refused before
// substr could be given npos. " Zoé " becomes "Zoé": 4 bytes but 3 characters, since the second
// byte of é starts with the bits 10 and is not counted.
std::optional<std::string> CleanNickname(const std::string& name) {
  const size_t first = name.find_first_not_of(' '), last = name.find_last_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  std::string trimmed = name.substr(first, last - first + 1);
  size_t characters = 0;
  for (unsigned char ch : trimmed) {
    if (ch < 0x20 || ch == 0x7f || ch == '"' || ch == '\'' || ch == '\\' || ch == '<' || ch == '>')
      return std::nullopt;
    if ((ch & 0xc0) != 0x80) ++characters;  // UTF-8: count the first byte of each character
  }
  if (characters < 2 || characters > 20) return std::nullopt;
  return trimmed;
}

// The limiters read m_Policy, not the moved-from policy, so m_Policy must stay declared before
// them in the class. The store is held by reference and must outlive the handler.
RpcHandler::RpcHandler(Store& store, ServerPolicy policy)
    : m_Store(store),
      m_Policy(std::move(policy)),
      m_PerPlayer(m_Policy.perPlayerPerMinute),
      m_PerAddress(m_Policy.perAddressPerMinute) {}

int64_t RpcHandler::NowMs() const {
  if (m_Policy.clockMs) return m_Policy.clockMs();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

RpcAnswer RpcHandler::Handle(const std::string& body, const std::string& address,
                             const std::string& selfUrl) {
  RpcAnswer answer;
  auto fail = [&answer](int status, const Json& id, int code, const char* message, const char* outcome) {
    answer.status = status;
    answer.outcome = outcome;
    answer.body =
        Dump(Json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
    return answer;
  };
  const int64_t now = NowMs();
  // Counted before the body is looked at, so malformed and oversized requests use up the address's
  // limit too.
  if (!m_PerAddress.Allow(address, now)) {
    answer.status = 429;
    answer.outcome = "rate-limited";
    answer.body = Dump(Envelope(nullptr, RpcFailure(codes::kRateLimited, "too many requests")));
    return answer;
  }
  if (body.size() > m_Policy.maxBodyBytes)
    return fail(413, nullptr, -32600, "request too large", "too-large");
  if (TooDeep(body, m_Policy.maxDepth)) return fail(400, nullptr, -32700, "nested too deep", "too-deep");
  const Json request = Json::parse(body, nullptr, false);
  if (request.is_discarded()) return fail(400, nullptr, -32700, "Parse error", "not-json");
  if (!request.is_object()) return fail(400, nullptr, -32600, "Invalid Request", "not-an-object");
  Json id = request.contains("id") ? request["id"] : Json(nullptr);
  // An id of another type, such as 1.5 or an array, is answered as null.
  if (!id.is_string() && !id.is_number_integer()) id = nullptr;
  const std::string method = request.contains("method") && request["method"].is_string()
                                 ? request["method"].get<std::string>()
                                 : std::string();
  answer.method = method.size() <= 64 ? method : method.substr(0, 64);
  // Run dereferences what FindMethod gives, so an unknown name has to stop here.
  if (!FindMethod(method)) return fail(200, id, -32601, "Method not found", "unknown-method");
  const Json custom =
      request.contains("custom") && request["custom"].is_object() ? request["custom"] : Json::object();
  const Json params = request.contains("params") ? request["params"] : Json::object();
  if (!params.is_object()) return fail(200, id, -32602, "Invalid params", "bad-params");

  Json result = Run(method, custom, params, false, selfUrl, answer.player);
  const int code =
      result.contains("error") && result["error"].is_object() ? result["error"].value("code", 0) : 0;
  answer.outcome = result.value("success", false) ? "ok" : "error " + std::to_string(code);
  // A rate limit met inside Run changes the HTTP status; a wrong token, for one, leaves it at 200
  // with the outcome "error 3".
  if (code == codes::kRateLimited) answer.status = 429;
  answer.body = Dump(Envelope(id, std::move(result)));
  return answer;
}

Json RpcHandler::Run(const std::string& method, const Json& custom, const Json& params, bool trusted,
                     const std::string& selfUrl, std::string& player) {
  const MethodRule& rule = *FindMethod(method);
  const std::string appver =
      custom.contains("appver") && custom["appver"].is_string() ? custom["appver"].get<std::string>() : "";
  // A missing appver is "" and reads as version 0, so with a minimum of "2.1" it is refused.
  if (!trusted && !m_Policy.minAppver.empty() && VersionBelow(appver, m_Policy.minAppver))
    return RpcFailure(codes::kTooOld, "this version of the game is too old");
  const std::string callerId =
      custom.contains("id") && custom["id"].is_string() ? custom["id"].get<std::string>() : "";
  const std::string token =
      custom.contains("token") && custom["token"].is_string() ? custom["token"].get<std::string>() : "";
  const int64_t now = NowMs();
  if (!rule.anonymous) {
    // Lengths are bounded before the token is hashed or the store is asked.
    if (callerId.empty() || callerId.size() > 64 || (!trusted && (token.empty() || token.size() > 128)))
      return RpcFailure(codes::kAuth, "unknown player or token");
  }

  std::string prepared;
  Json prepareFailure;
  // Prepared once, outside the transaction, so that this work neither holds up other writers nor
  // is repeated when Transact tries again. It sees only parameters that fit the rule, and its
  // failure is held back until the caller is known.
  if (rule.prepare && ParamFault(rule, params).empty())
    prepareFailure = rule.prepare(params, m_Policy, prepared);
  Json result;
  std::string error;
  const std::string caller = rule.anonymous ? std::string() : callerId;
  // Transact may call the lambda below up to 8 times; this flag lives outside it so that one
  // request is counted once. For the same reason the lambda copies prepareFailure rather than
  // moving it.
  bool counted = false;
  const bool done = m_Store.Transact(
      [&](Tx& tx) {
        if (!rule.anonymous) {
          // The token's hash must belong to the very id that is claimed; a trusted call only needs
          // the player to exist.
          const std::optional<SqlRow> session =
              trusted ? tx.One("SELECT 1 FROM players WHERE id = $1", {callerId})
                      : tx.One("SELECT 1 FROM sessions WHERE token_hash = $1 AND player_id = $2",
                               {Sha256Hex(token), callerId});
          if (!session) {
            // Abandon rolls back, yet Transact still answers true, so the result set here reaches
            // the caller instead of kStoreFailed.
            result = RpcFailure(codes::kAuth, "unknown player or token");
            return tx.Abandon();
          }
          // Counted once the token is known good, so that nobody can use up another's limit.
          if (!counted && !m_PerPlayer.Allow(callerId, now)) {
            result = RpcFailure(codes::kRateLimited, "too many requests");
            return tx.Abandon();
          }
          counted = true;
        }
        // Checked once the caller is known, so that a stranger learns nothing of the method.
        if (const std::string fault = ParamFault(rule, params); !fault.empty()) {
          result = RpcFailure(codes::kBadParams, fault);
          return tx.Abandon();
        }
        if (!prepareFailure.is_null()) {
          result = prepareFailure;
          return tx.Abandon();
        }
        CallContext context{tx, caller, params, m_Policy, now, selfUrl, prepared};
        result = rule.run(context);
        // A method that reports failure leaves no changes in the store, not even those it made
        // before failing.
        if (!result.value("success", false)) tx.Abandon();
      },
      error, rule.writes);
  if (!done) return RpcFailure(codes::kStoreFailed, "the store failed; try again");
  // The player is named only after success, so an id that was merely claimed does not reach the
  // log as a player. For an anonymous method the id comes from the data it answers.
  if (!rule.anonymous && result.value("success", false)) player = callerId;
  if (rule.anonymous && result.value("success", false) && result.contains("data") &&
      result["data"].is_object())
    player = result["data"].value("id", "");
  return result;
}

// The per-player limit and the parameter checks still apply, and an unknown player gets kAuth.
// Params that are not an object become an empty one, whereas Handle refuses them.
Json RpcHandler::Act(const std::string& playerId, const std::string& method, const Json& params) {
  if (!FindMethod(method)) return RpcFailure(-32601, "Method not found");
  std::string player;
  return Run(method, Json{{"id", playerId}}, params.is_object() ? params : Json::object(), true, "", player);
}

bool RpcHandler::Healthy() {
  std::string error;
  // writes is false, so this check does not wait behind queued writers.
  return m_Store.Transact([](Tx& tx) { tx.Run("SELECT 1"); }, error, false);
}

// playerId is not looked up and the table has no foreign key, so a reward for an unknown id is
// stored too. On failure only false comes back, without the reason.
bool RpcHandler::AddReward(const std::string& playerId, const std::string& type, const std::string& data,
                           const std::string& source) {
  std::string error;
  return m_Store.Transact(
      [&](Tx& tx) {
        tx.Run("INSERT INTO rewards (player_id, type, data, source) VALUES ($1, $2, $3, $4)",
               {playerId, type, data, source});
      },
      error);
}

}  // namespace menagerie_server
