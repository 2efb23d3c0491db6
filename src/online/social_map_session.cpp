/*
 * Keeps the friends list and sends the social map's requests, with m_Busy as the gate: a request
 * leaves only from BUSY_IDLE and while m_Run exists. Answers come back through the wrapper made by
 * Answer, which sets the session idle before the handler runs, so a handler may send again or go
 * offline. Results reach the game through m_Host, and Start must come before any request.
 */
#include "online/social_map_session.h"

#include <algorithm>

#include "base/json/json_value.h"
#include "base/save.h"
#include "online/game_server.h"
#include "online/social_map_hooks.h"
#include "shell/player.h"

namespace {

// The oldest and newest save formats a visited park may have.
constexpr uint32_t kOldestSave = 1, kNewestSave = 3;

}  // namespace

CSocialMapSession::CSocialMapSession(CGameServer& server, ISocialMapHost* host, AfterLoad afterLoad,
                                     void* user)
    : m_Server(server), m_Host(host), m_AfterLoad(afterLoad), m_AfterLoadUser(user) {}

CSocialMapSession::~CSocialMapSession() = default;

// The call-back holds only a weak reference to the run. Start, End and destruction let go of that
// run, so a late answer returns before it touches this.
std::function<void(CGameServerRequest*)> CSocialMapSession::Answer(Handler handler) {
  std::weak_ptr<int> run = m_Run;
  return [this, run, handler](CGameServerRequest* r) {
    if (run.expired()) return;
    m_Busy = BUSY_IDLE;
    (this->*handler)(r);
  };
}

void CSocialMapSession::Start() {
  // The new run comes first: it cuts off answers to an earlier Start, and the request below is
  // tied to it.
  m_Run = std::make_shared<int>(0);
  m_Busy = BUSY_REQUEST;
  ClearFriends();
  m_Server.GetFriends(Answer(&CSocialMapSession::OnFriends), this);
}

void CSocialMapSession::End() {
  m_Run.reset();
  m_Busy = BUSY_IDLE;
  m_Save.reset();
}

void CSocialMapSession::ClearFriends() {
  // The three slots are ordinary entries with reserved ids, so IsFriend answers true for those ids
  // as well.
  m_Friends = {{kUserSlot, "", 0}, {kAddFriendSlot, "", 0}, {kRandomSlot, "", 0}};
  if (m_Host) m_Host->OnFriendsChanged();
}

void CSocialMapSession::AddFriend(const std::string& id, const std::string& name, int32_t score) {
  // Position 1 is just behind the player's slot: after A and then B arrive, the order is user, B,
  // A, add friend, random.
  m_Friends.insert(m_Friends.empty() ? m_Friends.begin() : m_Friends.begin() + 1, {id, name, score});
}

bool CSocialMapSession::IsFriend(const std::string& id) const {
  if (id.empty()) return false;
  return std::any_of(m_Friends.begin(), m_Friends.end(), [&](const SFriendEntry& f) { return f.id == id; });
}

int32_t CSocialMapSession::GetMaxScroll(int32_t screenWidth) const {
  // Each entry counts for a fifth of the screen, less half a screen: 10 entries on 800 pixels give
  // 1600 - 400 = 1200. A result of zero or less becomes half a screen, as with 2 entries (320 -
  // 400).
  const int32_t max = static_cast<int32_t>(m_Friends.size() / 5.0 * screenWidth) - screenWidth / 2;
  return max > 0 ? max : screenWidth / 2;
}

void CSocialMapSession::SetOffline(const std::string& textId) {
  // Requests need BUSY_IDLE, so after a failed answer nothing more is sent until Start runs again.
  m_Busy = BUSY_OFFLINE;
  if (m_Host) m_Host->ShowAdvisor(1, textId);
}

void CSocialMapSession::AddFriendByCode(const std::string& code) {
  if (m_Busy != BUSY_IDLE || code.empty() || !m_Run) return;
  m_Busy = BUSY_REQUEST;
  m_Server.AddFriend(Answer(&CSocialMapSession::OnAddFriend), this, code);
}

void CSocialMapSession::VisitFriend(const std::string& friendId) {
  if (m_Busy != BUSY_IDLE || !m_Run) return;
  m_Busy = BUSY_REQUEST;
  m_Server.GetFriendGame(Answer(&CSocialMapSession::OnPark), this, friendId);
}

void CSocialMapSession::VisitRandom() {
  if (m_Busy != BUSY_IDLE || !m_Run) return;
  m_Busy = BUSY_REQUEST;
  m_Server.GetRandomGame(Answer(&CSocialMapSession::OnPark), this);
}

bool CSocialMapSession::SendCash(const std::string& friendId, uint32_t amount) {
  if (friendId.empty() || amount == 0 || m_Busy != BUSY_IDLE || !m_Run) return false;
  // The friend would receive money the player does not have.
  if (!m_Host || int64_t(amount) > m_Host->GetCash()) return false;
  m_Busy = BUSY_REQUEST;
  // One field is enough because a second gift cannot be sent before this one is answered;
  // OnCashSent reads it back.
  m_PendingGift = amount;
  m_Server.SendCash(Answer(&CSocialMapSession::OnCashSent), this, friendId, amount);
  return true;
}

void CSocialMapSession::OnFriends(CGameServerRequest* request) {
  CJSONType* data = request->GetData();
  if (request->GetStatus() != 0) return SetOffline();
  // An answer of another shape leaves the slots as they are and the session idle, not offline.
  if (!data || data->GetType() != JSONType::Array) return;
  const CJSONObject* list = data->AsObject();
  size_t friends = 0;
  for (size_t i = 0; i < list->GetMemberCount(); ++i) {
    const CJSONType* element = list->GetMemberAt(i);
    if (element->GetType() != JSONType::Object) continue;
    const CJSONObject* f = element->AsObject();
    const std::string id = f->GetString("id");
    // An entry without an id could be neither visited nor given to, and one already listed
    // would be shown twice.
    if (id.empty() || IsFriend(id)) continue;
    AddFriend(id, f->GetString("name"), std::max(0, f->GetInt("score")));
    ++friends;
  }
  if (m_Host) m_Host->OnFriendsChanged();
  if (friends >= kFriendsForReward && m_Host && m_Host->UnlockFriendItems()) {
    m_Host->ShowAdvisor(0, "social_addfriends_reward");
    m_Host->ShowBonus(5);
  }
}

void CSocialMapSession::OnAddFriend(CGameServerRequest* request) {
  if (request->GetStatus() == 0) {
    // The list is fetched afresh, and the old entries must go first: OnFriends skips ids already
    // listed and would keep their old scores.
    ClearFriends();
    m_Busy = BUSY_REQUEST;
    m_Server.GetFriends(Answer(&CSocialMapSession::OnFriends), this);
    return;
  }
  if (request->GetRequestError() == GSR_ERROR_SERVER) {
    // These answers concern the code the player typed, so they return before SetOffline and
    // another code can be tried.
    switch (request->GetErrorCode()) {
      case 12:
        return m_Host ? m_Host->ShowAdvisor(1, "social_already_friends") : void();
      case 13:
      case 21:
        return m_Host ? m_Host->ShowAdvisor(1, "social_invalid_friend_code") : void();
      case 17:
        return m_Host ? m_Host->ShowAdvisor(1, "social_friend_himself") : void();
    }
  }
  SetOffline();
}

void CSocialMapSession::OnPark(CGameServerRequest* request) {
  if (request->GetStatus() != 0) return SetOffline();
  const CJSONType* data = request->GetData();
  if (!data || data->GetType() != JSONType::Object) return;
  const CJSONType* raw = data->AsObject()->GetObject("rawData");
  if (!raw || raw->GetType() != JSONType::String) return;
  const std::string& text = static_cast<const CJSONString*>(raw)->GetValue();
  if (text.empty()) return;

  m_Save = std::make_unique<Quorvane::CSave>(true, kNewestSave);
  // The hook is registered before decoding, so that it is in place when the load finishes.
  if (m_AfterLoad) m_Save->RegisterAfterLoad(m_AfterLoadUser, m_AfterLoad);
  // The order matters: the version and the chunks are looked at only once the text has decoded.
  const bool readable = m_Save->LoadFromB64(text.c_str()) && m_Save->GetLoadedVersion() >= kOldestSave &&
                        m_Save->GetLoadedVersion() <= kNewestSave && m_Save->FindChunk("play") &&
                        m_Save->FindChunk("ISOMAP");
  if (!readable) {
    m_Save.reset();
    if (m_Host) m_Host->ShowAdvisor(1, "social_network_error");
    return;
  }
  // The owner is the one the save names, not the one asked for: loans go to that player.
  CPlayer owner;
  owner.Deserialize(m_Save.get());
  const std::string ownerId = owner.m_ServerId.GetData();
  // A park whose grid or simulator does not read is not shown at all.
  if (m_Host && !m_Host->VisitPark(*m_Save, ownerId, IsFriend(ownerId)))
    m_Host->ShowAdvisor(1, "social_network_error");
}

void CSocialMapSession::OnCashSent(CGameServerRequest* request) {
  const uint32_t amount = m_PendingGift;
  // Cleared before the status is checked, so a failed gift leaves no amount behind.
  m_PendingGift = 0;
  if (request->GetStatus() != 0) return SetOffline();
  // Booked once the server has it; the cash may have fallen meanwhile, and never goes below 0.
  if (m_Host)
    m_Host->AddExpense(
        static_cast<int32_t>(std::min<int64_t>(amount, std::max<int64_t>(m_Host->GetCash(), 0))));
}
