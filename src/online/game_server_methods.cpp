// The server's methods: each names its parameters in the order the server reads them.
#include "online/game_server.h"

// PrepareRequest adds an identity only when both id and token are set, so this call also works for
// a player who has none yet.
CGameServerRequest* CGameServer::CreateProfile(CallBack cb, void* caller, const std::string& name) {
  CGameServerRequest* request = PrepareRequest("createProfile", std::move(cb), caller);
  AddStringParam(request, "name", name);
  return SendRequest(request);
}

// A null meta is left out and the other three parameters still go. A given meta is renamed to
// "meta", and the caller keeps its own reference and must release it.
CGameServerRequest* CGameServer::SaveGame(CallBack cb, void* caller, const std::string& rawData,
                                          const std::string& hash, uint32_t saveCounter, CJSONObject* meta) {
  CGameServerRequest* request = PrepareRequest("saveGame", std::move(cb), caller);
  AddStringParam(request, "rawData", rawData);
  AddStringParam(request, "hash", hash);
  AddIntegerParam(request, "saveCounter", saveCounter);
  AddObjectParam(request, "meta", meta);
  return SendRequest(request);
}

// The flag travels as the integer 1 or 0, not as a JSON bool. CCloudRestore calls this twice: with
// false to compare play times, then with true to read "rawData" from the answer.
CGameServerRequest* CGameServer::GetMySaveGame(CallBack cb, void* caller, bool sendRawData) {
  CGameServerRequest* request = PrepareRequest("getMySaveGame", std::move(cb), caller);
  AddIntegerParam(request, "sendRawData", sendRawData ? 1 : 0);
  return SendRequest(request);
}

namespace {

// Shared by the four log-in methods, whose requests differ in the method name alone. Like the
// members, it returns null when offline, and the request has then already failed, so callers must
// not touch it.
CGameServerRequest* WithToken(CGameServer& server, const char* method, CGameServer::CallBack cb, void* caller,
                              const std::string& token) {
  CGameServerRequest* request = server.PrepareRequest(method, std::move(cb), caller);
  CGameServer::AddStringParam(request, "token", token);
  return server.SendRequest(request);
}

}  // namespace

// This token is a parameter of the request. It is separate from the profile token of SetIdentity,
// which PrepareRequest puts into the envelope.
CGameServerRequest* CGameServer::SecureProfileByFB(CallBack cb, void* caller, const std::string& token) {
  return WithToken(*this, "secureProfileByFb", std::move(cb), caller, token);
}

CGameServerRequest* CGameServer::SecureProfileByGoogle(CallBack cb, void* caller, const std::string& token) {
  return WithToken(*this, "secureProfileByGoogle", std::move(cb), caller, token);
}

// Takes the same parameter as secureProfileByFb, so only the method string tells the server which
// of the two is meant.
CGameServerRequest* CGameServer::FBAuth(CallBack cb, void* caller, const std::string& token) {
  return WithToken(*this, "fbAuth", std::move(cb), caller, token);
}

CGameServerRequest* CGameServer::GoogleAuth(CallBack cb, void* caller, const std::string& token) {
  return WithToken(*this, "googleAuth", std::move(cb), caller, token);
}

// The code goes out as "friendCode", while GetFriendGame sends a "friendId"; the two parameter
// names are not interchangeable.
CGameServerRequest* CGameServer::AddFriend(CallBack cb, void* caller, const std::string& friendCode) {
  CGameServerRequest* request = PrepareRequest("addFriend", std::move(cb), caller);
  AddStringParam(request, "friendCode", friendCode);
  return SendRequest(request);
}

// Methods without parameters go through Send, which prepares and sends in one step.
CGameServerRequest* CGameServer::GetFriends(CallBack cb, void* caller) {
  return Send("getFriends", std::move(cb), caller);
}

CGameServerRequest* CGameServer::GetFriendGame(CallBack cb, void* caller, const std::string& friendId) {
  CGameServerRequest* request = PrepareRequest("getFriendGame", std::move(cb), caller);
  AddStringParam(request, "friendId", friendId);
  return SendRequest(request);
}

CGameServerRequest* CGameServer::GetNotifications(CallBack cb, void* caller) {
  return Send("getNotifications", std::move(cb), caller);
}

// The pointer gives three cases: null sends no "responseData", while a pointer to true or false
// sends that value, so a refused loan differs from a plain acknowledgement. The bool is read
// during this call and need not outlive it.
CGameServerRequest* CGameServer::AckNotification(CallBack cb, void* caller, const std::string& id,
                                                 const bool* responseData) {
  CGameServerRequest* request = PrepareRequest("ackNotification", std::move(cb), caller);
  AddStringParam(request, "id", id);
  if (responseData) AddBoolParam(request, "responseData", *responseData);
  return SendRequest(request);
}

CGameServerRequest* CGameServer::GetRandomGame(CallBack cb, void* caller) {
  return Send("getRandomGame", std::move(cb), caller);
}

CGameServerRequest* CGameServer::SetPushToken(CallBack cb, void* caller, const std::string& token,
                                              const std::string& os, const std::string& version) {
  CGameServerRequest* request = PrepareRequest("setPushToken", std::move(cb), caller);
  AddStringParam(request, "token", token);
  AddStringParam(request, "os", os);
  AddStringParam(request, "version", version);
  return SendRequest(request);
}

// Only sends the request; no local cash changes here, so the caller has to act on the outcome in
// its call-back.
CGameServerRequest* CGameServer::SendCash(CallBack cb, void* caller, const std::string& to, uint32_t amount) {
  CGameServerRequest* request = PrepareRequest("sendCash", std::move(cb), caller);
  AddStringParam(request, "to", to);
  AddIntegerParam(request, "amount", amount);
  return SendRequest(request);
}

// Three texts name the loan: the player asked, the instance and the udid. A loan request is
// answered through the responseData of AckNotification.
CGameServerRequest* CGameServer::AskLoan(CallBack cb, void* caller, const std::string& to,
                                         const std::string& instanceId, const std::string& udid) {
  CGameServerRequest* request = PrepareRequest("askLoan", std::move(cb), caller);
  AddStringParam(request, "to", to);
  AddStringParam(request, "instanceId", instanceId);
  AddStringParam(request, "udid", udid);
  return SendRequest(request);
}

// The spelling without a final "e" is part of the method name sent to the server, so it cannot be
// corrected here alone.
CGameServerRequest* CGameServer::GetActivPromotions(CallBack cb, void* caller) {
  return Send("getActivPromotions", std::move(cb), caller);
}

CGameServerRequest* CGameServer::GetMyRewards(CallBack cb, void* caller) {
  return Send("getMyRewards", std::move(cb), caller);
}

// Acknowledges one reward by its id; several rewards take several calls, which the queue sends one
// after another.
CGameServerRequest* CGameServer::AckReward(CallBack cb, void* caller, const std::string& id) {
  CGameServerRequest* request = PrepareRequest("ackReward", std::move(cb), caller);
  AddStringParam(request, "id", id);
  return SendRequest(request);
}

CGameServerRequest* CGameServer::SetProfileDetails(CallBack cb, void* caller,
                                                   const SProfileDetails& details) {
  CGameServerRequest* request = PrepareRequest("setProfileDetails", std::move(cb), caller);
  // The table points at the strings in details instead of copying them, which holds because
  // details outlives this call. Its order is the order in which the parameters are added.
  const std::pair<const char*, const std::string*> fields[] = {
      {"name", &details.name},
      {"firstName", &details.firstName},
      {"gender", &details.gender},
      {"birthdate", &details.birthdate},
      {"favoriteColor", &details.favoriteColor},
      {"single", &details.single},
  };
  // With only name and birthdate filled in, those two are sent, name first. An empty field is left
  // out rather than sent as an empty text, and with all six empty the request still goes, without
  // parameters.
  for (const auto& [name, value] : fields)
    if (!value->empty()) AddStringParam(request, name, *value);
  return SendRequest(request);
}

// Needs no parameters, and without an identity it is sent all the same.
CGameServerRequest* CGameServer::GetAppConfig(CallBack cb, void* caller) {
  return Send("getAppConfig", std::move(cb), caller);
}
