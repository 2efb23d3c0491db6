#pragma once
// The 21 methods, each a function of the store's transaction, the caller and its checked
// parameters, answering the "result" object. A refused call's changes are rolled back.
#include <optional>
#include <string>
#include <vector>

#include "server/rpc_handler.h"

namespace menagerie_server {

enum class ParamKind { String, Integer, Bool, Object };

struct ParamRule {
  const char* name;
  ParamKind kind;
  bool required = true;
  size_t maxLength = 256;  // strings only
};

struct CallContext {
  Tx& tx;
  const std::string& caller;  // empty for the anonymous methods
  const Json& params;         // its members' types already checked against the method's table
  const ServerPolicy& policy;
  int64_t nowMs;
  const std::string& selfUrl;   // "http://host:port" as the client reached the server, or ""
  const std::string& prepared;  // what the method's prepare step made
};

struct MethodRule {
  const char* name;
  bool anonymous;  // the four methods that may come without an identity
  bool writes;
  std::vector<ParamRule> params;
  Json (*run)(CallContext&);
  // Work that needs no store, done before the transaction so that it never holds the store's
  // write lock; its product goes to CallContext::prepared. Answers null, or the failure that is
  // given once the caller is known.
  Json (*prepare)(const Json& params, const ServerPolicy& policy, std::string& prepared) = nullptr;
};

const MethodRule* FindMethod(const std::string& name);

// Helpers for the method files.
std::string TextParam(const Json& params, const char* name);
// An integer member as int64, or none when missing, not an integer, or beyond int64.
std::optional<int64_t> IntParam(const Json& params, const char* name);
// The nickname rule: 2 to 20 characters after trimming, none of them a control character, a
// quote, an apostrophe, a backslash or an angle bracket. The trimmed name, or none.
std::optional<std::string> CleanNickname(const std::string& name);

// The two method files' tables.
const std::vector<MethodRule>& ProfileMethods();
const std::vector<MethodRule>& SocialMethods();

}  // namespace menagerie_server
