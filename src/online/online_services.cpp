#include "online/online_services.h"

#include "online/connection_manager.h"
#include "platform/application.h"
#include "platform/platform.h"
#include "shell/config/game_config.h"
#include "shell/player.h"

COnlineServices::COnlineServices(SGameConfig& config, const std::string& clientVersion, int platformNumber,
                                 const std::optional<SServerAddress>& server)
    : m_Config(config) {
  if (server) {
    m_Settings.endpoint = server->endpoint;
    m_Settings.webHost = server->webHost;
    m_Config.m_Online = 1;
  }
  CConnectionManager::SetOnlineFlag(&m_Config.m_Online);
  m_Server = std::make_unique<CGameServer>(m_Settings.endpoint, platform::P().http, EngineLanguage());
  m_Server->SetOs(LegacyGetOSString(platformNumber));
  m_Server->SetAppId(m_Config.m_GameAppId);
  if (!clientVersion.empty()) m_Server->SetClientVersion(clientVersion);
  m_Cloud = std::make_unique<CWebSaveManager>(*m_Server);
  m_Announcements = std::make_unique<CAnnounceManager>(*m_Server);
  m_Notifications = std::make_unique<CNotificationManager>(*m_Server, nullptr);
}

COnlineServices::~COnlineServices() {
  // The managers' call-backs point into them: they go before the client that would run them.
  m_Notifications.reset();
  m_Announcements.reset();
  m_Cloud.reset();
  m_Server.reset();
  // The flag's address points into the configuration, which this object does not own, so it is
  // taken back here.
  CConnectionManager::SetOnlineFlag(nullptr);
}

void COnlineServices::Update() {
  m_Server->Update();
}

std::string COnlineServices::EngineLanguage() {
  std::string language = platform::P().app ? platform::P().app->LanguageCode() : std::string();
  // An empty header line would be dropped on the way: the server is told English instead.
  return language.empty() ? "en" : language;
}

void COnlineServices::TellLanguage() {
  m_Server->SetLanguage(EngineLanguage());
}

void COnlineServices::SetIdentity(const CPlayer& player) {
  // With either half missing the client keeps the identity it had.
  if (player.m_ServerId.IsEmpty() || player.m_ServerToken.IsEmpty()) return;
  m_Server->SetIdentity(player.m_ServerId.GetData(), player.m_ServerToken.GetData());
}

bool COnlineServices::TakeCompatibilityIssue() {
  if (!CGameServer::m_CompatibilityIssue) return false;
  CGameServer::m_CompatibilityIssue = false;
  GoOffline();
  return true;
}

void COnlineServices::GoOffline() {
  // The social network and the games service sign in through the server: they go with it.
  m_Config.m_Online = 0;
  m_Config.m_EnableFacebook = 0;
  m_Config.m_EnableGplus = 0;
}

void COnlineServices::SetNotificationHost(INotificationHost* host) {
  m_Notifications->SetHost(host);
}
