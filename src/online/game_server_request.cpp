/*
 * Builds the JSON text of one call and settles how the call ended. Identity, client data, version,
 * id and parameters have to be in place before the first GetBody, which fixes the text. Afterwards
 * either HandleResult judges the answer or Fail ends the call without one; both go through Finish,
 * which gives up the maker's reference, so a request may be settled only once.
 */
#include "online/game_server_request.h"

#include "base/json/json.h"
#include "online/game_server.h"

CGameServerRequest::CGameServerRequest(std::string url, std::string method)
    : m_URL(std::move(url)),
      m_Method(std::move(method)),
      m_Params(new CJSONObject("params")),
      m_Custom(new CJSONObject("custom")) {}

CGameServerRequest::~CGameServerRequest() {
  m_Params->Release();
  m_Custom->Release();
}

void CGameServerRequest::SetIdentity(const std::string& id, const std::string& token) {
  m_ProfileId = id;
  m_ProfileToken = token;
}

void CGameServerRequest::SetClientData(const std::string& os, const std::string& version,
                                       const std::string& appId) {
  m_Os = os;
  m_ClientVersion = version;
  m_AppId = appId;
}

namespace {

void PushString(CJSONObject& object, const char* name, const std::string& value) {
  if (value.empty()) return;
  auto* member = new CJSONString(name, value);
  object.PushMember(member);
  // The object holds its own reference by now; the one from new is given up.
  member->Release();
}

}  // namespace

const std::string& CGameServerRequest::GetBody() {
  if (m_BodyPrepared) return m_Body;
  // m_Custom outlives the temporary body, so a second pass would add the same members to it again.
  m_BodyPrepared = true;
  PushString(*m_Custom, "id", m_ProfileId);
  PushString(*m_Custom, "token", m_ProfileToken);
  PushString(*m_Custom, "os", m_Os);
  PushString(*m_Custom, "appId", m_AppId);
  PushString(*m_Custom, "appver", m_ClientVersion);

  auto* body = new CJSONObject("");
  PushString(*body, "jsonrpc", m_JsonRpc);
  PushString(*body, "method", m_Method);
  body->PushMember(m_Custom);
  if (m_Params->GetMemberCount() > 0) body->PushMember(m_Params);
  auto* id = new CJSONString("id", m_RequestId);
  body->PushMember(id);
  id->Release();
  CJSON::Serialize(body, m_Body);
  body->Release();
  return m_Body;
}

int32_t CGameServerRequest::GetErrorCode() const {
  const CJSONObject* error = m_Response ? m_Response->GetError() : nullptr;
  return error ? error->GetInt("code") : 0;
}

void CGameServerRequest::HandleResult(bool transportError, const char* body, size_t length) {
  m_Status = -1;
  if (transportError || !body || length == 0) {
    m_Error = GSR_ERROR_TRANSPORT;
  } else {
    m_Response = std::make_unique<CGameServerResponse>(body);
    // A success counts only when id and version echo those sent: after id "7", an answer with id
    // "8" ends as GSR_ERROR_SERVER even if its success is true.
    if (m_Response->GetId() == m_RequestId && m_Response->GetJsonRpc() == m_JsonRpc &&
        m_Response->GetSuccess()) {
      m_Status = 0;
    } else {
      m_Error = GSR_ERROR_SERVER;
      if (GetErrorCode() == CGameServer::kErrorCompatibility) CGameServer::m_CompatibilityIssue = true;
    }
  }
  Finish();
}

void CGameServerRequest::Fail(GameServerRequestError error) {
  m_Status = -1;
  m_Error = error;
  Finish();
}

void CGameServerRequest::Finish() {
  // The call-back may be the last thing that knows the request: keep it alive through the call.
  AddRef();
  if (m_CallBack) m_CallBack(this);
  // The first Release pairs with the AddRef above; the second drops the maker's reference and may
  // delete this object, so nothing may follow it.
  Release();
  Release();
}
