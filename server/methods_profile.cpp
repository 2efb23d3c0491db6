// Players and their logins, saves, the remote configuration, announcements and push tokens.
#include <ctime>

#include "server/methods.h"
#include "server/save_image.h"
#include "server/secrets.h"

namespace menagerie_server {

namespace {

// No letters that read alike (0/O, 1/I) in a code that players type.
const std::string kCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// With 32 characters in the alphabet, six of them make 32^6 = 1,073,741,824 codes. AddFriend
// accepts 4 to 8 letters or digits, so a changed length has to stay inside that range.
constexpr size_t kCodeLength = 6;

// Opens one more session beside those the player has. The store keeps just the hash of the token,
// so the returned text is the one chance to hand it to the client; it cannot be read back later.
// The time is stored in seconds.
std::string NewSession(Tx& tx, const std::string& playerId, int64_t nowMs) {
  const std::string token = RandomHex(16);
  tx.Run("INSERT INTO sessions (token_hash, player_id, created) VALUES ($1, $2, $3)",
         {Sha256Hex(token), playerId, nowMs / 1000});
  return token;
}

// Draws a player id once and then up to eight friend codes until a row goes in. The session is
// opened only after the player row exists, in the same transaction, so a profile and its first
// login appear together.
Json CreateProfile(CallContext& c) {
  const std::optional<std::string> name = CleanNickname(TextParam(c.params, "name"));
  if (!name)
    return RpcFailure(codes::kBadName, "a nickname has 2 to 20 characters, without quotes or controls");
  const std::string id = "p" + RandomHex(8);
  // A code already taken is drawn again; with 32^6 codes a second draw is already rare.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::string code = RandomText(kCodeLength, kCodeAlphabet);
    // A conflict is no error here: the insert does nothing and RETURNING yields no row, so an
    // empty result means "draw again". A plain insert would fail instead, and on PostgreSQL a
    // failed statement spoils the rest of the transaction.
    const SqlRows made = c.tx.Query(
        "INSERT INTO players (id, name, friend_code, created) VALUES ($1, $2, $3, $4)"
        " ON CONFLICT DO NOTHING RETURNING id",
        {id, *name, code, c.nowMs / 1000});
    // A store failure also leaves the result empty, so it is told apart from a taken code before
    // the loop goes on; further draws in a failed transaction would be pointless.
    if (c.tx.Failed()) break;
    if (made.empty()) continue;
    const std::string token = NewSession(c.tx, id, c.nowMs);
    return RpcSuccess(Json{{"id", id}, {"token", token}, {"friendCode", code}});
  }
  return RpcFailure(codes::kStoreFailed, "no free friend code");
}

// Changes only what the call names: a missing parameter leaves the stored value as it was. The
// name has its own column, while the other five details are merged into one JSON text.
Json SetProfileDetails(CallContext& c) {
  if (c.params.contains("name")) {
    const std::optional<std::string> name = CleanNickname(TextParam(c.params, "name"));
    if (!name)
      return RpcFailure(codes::kBadName, "a nickname has 2 to 20 characters, without quotes or controls");
    c.tx.Run("UPDATE players SET name = $1 WHERE id = $2", {*name, c.caller});
  }
  std::optional<SqlRow> row = c.tx.One("SELECT details FROM players WHERE id = $1", {c.caller});
  // Parsing without exceptions turns unreadable text into a discarded value, which is not an
  // object. The next line then starts from an empty object, so a damaged or missing text does not
  // block the update.
  Json details = Json::parse(row ? row->Text(0) : "{}", nullptr, false);
  if (!details.is_object()) details = Json::object();
  // Keys outside this list stay untouched. With {"gender":"f"} stored and favoriteColor "red"
  // sent, the text written back holds both.
  for (const char* key : {"firstName", "gender", "birthdate", "favoriteColor", "single"})
    if (c.params.contains(key)) details[key] = TextParam(c.params, key);
  c.tx.Run("UPDATE players SET details = $1 WHERE id = $2", {details.dump(-1, ' ', true), c.caller});
  return RpcSuccess(nullptr);
}

// Checking and cleaning the upload is done outside the store's lock; decoding the park is the
// costly part.
Json CheckUpload(const Json& params, const ServerPolicy& policy, std::string& prepared) {
  // The cheap checks come first, so a bad counter or an oversized meta is refused before any
  // decoding. The counter must lie between 0 and the largest int64.
  const std::optional<int64_t> counter = IntParam(params, "saveCounter");
  if (!counter || *counter < 0) return RpcFailure(codes::kBadParams, "saveCounter is a count");
  // The limit counts the bytes of meta written compactly, not the spacing the client sent.
  if (params["meta"].dump().size() > 4096) return RpcFailure(codes::kBadParams, "meta is too big");
  CleanedSave save = CleanSaveImage(TextParam(params, "rawData"), policy.maxSaveBytes);
  if (save.base64.empty()) return RpcFailure(codes::kBadSave, save.fault);
  // Handing over the cleaned text rather than rawData matters: SaveGame stores this product and
  // does not look at the upload again.
  prepared = std::move(save.base64);
  return nullptr;
}

// Keeps one save per player: the first call inserts the row and later ones overwrite all its
// columns. It relies on CheckUpload having run, both for the cleaned image and for a counter that
// can be dereferenced without a test. The score is copied out of meta into its own column, where
// GetFriends reads it without parsing; a meta without an integer score counts as 0.
Json SaveGame(CallContext& c) {
  const Json& meta = c.params["meta"];
  c.tx.Run(
      "INSERT INTO saves (player_id, raw, hash, save_counter, meta, score, updated)"
      " VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (player_id) DO UPDATE SET raw = excluded.raw,"
      " hash = excluded.hash, save_counter = excluded.save_counter, meta = excluded.meta,"
      " score = excluded.score, updated = excluded.updated",
      {c.caller, c.prepared, TextParam(c.params, "hash"), *IntParam(c.params, "saveCounter"),
       meta.dump(-1, ' ', true), IntParam(meta, "score").value_or(0), c.nowMs / 1000});
  return RpcSuccess(nullptr);
}

// Answers the caller's save, with the image only when sendRawData is 1. With 0 a client can
// compare counters without the whole image being read and sent.
Json GetMySaveGame(CallContext& c) {
  const std::optional<int64_t> withData = IntParam(c.params, "sendRawData");
  if (!withData || (*withData != 0 && *withData != 1))
    return RpcFailure(codes::kBadParams, "sendRawData is 0 or 1");
  // Raw comes last so that meta and save_counter keep the positions 0 and 1 in both forms. The
  // text joined into the statement is one of these two literals, never a parameter.
  const std::string columns = *withData ? "meta, save_counter, raw" : "meta, save_counter";
  std::optional<SqlRow> row = c.tx.One("SELECT " + columns + " FROM saves WHERE player_id = $1", {c.caller});
  if (!row) return RpcFailure(codes::kNoSave, "no save");
  Json data{{"meta", Json::parse(row->Text(0), nullptr, false)}, {"saveCounter", row->Int(1)}};
  if (*withData) data["rawData"] = row->Text(2);
  return RpcSuccess(data);
}

// Builds the answer of a social login from the player's row; id and token are passed through as
// given.
Json Identity(Tx& tx, const std::string& id, const std::string& token) {
  std::optional<SqlRow> p =
      tx.One("SELECT name, email, friend_code, facebook_id, google_id FROM players WHERE id = $1", {id});
  if (!p) return RpcFailure(codes::kNoSocialAccount, "no account for this login");
  return RpcSuccess(Json{{"id", id},
                         {"token", token},
                         {"name", p->Text(0)},
                         {"email", p->Text(1)},
                         {"friendCode", p->Text(2)},
                         {"facebookId", p->Text(3)},
                         {"googleId", p->Text(4)}});
}

// A social login names an account by the hash of the social token it was secured with. Each
// login opens a session of its own, so other devices keep theirs.
Json SocialAuth(CallContext& c, const char* kind) {
  // The token itself is not stored, so the lookup hashes what the client sent and compares hashes.
  // The kind is part of the key: the same token under "fb" and "google" names two different
  // logins.
  const std::string token = TextParam(c.params, "token");
  std::optional<SqlRow> link =
      c.tx.One("SELECT player_id FROM social_logins WHERE kind = $1 AND token_hash = $2",
               {std::string(kind), Sha256Hex(token)});
  if (token.empty() || !link) return RpcFailure(codes::kNoSocialAccount, "no account for this login");
  const std::string id = link->Text(0);
  // The session is written before the player row is read. If Identity finds no player it answers a
  // failure, and the new session is rolled back with the refused call.
  return Identity(c.tx, id, NewSession(c.tx, id, c.nowMs));
}

// Ties a social token to the caller's account, so that SocialAuth can find the account by that
// token later. A token tied to another player is refused; repeating the call with one's own token
// adds no second link and gives the same answer.
Json SecureBy(CallContext& c, const char* kind, const char* column, const char* answerKey) {
  const std::string token = TextParam(c.params, "token");
  if (token.empty()) return RpcFailure(codes::kBadParams, "token is empty");
  const std::string hash = Sha256Hex(token);
  std::optional<SqlRow> link = c.tx.One(
      "SELECT player_id FROM social_logins WHERE kind = $1 AND token_hash = $2", {std::string(kind), hash});
  if (link && link->Text(0) != c.caller)
    return RpcFailure(codes::kLinkedElsewhere, "linked to another account");
  if (!link)
    c.tx.Run("INSERT INTO social_logins (kind, token_hash, player_id) VALUES ($1, $2, $3)",
             {std::string(kind), hash, c.caller});
  // The public id is derived from the hash, so it is the same each time for the same token: the
  // kind, a dash and the first 16 hex digits, 19 characters in all for "fb".
  const std::string socialId = std::string(kind) + "-" + hash.substr(0, 16);
  // A column name cannot be a bound parameter, so it is joined into the text. It must stay a
  // literal from the two wrappers below; the values are bound as usual.
  c.tx.Run(std::string("UPDATE players SET ") + column + " = $1 WHERE id = $2", {socialId, c.caller});
  return RpcSuccess(Json{{answerKey, socialId}});
}

Json FbAuth(CallContext& c) {
  return SocialAuth(c, "fb");
}
Json GoogleAuth(CallContext& c) {
  return SocialAuth(c, "google");
}
Json SecureByFb(CallContext& c) {
  return SecureBy(c, "fb", "facebook_id", "facebookId");
}
Json SecureByGoogle(CallContext& c) {
  return SecureBy(c, "google", "google_id", "googleId");
}

Json GetAppConfig(CallContext& c) {
  return RpcSuccess(c.policy.appConfig);
}

// "-2h", "+1d", "+30m" or an absolute date: the date text the client reads, in UTC.
std::string ResolveDate(const std::string& text, int64_t nowMs) {
  // Text without a leading sign, such as an absolute date, goes through unchanged, and so does
  // anything shorter than a sign, a digit and a unit.
  if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) return text;
  // The number is read from behind the sign and ends at the unit letter. "-2h" gives -2 times
  // 3600, so 7200 seconds before now; "+30m" gives 1800 seconds after it. An ending other than d
  // or h counts as minutes.
  const long amount = std::strtol(text.c_str() + 1, nullptr, 10) * (text[0] == '-' ? -1 : 1);
  const long unit = text.back() == 'd' ? 86400 : text.back() == 'h' ? 3600 : 60;
  const std::time_t when = static_cast<std::time_t>(nowMs / 1000 + amount * unit);
  std::tm tm{};
  gmtime_r(&when, &tm);
  char out[40];
  std::strftime(out, sizeof(out), "%Y-%m-%dT%H:%M:%S+0000", &tm);
  return out;
}

// Answers the policy's announcements with their dates and banner addresses filled in for this
// request. Relative dates are resolved at each call, so "+1d" always lies a day ahead of the
// moment of asking.
Json GetActivPromotions(CallContext& c) {
  Json list = Json::array();
  // Each announcement is taken by value on purpose: the changes below belong to one answer, and
  // the shared policy must keep its relative forms.
  for (Json a : c.policy.announcements) {
    for (const char* key : {"startDate", "endDate"})
      if (a.contains(key) && a[key].is_string()) a[key] = ResolveDate(a[key].get<std::string>(), c.nowMs);
    // Only a path beginning with "/" is completed with the address the client used; a full address
    // stays as it is. When selfUrl is empty the path goes out unchanged.
    if (a.contains("bannerUrl") && a["bannerUrl"].is_string() &&
        a["bannerUrl"].get<std::string>().rfind("/", 0) == 0)
      a["bannerUrl"] = c.selfUrl + a["bannerUrl"].get<std::string>();
    list.push_back(std::move(a));
  }
  return RpcSuccess(list);
}

// The three values sit in the player's own row, so a player has one push token at a time and a new
// one replaces the last.
Json SetPushToken(CallContext& c) {
  c.tx.Run(
      "UPDATE players SET push_token = $1, push_os = $2, push_version = $3 WHERE id = $4",
      {TextParam(c.params, "token"), TextParam(c.params, "os"), TextParam(c.params, "version"), c.caller});
  return RpcSuccess(nullptr);
}

using K = ParamKind;

}  // namespace

// Built once, at the first call, and shared afterwards. The fields are given by position: name,
// anonymous, writes, parameters, run and, for saveGame alone, prepare. A string rule without a
// length gets 256; rawData has no limit here because CheckUpload applies the policy's
// maxSaveBytes. The two social logins count as writing since they open a session.
const std::vector<MethodRule>& ProfileMethods() {
  static const std::vector<MethodRule> methods = {
      {"createProfile", true, true, {{"name", K::String}}, CreateProfile},
      {"setProfileDetails",
       false,
       true,
       {{"name", K::String, false},
        {"firstName", K::String, false, 100},
        {"gender", K::String, false, 100},
        {"birthdate", K::String, false, 100},
        {"favoriteColor", K::String, false, 100},
        {"single", K::String, false, 100}},
       SetProfileDetails},
      {"saveGame",
       false,
       true,
       {{"rawData", K::String, true, std::string::npos},
        {"hash", K::String, true, 64},
        {"saveCounter", K::Integer},
        {"meta", K::Object}},
       SaveGame,
       CheckUpload},
      {"getMySaveGame", false, false, {{"sendRawData", K::Integer}}, GetMySaveGame},
      {"fbAuth", true, true, {{"token", K::String, true, 4096}}, FbAuth},
      {"googleAuth", true, true, {{"token", K::String, true, 4096}}, GoogleAuth},
      {"secureProfileByFb", false, true, {{"token", K::String, true, 4096}}, SecureByFb},
      {"secureProfileByGoogle", false, true, {{"token", K::String, true, 4096}}, SecureByGoogle},
      {"getAppConfig", true, false, {}, GetAppConfig},
      {"getActivPromotions", false, false, {}, GetActivPromotions},
      {"setPushToken",
       false,
       true,
       {{"token", K::String, true, 4096}, {"os", K::String, true, 32}, {"version", K::String, true, 32}},
       SetPushToken},
  };
  return methods;
}

}  // namespace menagerie_server
