/*
 * Cleans a nickname, asks the server for a new profile under it, and writes the returned identity
 * to the player and to the client. A nickname refused by the cleaning sends nothing, and done then
 * runs before CreateOnlineProfile returns.
 */
#include "online/profile_requests.h"

#include "online/game_server.h"
#include "shell/player.h"

std::string CleanNickname(const std::string& nickname) {
  std::string out;
  for (char c : nickname) {
    if (c == '\t' || c == '\n' || c == '\r') continue;
    out += (c == '"' || c == '\'') ? ' ' : c;
  }
  // Both limits apply after cleaning and count bytes: "a" followed by a tab shrinks to one byte
  // and yields an empty string, the sign of refusal.
  if (out.size() > 20) out.resize(20);
  return out.size() < 2 ? std::string() : out;
}

void CreateOnlineProfile(CGameServer& server, CPlayer& player, const std::string& nickname,
                         std::function<void(bool)> done) {
  const std::string name = CleanNickname(nickname);
  if (name.empty()) {
    if (done) done(false);
    return;
  }
  server.CreateProfile(
      [&server, &player, done](CGameServerRequest* r) {
        const CJSONType* data = r->GetStatus() == 0 ? r->GetData() : nullptr;
        const CJSONObject* fields = data && data->GetType() == JSONType::Object ? data->AsObject() : nullptr;
        const std::string id = fields ? fields->GetString("id") : "",
                          token = fields ? fields->GetString("token") : "";
        // Half an identity would be refused by the server on every request: keep none.
        if (id.empty() || token.empty()) {
          if (done) done(false);
          return;
        }
        player.m_ServerId = id.c_str();
        player.m_ServerToken = token.c_str();
        player.m_FriendCode = fields->GetString("friendCode").c_str();
        server.SetIdentity(id, token);
        if (done) done(true);
      },
      nullptr, name);
}
