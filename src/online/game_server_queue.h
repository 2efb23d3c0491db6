#pragma once
// Sends the game server's requests one at a time, in order, through the engine's HTTP client; an
// answer is handled, and its call-back run, in the next Update.
#include <deque>
#include <string>
#include <vector>

#include "platform/http.h"

class CGameServerRequest;

class CGameServerRequestQueue {
 public:
  // http may be null: every request then fails as a transport error.
  explicit CGameServerRequestQueue(platform::IHttpClient* http) : m_Http(http) {}
  ~CGameServerRequestQueue();
  CGameServerRequestQueue(const CGameServerRequestQueue&) = delete;
  CGameServerRequestQueue& operator=(const CGameServerRequestQueue&) = delete;

  // Takes a reference.
  void Add(CGameServerRequest* request);
  // engineLanguage: the extra "Accept-Language" line every request carries.
  void Update(const std::string& engineLanguage);
  size_t GetPendingCount() const { return m_Pending.size(); }
  bool IsBusy() const { return m_Active != nullptr; }

 private:
  void Send(const std::string& engineLanguage);
  void OnResponse(const platform::HttpResponse* response);
  void ClearActive();

  platform::IHttpClient* m_Http;
  std::deque<CGameServerRequest*> m_Pending;
  CGameServerRequest* m_Active = nullptr;
  platform::HttpHandle m_Transfer = 0;
  std::vector<char> m_Received;
  bool m_ResponseReceived = false;
  bool m_TransportError = false;
};
