#pragma once
// The profile's requests the entry menu makes: creating the online profile from the nickname,
// whose identity then goes into the profile and into every later request.
#include <functional>
#include <string>

class CGameServer;
class CPlayer;

// The nickname as the server takes it: quotes and apostrophes become spaces, tabs and line
// breaks are dropped, at most 20 characters; "" when fewer than 2 remain.
std::string CleanNickname(const std::string& nickname);

// "createProfile": on success the profile holds the new "id", "token" and "friendCode" and the
// client sends them from the next request on. done(true) then; done(false) on any failure or
// an answer without both "id" and "token".
void CreateOnlineProfile(CGameServer& server, CPlayer& player, const std::string& nickname,
                         std::function<void(bool)> done);
