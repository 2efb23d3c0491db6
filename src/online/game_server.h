#pragma once
// The game server client: one request per server method, sent through a serial queue with the
// player's identity and the client's data in every envelope.
#include <cstdint>
#include <memory>
#include <string>

#include "online/game_server_queue.h"
#include "online/game_server_request.h"

class CGameServer {
 public:
  static constexpr const char* JSON_RPC_VER = "2.0";
  static constexpr int32_t kErrorCompatibility = 19;
  // Process-wide: request ids are never reused within a run.
  static inline uint32_t s_JSON_RPC_REQUEST_ID = 0;
  // Raised by a server error 19: this client is too old for the server.
  static inline bool m_CompatibilityIssue = false;

  // language: the engine's language code, sent on every request.
  CGameServer(std::string url, platform::IHttpClient* http, std::string language);
  CGameServer(const CGameServer&) = delete;
  CGameServer& operator=(const CGameServer&) = delete;

  void SetOs(const std::string& os) { m_Os = os; }
  // Only the first three dotted parts are sent.
  void SetClientVersion(const std::string& version);
  void SetAppId(const std::string& appId) { m_AppId = appId; }
  void SetLanguage(const std::string& language) { m_Language = language; }
  void SetIdentity(const std::string& id, const std::string& token);
  bool HasIdentity() const { return !m_ProfileId.empty() && !m_ProfileToken.empty(); }
  const std::string& GetURL() const { return m_URL; }

  using CallBack = CGameServerRequest::CallBack;
  // A new request with the envelope filled in; the caller holds its one reference.
  CGameServerRequest* PrepareRequest(const char* method, CallBack callBack, void* caller = nullptr);
  static void AddIntegerParam(CGameServerRequest* request, const char* name, uint32_t value);
  static void AddStringParam(CGameServerRequest* request, const char* name, const std::string& value);
  // The params take their own reference to value.
  static void AddObjectParam(CGameServerRequest* request, const char* name, CJSONType* value);
  static void AddBoolParam(CGameServerRequest* request, const char* name, bool value);
  // Offline, the request fails before this returns (error 3) and the answer is null; otherwise it
  // is queued and answered, valid until its call-back has run.
  CGameServerRequest* SendRequest(CGameServerRequest* request);

  void Update();
  bool IsBusy() const { return m_Queue.IsBusy() || m_Queue.GetPendingCount() > 0; }

  // One per server method, parameters in the order the server reads them.
  CGameServerRequest* CreateProfile(CallBack cb, void* caller, const std::string& name);
  CGameServerRequest* SaveGame(CallBack cb, void* caller, const std::string& rawData, const std::string& hash,
                               uint32_t saveCounter, CJSONObject* meta);
  CGameServerRequest* GetMySaveGame(CallBack cb, void* caller, bool sendRawData);
  CGameServerRequest* SecureProfileByFB(CallBack cb, void* caller, const std::string& token);
  CGameServerRequest* SecureProfileByGoogle(CallBack cb, void* caller, const std::string& token);
  CGameServerRequest* FBAuth(CallBack cb, void* caller, const std::string& token);
  CGameServerRequest* GoogleAuth(CallBack cb, void* caller, const std::string& token);
  CGameServerRequest* AddFriend(CallBack cb, void* caller, const std::string& friendCode);
  CGameServerRequest* GetFriends(CallBack cb, void* caller);
  CGameServerRequest* GetFriendGame(CallBack cb, void* caller, const std::string& friendId);
  CGameServerRequest* GetNotifications(CallBack cb, void* caller);
  // responseData: the answer to a loan request; null for a plain acknowledgement.
  CGameServerRequest* AckNotification(CallBack cb, void* caller, const std::string& id,
                                      const bool* responseData);
  CGameServerRequest* GetRandomGame(CallBack cb, void* caller);
  CGameServerRequest* SetPushToken(CallBack cb, void* caller, const std::string& token, const std::string& os,
                                   const std::string& version);
  CGameServerRequest* SendCash(CallBack cb, void* caller, const std::string& to, uint32_t amount);
  CGameServerRequest* AskLoan(CallBack cb, void* caller, const std::string& to, const std::string& instanceId,
                              const std::string& udid);
  CGameServerRequest* GetActivPromotions(CallBack cb, void* caller);
  CGameServerRequest* GetMyRewards(CallBack cb, void* caller);
  CGameServerRequest* AckReward(CallBack cb, void* caller, const std::string& id);
  // Each field is sent only when not empty.
  struct SProfileDetails {
    std::string name, firstName, gender, birthdate, favoriteColor, single;
  };
  CGameServerRequest* SetProfileDetails(CallBack cb, void* caller, const SProfileDetails& details);
  CGameServerRequest* GetAppConfig(CallBack cb, void* caller);

 private:
  CGameServerRequest* Send(const char* method, CallBack cb, void* caller) {
    return SendRequest(PrepareRequest(method, std::move(cb), caller));
  }

  std::string m_URL;
  std::string m_ProfileId, m_ProfileToken;
  std::string m_Os;
  std::string m_ClientVersion = "2.0.0";
  std::string m_Language;
  const std::string m_EngineLanguage;
  std::string m_AppId;
  CGameServerRequestQueue m_Queue;
};

// The platform names the server knows: "WINDOWS", "OSX", "ANDROID", "IPHONE", "WS81", "WP8" or
// "Unknown", from the engine's target platform number.
const char* LegacyGetOSString(int platformNumber);
