#pragma once
// The decoded answer of the game server: the envelope's id and version, and the result's success,
// error and data. A body that does not parse reads as a failure with error code -1.
#include <cstddef>
#include <string>

#include "base/json/json_value.h"

class CGameServerResponse {
 public:
  // text must be zero-terminated; parsing stops at the first zero byte.
  explicit CGameServerResponse(const char* text);
  ~CGameServerResponse();
  CGameServerResponse(const CGameServerResponse&) = delete;
  CGameServerResponse& operator=(const CGameServerResponse&) = delete;

  bool GetSuccess() const { return m_Success; }
  // Each null when absent.
  CJSONObject* GetError() const { return m_Error; }
  CJSONType* GetData() const { return m_Data; }
  const std::string& GetId() const { return m_Id; }
  const std::string& GetJsonRpc() const { return m_JsonRpc; }

 private:
  CJSONObject* m_Root = nullptr;
  std::string m_Id, m_JsonRpc;
  bool m_Success = false;
  CJSONObject* m_Error = nullptr;
  CJSONType* m_Data = nullptr;
};
