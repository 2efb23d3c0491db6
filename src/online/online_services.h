#pragma once
// The game scene's online layer: the game-server client and the managers that use it. The
// game ships offline; only a server the player opts in to (--server) turns the switch on.
#include <memory>
#include <optional>
#include <string>

#include "online/announce_manager.h"
#include "online/game_server.h"
#include "online/notification_manager.h"
#include "online/server_address.h"
#include "online/web_save_manager.h"

struct SGameConfig;
class CPlayer;
class INotificationHost;

struct SOnlineSettings {
  // The game server's JSON-RPC endpoint. Without a server of the player's choice nothing reaches
  // it: the game stays offline.
  std::string endpoint = "https://api.menagerie.invalid/service/json";
  // The web pages the share texts and the more-games button point at; never fetched.
  std::string webHost = "https://www.menagerie.invalid/";
};

class COnlineServices {
 public:
  // The platform number of this desktop build: the server knows it as "Unknown".
  static constexpr int kDesktopPlatform = -1;

  // config: the game's configuration block, whose online switch every request reads. server: the
  // game server the player opted in to; with it the switch goes on, without it stays off.
  COnlineServices(SGameConfig& config, const std::string& clientVersion, int platformNumber,
                  const std::optional<SServerAddress>& server = std::nullopt);
  ~COnlineServices();
  COnlineServices(const COnlineServices&) = delete;
  COnlineServices& operator=(const COnlineServices&) = delete;

  // Once per frame.
  void Update();
  // The texts are loaded: the server hears the engine's full language code from now on.
  void TellLanguage();
  // The profile's identity, whenever it changes: every later request carries it.
  void SetIdentity(const CPlayer& player);
  // A server error 19 came back: the client is too old, and the game goes offline for the run.
  bool TakeCompatibilityIssue();
  // The player left the server: nothing more is sent in this run.
  void GoOffline();

  CGameServer& GetServer() { return *m_Server; }
  CWebSaveManager& GetCloud() { return *m_Cloud; }
  CAnnounceManager& GetAnnouncements() { return *m_Announcements; }
  // The park HUD fills the mail hooks when it exists.
  CNotificationManager& GetNotifications() { return *m_Notifications; }
  void SetNotificationHost(INotificationHost* host);
  const SOnlineSettings& GetSettings() const { return m_Settings; }
  // The engine's full language code (such as fr_FR), or "en" when it gives none.
  static std::string EngineLanguage();

 private:
  SGameConfig& m_Config;
  SOnlineSettings m_Settings;
  std::unique_ptr<CGameServer> m_Server;
  std::unique_ptr<CWebSaveManager> m_Cloud;
  std::unique_ptr<CAnnounceManager> m_Announcements;
  std::unique_ptr<CNotificationManager> m_Notifications;
};
