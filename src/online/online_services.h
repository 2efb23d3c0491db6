#pragma once
// The game scene's online layer: the game-server client and the managers that use it. The
// game ships offline; only a test, through s_TestOverride, turns the switch on.
#include <memory>
#include <string>

#include "online/announce_manager.h"
#include "online/game_server.h"
#include "online/notification_manager.h"
#include "online/web_save_manager.h"

struct SGameConfig;
class CPlayer;
class INotificationHost;

struct SOnlineSettings {
  // The game server's JSON-RPC endpoint. The shipped build never reaches it: it stays offline.
  std::string endpoint = "https://api.menagerie.invalid/service/json";
  // The web pages the share texts and the more-games button point at; never fetched.
  std::string webHost = "https://www.menagerie.invalid/";
};

class COnlineServices {
 public:
  // Tests only: runs once the configuration is read, and may turn the online switch on and point
  // the client at a loopback server. Null in the game; nothing in the game assigns it.
  using TestOverride = void (*)(SGameConfig& config, SOnlineSettings& settings);
  static inline TestOverride s_TestOverride = nullptr;
  // The platform number of this desktop build: the server knows it as "Unknown".
  static constexpr int kDesktopPlatform = -1;

  // config: the game's configuration block, whose online switch every request reads.
  COnlineServices(SGameConfig& config, const std::string& clientVersion, int platformNumber);
  ~COnlineServices();
  COnlineServices(const COnlineServices&) = delete;
  COnlineServices& operator=(const COnlineServices&) = delete;

  // Once per frame.
  void Update();
  // The profile's identity, whenever it changes: every later request carries it.
  void SetIdentity(const CPlayer& player);
  // A server error 19 came back: the client is too old, and the game goes offline for the run.
  bool TakeCompatibilityIssue();

  CGameServer& GetServer() { return *m_Server; }
  CWebSaveManager& GetCloud() { return *m_Cloud; }
  CAnnounceManager& GetAnnouncements() { return *m_Announcements; }
  // The park HUD fills the mail hooks when it exists.
  CNotificationManager& GetNotifications() { return *m_Notifications; }
  void SetNotificationHost(INotificationHost* host);
  const SOnlineSettings& GetSettings() const { return m_Settings; }

 private:
  SGameConfig& m_Config;
  SOnlineSettings m_Settings;
  std::unique_ptr<CGameServer> m_Server;
  std::unique_ptr<CWebSaveManager> m_Cloud;
  std::unique_ptr<CAnnounceManager> m_Announcements;
  std::unique_ptr<CNotificationManager> m_Notifications;
};
