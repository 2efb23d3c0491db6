#include "online/game_server_queue.h"

#include "online/game_server_request.h"

// Requests never answered are dropped without their call-backs: the queue's reference and the
// maker's, which only an answer would have released.
CGameServerRequestQueue::~CGameServerRequestQueue() {
  if (m_Active && m_Http && m_Transfer) m_Http->Cancel(m_Transfer);
  if (m_Active) m_Pending.push_front(m_Active);
  for (CGameServerRequest* request : m_Pending) {
    request->Release();
    request->Release();
  }
}

void CGameServerRequestQueue::Add(CGameServerRequest* request) {
  request->AddRef();
  m_Pending.push_back(request);
}

void CGameServerRequestQueue::Update(const std::string& engineLanguage) {
  if (m_Active && m_ResponseReceived) {
    CGameServerRequest* done = m_Active;
    done->AddRef();
    ClearActive();
    // The buffer is gone with ClearActive: hand over a copy that lives through the call-back.
    std::vector<char> body = std::move(m_Received);
    const bool failed = m_TransportError;
    m_Received.clear();
    done->HandleResult(failed, body.empty() ? nullptr : body.data(), body.empty() ? 0 : body.size() - 1);
    done->Release();
  }
  if (!m_Active && !m_Pending.empty()) Send(engineLanguage);
}

void CGameServerRequestQueue::Send(const std::string& engineLanguage) {
  m_Active = m_Pending.front();
  m_Pending.pop_front();
  m_ResponseReceived = false;
  m_TransportError = false;
  const std::string& url = m_Active->GetURL();
  // A URL without a scheme never reaches the HTTP client: it ends at once, and the queue goes on.
  if (!m_Http || (url.find("https://") == std::string::npos && url.find("http://") == std::string::npos)) {
    m_TransportError = true;
    m_ResponseReceived = true;
    return;
  }
  platform::HttpRequest http;
  http.url = url;
  http.body = m_Active->GetBody();
  http.method = http.body.empty() ? platform::HttpRequest::Method::Get : platform::HttpRequest::Method::Post;
  for (const auto& [name, value] : m_Active->GetHeaders()) http.headerLines.push_back(name + ": " + value);
  http.headerLines.push_back("Accept-Language: " + engineLanguage);
  m_Transfer = m_Http->SendImmediate(
      std::move(http), [this](const platform::HttpResponse* response) { OnResponse(response); });
}

void CGameServerRequestQueue::OnResponse(const platform::HttpResponse* response) {
  m_Transfer = 0;
  m_Received.clear();
  m_TransportError = response == nullptr;
  if (response && !response->body.empty()) {
    m_Received.assign(response->body.begin(), response->body.end());
    m_Received.push_back(0);
  }
  m_ResponseReceived = true;
}

void CGameServerRequestQueue::ClearActive() {
  if (m_Active) m_Active->Release();
  m_Active = nullptr;
  m_Transfer = 0;
  m_ResponseReceived = false;
}
