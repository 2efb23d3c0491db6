/*
 * Builds JSON-RPC requests and hands them to a serial queue. PrepareRequest fills the envelope
 * from the identity, client data and language set so far, the Add helpers put in the parameters,
 * and SendRequest queues the result. The call-back of a queued request runs inside a later Update,
 * so the owner must keep calling it; offline, it runs before SendRequest returns.
 */
#include "online/game_server.h"

#include "online/connection_manager.h"

// m_Language copies the text before m_EngineLanguage moves it away, which relies on their order of
// declaration in the class.
CGameServer::CGameServer(std::string url, platform::IHttpClient* http, std::string language)
    : m_URL(std::move(url)), m_Language(language), m_EngineLanguage(std::move(language)), m_Queue(http) {
  m_CompatibilityIssue = false;
}

void CGameServer::SetClientVersion(const std::string& version) {
  // Three dotted parts of digits at most: a suffix such as " (debug)" or "-rc1" would make the
  // server's version check refuse the client.
  size_t cut = 0;
  for (int dots = 0; cut < version.size(); ++cut) {
    const char c = version[cut];
    if (c == '.' && ++dots == 3) break;
    if (c != '.' && (c < '0' || c > '9')) break;
  }
  const std::string kept = version.substr(0, cut);
  if (!kept.empty() && kept.back() != '.') m_ClientVersion = kept;
}

void CGameServer::SetIdentity(const std::string& id, const std::string& token) {
  m_ProfileId = id;
  m_ProfileToken = token;
}

CGameServerRequest* CGameServer::PrepareRequest(const char* method, CallBack callBack, void* caller) {
  auto* request = new CGameServerRequest(m_URL, method);
  request->SetCallBack(std::move(callBack));
  request->SetCaller(caller);
  if (HasIdentity()) request->SetIdentity(m_ProfileId, m_ProfileToken);
  request->SetClientData(m_Os, m_ClientVersion, m_AppId);
  request->SetJsonRpc(JSON_RPC_VER);
  request->SetRequestId(std::to_string(++s_JSON_RPC_REQUEST_ID));
  if (!m_Language.empty()) request->SetHeader("Accept-Language", m_Language);
  request->SetHeader("Content-Type", "application/json");
  return request;
}

void CGameServer::AddIntegerParam(CGameServerRequest* request, const char* name, uint32_t value) {
  auto* member = new CJSONInteger(name, static_cast<int32_t>(value));
  request->GetParams()->PushMember(member);
  member->Release();
}

void CGameServer::AddStringParam(CGameServerRequest* request, const char* name, const std::string& value) {
  auto* member = new CJSONString(name, value);
  request->GetParams()->PushMember(member);
  member->Release();
}

// The caller made the object and keeps its own reference, so nothing is released here. Its name is
// changed in place; null leaves the parameter out.
void CGameServer::AddObjectParam(CGameServerRequest* request, const char* name, CJSONType* value) {
  if (!value) return;
  value->SetName(name);
  request->GetParams()->PushMember(value);
}

void CGameServer::AddBoolParam(CGameServerRequest* request, const char* name, bool value) {
  auto* member = new CJSONBool(name, value);
  request->GetParams()->PushMember(member);
  member->Release();
}

CGameServerRequest* CGameServer::SendRequest(CGameServerRequest* request) {
  if (!CConnectionManager::ServerConnectionAvailable()) {
    // Released inside Fail: the caller gets nothing it could touch afterwards.
    request->Fail(GSR_ERROR_NO_CONNECTION);
    return nullptr;
  }
  // The maker's reference stays until the answer is handled.
  m_Queue.Add(request);
  return request;
}

void CGameServer::Update() {
  m_Queue.Update(m_EngineLanguage);
}

const char* LegacyGetOSString(int platformNumber) {
  switch (platformNumber) {
    case 0:
      return "WINDOWS";
    case 2:
      return "OSX";
    case 3:
      return "ANDROID";
    case 4:
    case 5:
      return "IPHONE";
    case 10:
      return "WS81";
    case 11:
      return "WP8";
    default:
      return "Unknown";
  }
}
