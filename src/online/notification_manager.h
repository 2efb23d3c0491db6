#pragma once
// Polls the game server for the player's notifications while in the park, and opens them one by
// one as mails, crediting gifts and borrowed animals when opened. A mail is acknowledged only once
// it is credited and saved, so quitting first loses nothing: the server sends it again. The ids
// credited are kept in the save, so that one sent again is never credited twice. Loan requests
// wait apart for the park map.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/json/json_value.h"

class CGameServer;
class CGameServerRequest;
class INotificationHost;
struct SMail;

class CNotificationManager {
 public:
  enum EState : int32_t { STATE_IDLE = 0, STATE_FETCHING = 1, STATE_ACKNOWLEDGING = 2, STATE_SHOWING = 3 };
  static constexpr float kPollSeconds = 180.f;
  // Gifts beyond this are no gift a friend can send: refused rather than credited.
  static constexpr int32_t kLargestGift = 1'000'000;
  // The credited ids kept; the oldest go first. A mail is sent again only until its
  // acknowledgement reaches the server, so a few polls' worth is plenty.
  static constexpr size_t kCreditedKept = 200;

  CNotificationManager(CGameServer& server, INotificationHost* host) : m_Server(server), m_Host(host) {}
  ~CNotificationManager();
  CNotificationManager(const CNotificationManager&) = delete;
  CNotificationManager& operator=(const CNotificationManager&) = delete;

  // The park HUD's mail hooks, when it exists; null: nothing is shown or credited.
  void SetHost(INotificationHost* host) { m_Host = host; }
  // The ids credited before, as the save keeps them (separated by spaces).
  void LoadCredited(const std::string& ids);
  std::string GetCreditedText() const;
  // step: the game step of this frame, in seconds.
  void Update(float step);
  void RequestNotifications();
  void AckNotifications();
  // The player's answer to a loan request.
  void RespondNotification(CJSONObject* notification, bool accepted);
  void RemoveLoan(const CJSONObject* notification);
  // Opens the next ready mail (the mail entry was tapped, or the previous mail was closed).
  void ShowNotifications();
  // The mail panel was closed.
  void OnMailClosed();

  EState GetState() const { return m_State; }
  // The park map sets it to 0 when it starts, so that arriving polls at once.
  float m_PollTimer = kPollSeconds;
  // Mails credited and saved whose acknowledgement has not reached the server yet.
  const std::vector<std::string>& GetUnacknowledged() const { return m_ToAck; }
  // Mails waiting to be opened.
  const std::vector<CJSONObject*>& GetReady() const { return m_Ready; }
  const std::vector<CJSONObject*>& GetLoanAsks() const { return m_LoanAsks; }

 private:
  void OnNotifications(CGameServerRequest* request);
  void OnAcknowledged(CGameServerRequest* request, const std::string& id);
  bool Holds(const std::vector<CJSONObject*>& list, const std::string& id) const;
  bool WasCredited(const std::string& id) const;
  void Credited(const std::string& id);
  // credit: the gift or the borrowed animal is credited as the mail opens.
  SMail Open(CJSONObject& notification, bool credit);

  CGameServer& m_Server;
  INotificationHost* m_Host;
  EState m_State = STATE_IDLE;
  std::vector<CJSONObject*> m_Ready, m_LoanAsks;  // one reference each
  std::vector<std::string> m_ToAck;
  std::deque<std::string> m_Credited;  // oldest first
  int m_AcksInFlight = 0;
  // A refused acknowledgement waits for the next poll instead of being sent again every frame.
  bool m_AckAfterPoll = false;
  bool m_MailEntryShown = false;
  // Answers arriving after the manager is gone find this expired.
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
