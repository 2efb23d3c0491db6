/*
 * Polls the server for notifications, holds them until they are opened, credits what they bring
 * and then acknowledges them. OnNotifications sorts a poll's list into mails and loan asks;
 * ShowNotifications opens one mail at a time, and OnMailClosed leads to the next. An opened id
 * goes into m_Credited, which the host saves, and then into m_ToAck, which Update sends off.
 * Offline, a call-back runs before the sending call returns, so m_State is set before each send.
 */
#include "online/notification_manager.h"

#include <algorithm>

#include "online/game_server.h"
#include "online/notification_hooks.h"
#include "online/notification_payload.h"

namespace {

void ReleaseAll(std::vector<CJSONObject*>& list) {
  for (CJSONObject* n : list) n->Release();
  list.clear();
}

}  // namespace

CNotificationManager::~CNotificationManager() {
  ReleaseAll(m_Ready);
  ReleaseAll(m_LoanAsks);
}

void CNotificationManager::LoadCredited(const std::string& ids) {
  m_Credited.clear();
  size_t at = 0;
  while (at < ids.size()) {
    // The last id has no space after it: find gives npos, and min turns that into the end of the
    // text. Two spaces in a row make an empty piece, which is skipped.
    const size_t end = std::min(ids.find(' ', at), ids.size());
    if (end > at) m_Credited.push_back(ids.substr(at, end - at));
    at = end + 1;
  }
  while (m_Credited.size() > kCreditedKept) m_Credited.pop_front();
}

std::string CNotificationManager::GetCreditedText() const {
  std::string text;
  for (const std::string& id : m_Credited) text += (text.empty() ? "" : " ") + id;
  return text;
}

bool CNotificationManager::WasCredited(const std::string& id) const {
  return std::find(m_Credited.begin(), m_Credited.end(), id) != m_Credited.end();
}

void CNotificationManager::Credited(const std::string& id) {
  if (!WasCredited(id)) m_Credited.push_back(id);
  while (m_Credited.size() > kCreditedKept) m_Credited.pop_front();
  // The id is in the list before the text is made, so the save holds both the credit and the mark
  // that it was given. Without a host the id is queued at once.
  const bool saved = !m_Host || m_Host->KeepCredited(GetCreditedText());
  if (saved && std::find(m_ToAck.begin(), m_ToAck.end(), id) == m_ToAck.end()) m_ToAck.push_back(id);
}

void CNotificationManager::Update(float step) {
  // Mails opened are acknowledged while the next ones are read, too.
  const bool settled = m_State == STATE_IDLE || m_State == STATE_SHOWING;
  if (!m_ToAck.empty() && settled && !m_AckAfterPoll && m_AcksInFlight == 0) AckNotifications();
  if (m_PollTimer <= 0 && m_State == STATE_IDLE) {
    m_PollTimer = kPollSeconds;
    RequestNotifications();
  }
  // The timer stands still while a poll, acknowledgements or a mail are under way, so only idle
  // time counts.
  if (m_State == STATE_IDLE) m_PollTimer -= step;
}

void CNotificationManager::RequestNotifications() {
  m_State = STATE_FETCHING;
  std::weak_ptr<bool> alive = m_Alive;
  m_Server.GetNotifications(
      [this, alive](CGameServerRequest* r) {
        if (!alive.expired()) OnNotifications(r);
      },
      this);
}

bool CNotificationManager::Holds(const std::vector<CJSONObject*>& list, const std::string& id) const {
  return std::any_of(list.begin(), list.end(),
                     [&](const CJSONObject* n) { return n->GetString("id") == id; });
}

void CNotificationManager::OnNotifications(CGameServerRequest* request) {
  // A mail opened while the poll was running has moved the state to STATE_SHOWING, which must
  // stay.
  if (m_State == STATE_FETCHING) m_State = STATE_IDLE;
  m_AckAfterPoll = false;
  CJSONType* data = request->GetStatus() == 0 ? request->GetData() : nullptr;
  if (!data || data->GetType() != JSONType::Array) return;
  const CJSONObject* list = data->AsObject();
  for (size_t i = 0; i < list->GetMemberCount(); ++i) {
    CJSONType* element = list->GetMemberAt(i);
    if (element->GetType() != JSONType::Object) continue;
    CJSONObject* n = element->AsObject();
    const std::string id = n->GetString("id");
    // Without an id it could never be acknowledged, and would come back at every poll.
    if (id.empty() || Holds(m_Ready, id) || Holds(m_LoanAsks, id)) continue;
    // Credited before (in this run or an earlier one) but its acknowledgement was lost: it is
    // acknowledged again, and credits nothing.
    if (WasCredited(id)) {
      if (std::find(m_ToAck.begin(), m_ToAck.end(), id) == m_ToAck.end()) m_ToAck.push_back(id);
      continue;
    }
    // The list belongs to the request's answer, so a notification kept beyond this call needs its
    // own reference; ShowNotifications, RemoveLoan or the destructor gives it back.
    n->AddRef();
    if (n->GetString("type") == "loan_ask") {
      m_LoanAsks.push_back(n);
      continue;
    }
    m_Ready.push_back(n);
    if (m_Host) m_Host->AddMailEntry();
    m_MailEntryShown = true;
  }
}

void CNotificationManager::AckNotifications() {
  // The state is settled before sending: offline, every acknowledgement fails inside the call
  // and returns the manager to idle, which must not be overwritten afterwards.
  if (m_State != STATE_SHOWING) m_State = STATE_ACKNOWLEDGING;
  const std::vector<std::string> pending = m_ToAck;
  // The whole batch is counted before the first send. Offline, three ids go 3, 2, 1, 0 within the
  // loop; counted one by one, the first failure would reach 0 and return to idle with two still to
  // send.
  m_AcksInFlight += static_cast<int>(pending.size());
  std::weak_ptr<bool> alive = m_Alive;
  for (const std::string& id : pending) {
    m_Server.AckNotification(
        [this, alive, id](CGameServerRequest* r) {
          if (!alive.expired()) OnAcknowledged(r, id);
        },
        this, id, nullptr);
  }
}

void CNotificationManager::OnAcknowledged(CGameServerRequest* request, const std::string& id) {
  --m_AcksInFlight;
  if (request->GetStatus() != 0) {
    // Kept, and sent again after the next poll rather than every frame.
    m_AckAfterPoll = true;
  } else {
    m_ToAck.erase(std::remove(m_ToAck.begin(), m_ToAck.end(), id), m_ToAck.end());
  }
  if (m_AcksInFlight <= 0 && m_State == STATE_ACKNOWLEDGING) m_State = STATE_IDLE;
}

void CNotificationManager::RespondNotification(CJSONObject* notification, bool accepted) {
  if (!notification) return;
  // No call-back is given, so the outcome is not tracked and m_AcksInFlight is not touched; the
  // loan ask stays in m_LoanAsks until RemoveLoan.
  m_Server.AckNotification(nullptr, this, notification->GetString("id"), &accepted);
}

// Matched by id, not by pointer. When the argument is the listed object itself, its list reference
// ends here, so a caller without its own must not use it afterwards.
void CNotificationManager::RemoveLoan(const CJSONObject* notification) {
  if (!notification) return;
  const std::string id = notification->GetString("id");
  auto it = std::find_if(m_LoanAsks.begin(), m_LoanAsks.end(),
                         [&](const CJSONObject* n) { return n->GetString("id") == id; });
  if (it == m_LoanAsks.end()) return;
  (*it)->Release();
  m_LoanAsks.erase(it);
}

void CNotificationManager::ShowNotifications() {
  if (m_Ready.empty()) {
    if (m_Host && m_MailEntryShown) m_Host->RemoveMailEntry();
    m_MailEntryShown = false;
    if (m_State == STATE_SHOWING) m_State = STATE_IDLE;
    return;
  }
  CJSONObject* n = m_Ready.front();
  m_Ready.erase(m_Ready.begin());
  m_State = STATE_SHOWING;
  const std::string id = n->GetString("id");
  // Credited, saved, and only then acknowledged: a crash in between shows it again, never twice.
  const bool credit = !WasCredited(id);
  SMail mail = Open(*n, credit);
  // Acknowledged at the next frame (Update).
  Credited(id);
  if (m_Host) m_Host->ShowMail(mail);
  n->Release();
}

void CNotificationManager::OnMailClosed() {
  if (m_State == STATE_SHOWING) ShowNotifications();
}

// With credit false the mail reads the same, but the host is given nothing. A type not handled
// below still yields a mail with its sender and the default object key.
SMail CNotificationManager::Open(CJSONObject& n, bool credit) {
  SMail mail;
  mail.type = n.GetString("type");
  mail.sender = n.GetString("fromName");
  mail.objectKey = "notification_mail_object";
  if (mail.type == "gift_cash") {
    mail.objectText = "notification_mail_object_gift";
    mail.objectIsTextId = true;
    mail.messageKey = "notification_mail_message_cash_gift";
    const SNotificationPayload p = ReadNotificationPayload(n);
    // Only a gift a friend could have sent is credited: never a debt, never an overflow.
    if (p.amount && *p.amount > 0 && *p.amount <= kLargestGift) {
      mail.amount = *p.amount;
      if (m_Host && credit) m_Host->CreditGift(static_cast<int32_t>(*p.amount));
    }
  } else if (mail.type == "loan_response") {
    mail.objectKey = "notification_mail_object_re";
    mail.objectText = "notification_mail_object_loan_request";
    mail.objectIsTextId = true;
    const SNotificationPayload p = ReadNotificationPayload(n);
    if (p.parsed && p.accepted) {
      mail.messageKey = "notification_mail_loan_response_ok";
      mail.loanLength = m_Host ? m_Host->GetLoanLength() : 0;
      const size_t cut = p.udid.find('_');
      // "animals_12" has its cut at 7, so the folder is "animals". The folder is held to 31
      // characters, and a udid without an underscore stores nothing.
      if (cut != std::string::npos && m_Host && credit)
        m_Host->StoreBorrowed(p.udid, p.udid.substr(0, std::min<size_t>(cut, 31)), &n);
    } else if (p.parsed) {
      mail.messageKey = "notification_mail_loan_response_ko";
    }
  } else if (mail.type == "info") {
    mail.message = n.GetString("message");
    const CJSONType* data = n.GetObject("data");
    if (data && data->GetType() == JSONType::Object) mail.objectText = data->AsObject()->GetString("title");
  }
  return mail;
}
