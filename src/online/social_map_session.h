#pragma once
// The social map's conversation with the game server: the friends list, adding a friend by
// code, visiting a friend's or a random park, and sending a cash gift. One request at a time;
// every failure but the friend-code answers ends the session offline.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CGameServer;
class CGameServerRequest;
class ISocialMapHost;

namespace Quorvane {
class CSave;
}

struct SFriendEntry {
  std::string id, name;
  int32_t score = 0;
};

class CSocialMapSession {
 public:
  enum EBusy : int32_t { BUSY_IDLE = 0, BUSY_REQUEST = 1, BUSY_OFFLINE = 2 };
  static constexpr const char* kUserSlot = "dummy_user";
  static constexpr const char* kRandomSlot = "dummy_random";
  static constexpr const char* kAddFriendSlot = "dummy_addfriend";
  static constexpr size_t kFriendsForReward = 5;

  // afterLoad: the game scene's hook run on every decoded park, so that its objects read their
  // records in that park's format.
  using AfterLoad = bool (*)(void* user, Quorvane::CSave* save);
  CSocialMapSession(CGameServer& server, ISocialMapHost* host, AfterLoad afterLoad = nullptr,
                    void* user = nullptr);
  ~CSocialMapSession();
  CSocialMapSession(const CSocialMapSession&) = delete;
  CSocialMapSession& operator=(const CSocialMapSession&) = delete;

  // The map opens: the slots, then the friends asked for.
  void Start();
  // The map closes: answers still to come change nothing.
  void End();

  void AddFriendByCode(const std::string& code);
  void VisitFriend(const std::string& friendId);
  void VisitRandom();
  // False, asking nothing, for an amount above the player's cash (or while busy).
  bool SendCash(const std::string& friendId, uint32_t amount);

  void ClearFriends();
  // Inserted after the player's own park: the last received comes first.
  void AddFriend(const std::string& id, const std::string& name, int32_t score);
  bool IsFriend(const std::string& id) const;
  const std::vector<SFriendEntry>& GetFriends() const { return m_Friends; }
  EBusy GetBusy() const { return m_Busy; }
  void SetOffline(const std::string& textId = "social_network_error");
  // The map's widest scroll on a screen this wide.
  int32_t GetMaxScroll(int32_t screenWidth) const;

 private:
  using Handler = void (CSocialMapSession::*)(CGameServerRequest*);
  // A call-back that reaches this session only while it runs.
  std::function<void(CGameServerRequest*)> Answer(Handler handler);
  void OnFriends(CGameServerRequest* request);
  void OnAddFriend(CGameServerRequest* request);
  void OnPark(CGameServerRequest* request);
  void OnCashSent(CGameServerRequest* request);

  CGameServer& m_Server;
  ISocialMapHost* m_Host;
  AfterLoad m_AfterLoad;
  void* m_AfterLoadUser;
  std::vector<SFriendEntry> m_Friends;
  EBusy m_Busy = BUSY_IDLE;
  uint32_t m_PendingGift = 0;
  std::unique_ptr<Quorvane::CSave> m_Save;  // the visited park, decoded
  std::shared_ptr<int> m_Run;               // replaced at every Start and End
};
