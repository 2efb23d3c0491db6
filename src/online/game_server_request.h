#pragma once
// One JSON-RPC call to the game server: its envelope, its parameters and, once answered, its
// decoded response and outcome.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "base/json/json_value.h"
#include "base/ref_object.h"
#include "online/game_server_response.h"

enum GameServerRequestError : int32_t {
  GSR_ERROR_NONE = 0,
  GSR_ERROR_TRANSPORT = 1,  // no response, or an empty body
  GSR_ERROR_SERVER = 2,     // the server refused, or the answer is unusable
  GSR_ERROR_NO_CONNECTION = 3,
};

class CGameServerRequest : public Quorvane::CRefObject {
 public:
  using CallBack = std::function<void(CGameServerRequest*)>;

  CGameServerRequest(std::string url, std::string method);

  void SetCallBack(CallBack callBack) { m_CallBack = std::move(callBack); }
  void SetCaller(void* caller) { m_Caller = caller; }
  void SetIdentity(const std::string& id, const std::string& token);
  void SetClientData(const std::string& os, const std::string& version, const std::string& appId);
  void SetJsonRpc(const std::string& version) { m_JsonRpc = version; }
  void SetRequestId(const std::string& id) { m_RequestId = id; }
  void SetHeader(const std::string& name, const std::string& value) { m_Headers[name] = value; }

  // The text sent; made on the first call and kept, so later parameter changes are not seen.
  const std::string& GetBody();
  size_t GetBodyLen() { return GetBody().size(); }

  // Decodes the answer (null: none arrived), settles the outcome, runs the call-back and drops the
  // maker's reference. Raises the compatibility flag on a server error 19.
  void HandleResult(bool transportError, const char* body, size_t length);
  // The outcome without an answer: status -1 with this error, the call-back, the maker's reference.
  void Fail(GameServerRequestError error);

  const std::map<std::string, std::string>& GetHeaders() const { return m_Headers; }
  const std::string& GetURL() const { return m_URL; }
  const std::string& GetMethod() const { return m_Method; }
  const std::string& GetRequestId() const { return m_RequestId; }
  CJSONObject* GetParams() const { return m_Params; }
  CJSONObject* GetCustomParams() const { return m_Custom; }
  // Null until an answer with a body was decoded.
  const CGameServerResponse* GetResponse() const { return m_Response.get(); }
  int32_t GetStatus() const { return m_Status; }
  GameServerRequestError GetRequestError() const { return m_Error; }
  void* GetCaller() const { return m_Caller; }
  // The server's error code, 0 when there is none.
  int32_t GetErrorCode() const;
  // The answer's data, or null.
  CJSONType* GetData() const { return m_Response ? m_Response->GetData() : nullptr; }

 protected:
  ~CGameServerRequest() override;

 private:
  void Finish();

  CallBack m_CallBack;
  std::map<std::string, std::string> m_Headers;
  std::string m_URL, m_JsonRpc, m_Method;
  std::string m_ProfileId, m_ProfileToken, m_AppId, m_Os, m_ClientVersion;
  std::string m_Body;
  CJSONObject* m_Params;
  std::unique_ptr<CGameServerResponse> m_Response;
  std::string m_RequestId;
  CJSONObject* m_Custom;
  bool m_BodyPrepared = false;
  int32_t m_Status = 0;
  void* m_Caller = nullptr;
  GameServerRequestError m_Error = GSR_ERROR_NONE;
};
