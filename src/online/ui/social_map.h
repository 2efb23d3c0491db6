#pragma once
// The social map: a world map scrolled sideways with the player's own park, a slot to visit a
// random park, a slot to add a friend by code and one park per friend. Its buttons talk to the
// game server through the map's session; a visited park opens in the "friendMap" state.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/sprite.h"
#include "online/social_map_game_host.h"
#include "online/social_map_hooks.h"
#include "ui/game_state.h"

namespace Quorvane {
class CUIObject;
class CUISprite;
class CUILabel;
}  // namespace Quorvane
class CGameServer;
class CSocialMapSession;
class CUIActorDialog;
class CUIGift;

class CSocialMap : public IGameState, public ISocialMapHost {
 public:
  static constexpr const char* kStateName = "socialmap";
  static constexpr int kForestColumns = 6, kForestRows = 3;

  // server: the online layer's client, which outlives the state.
  explicit CSocialMap(CGameServer& server);
  ~CSocialMap() override;
  CSocialMap(const CSocialMap&) = delete;
  CSocialMap& operator=(const CSocialMap&) = delete;

  void Update() override;
  void Draw() override;
  void Start() override;
  void End(const char* next) override;
  bool IsDone() override { return m_Done; }

  // ISocialMapHost: what the session's answers change on the map.
  void ShowAdvisor(int actor, const std::string& textId) override;
  void OnFriendsChanged() override;
  bool UnlockFriendItems() override;
  void ShowBonus(int kind) override;
  bool VisitPark(Quorvane::CSave& save, const std::string& ownerId, bool isFriend) override;
  void AddExpense(int32_t amount) override;
  int64_t GetCash() override;

  // The buttons' actions, also reached by the tests.
  void OnHome();
  void OnAddFriend();
  void OnVisitRandom();
  void OnVisitFriend(const std::string& id);
  void OnGift(const std::string& id);
  // The friend code and the store's link, handed to the host's share sheet.
  void OnShare();
  // The game server's web pages, where the share text's store link points.
  void SetWebHost(const std::string& webHost) { m_WebHost = webHost; }
  std::string StoreRedirectLink() const;

  CSocialMapSession* GetSession() const { return m_Session.get(); }
  Quorvane::CUIObject* GetRoot() const { return m_Root; }
  CUIActorDialog* GetAdvisor() const { return m_Advisor; }
  CUIGift* GetGiftPanel() const { return m_Gift; }
  int32_t GetScroll() const { return m_Scroll; }
  int32_t GetMaxScroll() const { return m_MaxScroll; }
  // The entry's node on the map (its buttons are its children), or null.
  Quorvane::CUIObject* FindEntryNode(const std::string& id) const;

  static bool OnButtonRelease(void* map, Quorvane::CUIObject* node, int32_t x, int32_t y);

 private:
  struct STile {
    Quorvane::CSprite m_Sprite;
    int32_t m_Column = 0, m_Row = 0;
  };
  struct SEntry {
    std::string m_Id;
    Quorvane::CSprite m_Picture;
    Quorvane::CUISprite* m_Node = nullptr;  // a child of the friends list
  };

  void BuildUI();
  void ReleaseUI();
  void AddEntryNode(const std::string& id, const std::string& name, int32_t score);
  void ClearEntryNodes();
  void UpdateMaxScroll();
  void UpdateScroll();
  void UpdateTiling();
  void UpdateFriends();
  void UpdateLoading();
  void EndAfterAdvisor();
  const SEntry* EntryOf(const Quorvane::CUIObject* button) const;
  int32_t OwnParkScore() const;
  uint32_t Random();
  // No request pending (and, with orAdvisor, no advisor speaking).
  bool Idle(bool orAdvisor) const;

  static bool OnFriendCode(void* map, const char* text);

  CGameServer& m_Server;
  CSocialMapGameHost m_Visits;
  std::unique_ptr<CSocialMapSession> m_Session;
  std::vector<STile> m_Tiles;
  std::vector<SEntry> m_Entries;
  std::vector<std::pair<float, float>> m_Decorations;
  Quorvane::CSprite m_Mountain, m_Beach;
  int32_t m_Scroll = 0, m_MaxScroll = 0;
  float m_Speed = 0;
  float m_NextDecorationX = 350;
  bool m_Done = false;
  bool m_Loading = false;
  uint32_t m_RandomState = 0x9E3779B9u;
  Quorvane::CUIObject* m_Root = nullptr;  // one reference while the state runs
  Quorvane::CUIObject* m_List = nullptr;  // child of the root
  CUIActorDialog* m_Advisor = nullptr;    // one reference while the state runs
  bool m_AdvisorRegistered = false;
  CUIGift* m_Gift = nullptr;  // one reference while the state runs
  std::string m_WebHost;
};
