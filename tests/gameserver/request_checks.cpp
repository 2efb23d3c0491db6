/*
 * Holds one request body against the protocol and gathers the deviations as sentences, going on
 * after a fault wherever the rest can still be read. CheckRequest parses the body, checks the
 * envelope, the id and "custom", then hands the parameters of a known method to CheckParams, which
 * compares them with the table in Methods(). A saveGame also goes through SaveImageFault, which
 * decodes the Base64 and walks the chunks inside. The only state carried from one request to the
 * next is lastRequestId, which the caller owns and must pass again each time.
 */
#include "gameserver/request_checks.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace gameserver {

namespace {

enum class Kind { String, Integer, Bool, Object };

// The position of an entry in its method's list matters, because CheckParams reports members that
// arrive in another order. An entry written with two values is a required one.
struct SParam {
  const char* name;
  Kind kind;
  bool optional = false;
};

// An empty list means a known method that takes no parameters; a name that is absent altogether is
// reported by CheckRequest as unknown. The table is built on the first call and lives until the
// program ends, so the reference stays valid.
const std::map<std::string, std::vector<SParam>>& Methods() {
  static const std::map<std::string, std::vector<SParam>> methods = {
      {"createProfile", {{"name", Kind::String}}},
      {"setProfileDetails",
       {{"name", Kind::String, true},
        {"firstName", Kind::String, true},
        {"gender", Kind::String, true},
        {"birthdate", Kind::String, true},
        {"favoriteColor", Kind::String, true},
        {"single", Kind::String, true}}},
      {"saveGame",
       {{"rawData", Kind::String},
        {"hash", Kind::String},
        {"saveCounter", Kind::Integer},
        {"meta", Kind::Object}}},
      {"getMySaveGame", {{"sendRawData", Kind::Integer}}},
      {"fbAuth", {{"token", Kind::String}}},
      {"googleAuth", {{"token", Kind::String}}},
      {"secureProfileByFb", {{"token", Kind::String}}},
      {"secureProfileByGoogle", {{"token", Kind::String}}},
      {"getAppConfig", {}},
      {"getActivPromotions", {}},
      {"getMyRewards", {}},
      {"ackReward", {{"id", Kind::String}}},
      {"getNotifications", {}},
      {"ackNotification", {{"id", Kind::String}, {"responseData", Kind::Bool, true}}},
      {"getFriends", {}},
      {"addFriend", {{"friendCode", Kind::String}}},
      {"getFriendGame", {{"friendId", Kind::String}}},
      {"getRandomGame", {}},
      {"sendCash", {{"to", Kind::String}, {"amount", Kind::Integer}}},
      {"askLoan", {{"to", Kind::String}, {"instanceId", Kind::String}, {"udid", Kind::String}}},
      {"setPushToken", {{"token", Kind::String}, {"os", Kind::String}, {"version", Kind::String}}},
  };
  return methods;
}

// A number written 5 passes as Integer but 5.0 does not, since the parser stores it as a
// floating-point value.
bool HasKind(const Json& value, Kind kind) {
  switch (kind) {
    case Kind::String:
      return value.is_string();
    case Kind::Integer:
      return value.is_number_integer();
    case Kind::Bool:
      return value.is_boolean();
    case Kind::Object:
      return value.is_object();
  }
  return false;
}

// Empty text is refused. The lambda takes unsigned char because isdigit is undefined for negative
// values.
bool AllDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The method must be in the table, or at() throws; CheckRequest calls this only for known names.
void CheckParams(const std::string& method, const Json& params, std::vector<std::string>& out) {
  const std::vector<SParam>& wanted = Methods().at(method);
  // With either side empty there is nothing to match up. An empty object is accepted for a method
  // without parameters, while a method with required ones gets a violation for each of them.
  if (wanted.empty() || params.empty()) {
    if (!params.empty()) out.push_back("\"params\" sent to a method without parameters");
    for (const SParam& p : wanted)
      if (!p.optional) out.push_back(std::string("\"params\" lacks \"") + p.name + "\"");
    return;
  }
  size_t next = 0;  // the members must come in the documented order
  for (auto& [name, value] : params.items()) {
    auto it = std::find_if(wanted.begin(), wanted.end(), [&](const SParam& p) { return name == p.name; });
    if (it == wanted.end()) {
      out.push_back("unknown parameter \"" + name + "\"");
      continue;
    }
    const size_t at = static_cast<size_t>(it - wanted.begin());
    // next is one past the position of the last known member. For askLoan sent as to, udid,
    // instanceId: to sets next to 1, udid at 2 sets it to 3, and instanceId at 1 is below 3 and
    // reported. A skipped optional member only leaves a gap, and an unknown one does not move
    // next.
    if (at < next) out.push_back("parameter \"" + name + "\" out of order");
    next = at + 1;
    if (!HasKind(value, it->kind)) out.push_back("parameter \"" + name + "\" has the wrong JSON type");
  }
  for (const SParam& p : wanted)
    if (!p.optional && !params.contains(p.name))
      out.push_back(std::string("\"params\" lacks \"") + p.name + "\"");

  // The value checks from here on test the type again, because a wrong type was already reported
  // above and must not reach the conversion.
  if (params.contains("sendRawData") && params["sendRawData"].is_number_integer()) {
    const int v = params["sendRawData"];
    if (v != 0 && v != 1) out.push_back("\"sendRawData\" is neither 0 nor 1");
  }
  if (params.contains("instanceId") && params["instanceId"].is_string()) {
    const std::string id = params["instanceId"];
    // Up to 19 digits always fit in 64 bits. At exactly 20, comparing the text gives the same
    // order as comparing the numbers, so a value ending in 616 instead of 615 is refused without
    // any overflow.
    if (!AllDigits(id) || id.size() > 20 || (id.size() == 20 && id > "18446744073709551615"))
      out.push_back("\"instanceId\" is not a decimal u64");
  }
  if (params.contains("udid") && params["udid"].is_string() &&
      params["udid"].get<std::string>().find('_') == std::string::npos)
    out.push_back("\"udid\" has no \"_\"");
  if (method == "saveGame") {
    const std::string hash = params.value("hash", "");
    if (hash.size() != 40 ||
        !std::all_of(hash.begin(), hash.end(), [](char c) { return std::isxdigit(c) && !std::isupper(c); }))
      out.push_back("\"hash\" is not 40 lower-case hex digits");
    if (std::string fault = SaveImageFault(params.value("rawData", "")); !fault.empty())
      out.push_back("\"rawData\": " + fault);
    const Json meta = params.value("meta", Json::object());
    const bool metaOk = meta.contains("score") && meta["score"].is_number_integer() &&
                        meta.contains("playtimecycles") && meta["playtimecycles"].is_number_integer() &&
                        meta.contains("parks") && meta["parks"].is_array();
    if (!metaOk) out.push_back("\"meta\" lacks the integers score and playtimecycles or the array parks");
    // A missing list yields an empty array and no passes. Inside, a missing member reads as null
    // and so fails the integer test like a wrong type does.
    for (const Json& park : meta.value("parks", Json::array()))
      if (!park.is_object() || !park.value("popularity", Json()).is_number_integer() ||
          !park.value("ticketprice", Json()).is_number_integer())
        out.push_back("\"meta\".\"parks\" holds an element without the integers popularity and ticketprice");
  }
}

// Gives the six-bit value of a character, or -1. The padding sign gives -1 too, so one in the
// middle of the text is refused.
int Base64Index(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

// Returns at the first fault, since each chunk is found only through the size of the one before
// it.
std::string SaveImageFault(const std::string& text) {
  if (text.empty() || text.size() % 4) return "not standard Base64 (length not a multiple of 4)";
  std::string bytes;
  uint32_t bits = 0;
  int count = 0;
  // For "QUI=" the last other character is at 2, so pad is 4 - 3 = 1. Text made only of padding
  // gives npos, which wraps to 0 when 1 is added, and pad becomes the whole length.
  const size_t pad = text.size() - std::min(text.find_last_not_of('=') + 1, text.size());
  if (pad > 2) return "not standard Base64 (too much padding)";
  for (size_t i = 0; i < text.size() - pad; ++i) {
    const int v = Base64Index(text[i]);
    if (v < 0) return "not standard Base64 (a character outside the alphabet)";
    bits = (bits << 6) | static_cast<uint32_t>(v);
    // count is the number of bits not yet written out. For "TWFu", T and W give 12 bits: the upper
    // 8 are 77, 'M', and 4 stay for the next byte. Older bits remain in the accumulator and are
    // masked off.
    if ((count += 6) >= 8) {
      count -= 8;
      bytes += static_cast<char>((bits >> count) & 0xff);
    }
  }
  std::set<std::string> names;
  size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < 16) return "a chunk header is cut short";
    // A name that fills all 12 bytes has no terminator, so the length is bounded by the field.
    const std::string name(bytes.data() + at, strnlen(bytes.data() + at, 12));
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data() + at + 12);
    // The size is little-endian. The top byte is widened first, as shifting 128 or more by 24
    // would overflow an int.
    const uint64_t size = s[0] | (s[1] << 8) | (s[2] << 16) | (uint64_t{s[3]} << 24);
    // Subtracting cannot wrap, because the header check has shown that 16 bytes remain.
    if (bytes.size() - at - 16 < size) return "chunk \"" + name + "\" runs past the end";
    names.insert(name);
    at += 16 + size;
  }
  for (const char* needed : {"play", "ISOMAP", "SIM"})
    if (!names.count(needed)) return std::string("no \"") + needed + "\" chunk";
  return "";
}

SCheckedRequest CheckRequest(const std::string& body, uint64_t& lastRequestId) {
  SCheckedRequest r;
  // The false argument makes a syntax error return a discarded value instead of throwing.
  Json root = Json::parse(body, nullptr, false);
  if (root.is_discarded()) {
    r.violations.push_back("the body is not strict JSON: " + body.substr(0, 200));
    return r;
  }
  if (!root.is_object()) {
    r.violations.push_back("the top level is not an object");
    return r;
  }
  r.parsed = true;
  if (root.value("jsonrpc", Json()) != "2.0") r.violations.push_back("\"jsonrpc\" is not \"2.0\"");
  const Json method = root.value("method", Json());
  // A method that is not a string becomes "", which the table does not hold, so it is reported as
  // unknown.
  r.method = method.is_string() ? method.get<std::string>() : "";
  const bool known = Methods().count(r.method) > 0;
  if (!known) r.violations.push_back("unknown method \"" + r.method + "\"");

  const Json id = root.value("id", Json());
  if (!id.is_string() || !AllDigits(id.get<std::string>())) {
    r.violations.push_back("the request \"id\" is not a string of decimal digits");
  } else {
    r.requestId = id;
    const uint64_t n = std::stoull(r.requestId);
    // A repeated id counts as not growing. The highest id is kept: after 7, an id of 5 is reported
    // and the mark stays at 7, so 6 would be reported as well.
    if (n <= lastRequestId) r.violations.push_back("request id " + r.requestId + " does not grow");
    lastRequestId = std::max(lastRequestId, n);
  }

  if (!root.contains("custom") || !root["custom"].is_object()) {
    r.violations.push_back("\"custom\" is missing or not an object");
  } else {
    r.custom = root["custom"];
    // Both or neither may be present; the comparison is true when exactly one is.
    if (r.custom.contains("id") != r.custom.contains("token"))
      r.violations.push_back("\"custom\" holds only one of \"id\" and \"token\"");
    static const std::set<std::string> oses = {"WINDOWS", "OSX", "ANDROID", "IPHONE",
                                               "WS81",    "WP8", "Unknown"};
    if (r.custom.contains("os") &&
        (!r.custom["os"].is_string() || !oses.count(r.custom["os"].get<std::string>())))
      r.violations.push_back("\"custom\".\"os\" is not a known platform name");
    for (const char* key : {"appId", "appver", "id", "token"})
      if (r.custom.contains(key) && !r.custom[key].is_string())
        r.violations.push_back(std::string("\"custom\".\"") + key + "\" is not a string");
  }
  // Leaving "params" out is no fault in itself: r.params stays an empty object, and CheckParams
  // then names the required members that are lacking.
  if (root.contains("params")) {
    if (!root["params"].is_object())
      r.violations.push_back("\"params\" is not an object");
    else
      r.params = root["params"];
  }
  if (known) CheckParams(r.method, r.params, r.violations);
  return r;
}

}  // namespace gameserver
