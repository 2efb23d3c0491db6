/*
 * Turns the answer's text into a tree and picks out the envelope, the success flag, the error and
 * the data. Each object kept holds a reference of its own, which the destructor drops.
 */
#include "online/game_server_response.h"

#include "base/json/json.h"

namespace {

template <class T>
T* Keep(T* value) {
  if (value) value->AddRef();
  return value;
}

}  // namespace

CGameServerResponse::CGameServerResponse(const char* text) {
  CJSON reader;
  m_Root = Keep(reader.Deserialize(text ? text : ""));
  if (!m_Root) {
    // Unreadable text gets an error object made here, so callers find code -1 the same way as a
    // server's code; the version stays empty and success false.
    m_Id = "-1";
    m_Error = new CJSONObject("error");
    auto* code = new CJSONInteger("code", -1);
    auto* message = new CJSONString("message", "json synthax error");
    m_Error->PushMember(code);
    m_Error->PushMember(message);
    code->Release();
    message->Release();
    return;
  }
  m_Id = m_Root->GetString("id");
  m_JsonRpc = m_Root->GetString("jsonrpc");
  // Only an object result carries success, error and data; any other kind is a failure.
  CJSONType* result = m_Root->GetObject("result");
  if (!result || result->GetType() != JSONType::Object) return;
  const CJSONObject* fields = result->AsObject();
  m_Success = fields->GetBool("success");
  CJSONType* error = fields->GetObject("error");
  // An error of another kind, such as plain text, is left out and GetError stays null.
  if (error && error->GetType() == JSONType::Object) m_Error = Keep(error->AsObject());
  m_Data = Keep(fields->GetObject("data"));
}

CGameServerResponse::~CGameServerResponse() {
  if (m_Data) m_Data->Release();
  if (m_Error) m_Error->Release();
  if (m_Root) m_Root->Release();
}
