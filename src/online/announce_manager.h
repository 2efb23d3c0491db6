#pragma once
// Fetches the server's announcements and promotions while the loading screen runs, downloads
// their banners into the cache, applies running promotions, and keeps the list for the park.
#include <cstdint>
#include <memory>
#include <vector>

#include "online/announcement.h"
#include "online/download_manager.h"

class CGameServer;
class CGameServerRequest;

class CAnnounceManager {
 public:
  enum EState : int32_t {
    STATE_START = 0,
    STATE_FETCHING = 1,
    STATE_DOWNLOADING = 2,
    STATE_FAILED = 3,
    STATE_READY = 4
  };
  static constexpr const char* kCacheFile = "cache://annoucements.dat";
  static constexpr const char* kChunkName = "ANN_CHUNK";

  explicit CAnnounceManager(CGameServer& server) : m_Server(server) {}
  ~CAnnounceManager();
  CAnnounceManager(const CAnnounceManager&) = delete;
  CAnnounceManager& operator=(const CAnnounceManager&) = delete;

  void Reset();
  // Once per frame while the loading screen waits; it goes on in state 3 or 4.
  void Update(float step);
  float GetCompletion() const { return 0; }
  void AddAnnouncement(std::unique_ptr<CAnnouncement> announcement);
  void StartDownloads();
  void ValidateDownloads();
  bool Serialize() const;

  EState GetState() const { return m_State; }
  const std::vector<std::unique_ptr<CAnnouncement>>& GetAnnouncements() const { return m_Announcements; }
  // The first one still to show, marked as shown; null when none (or not ready).
  CAnnouncement* TakeNextToShow();

 private:
  void OnAnnounce(CGameServerRequest* request);
  int64_t Now() const;

  CGameServer& m_Server;
  EState m_State = STATE_START;
  std::vector<std::unique_ptr<CAnnouncement>> m_Announcements;
  std::unique_ptr<CDownloadManager> m_Downloads = std::make_unique<CDownloadManager>();
  std::shared_ptr<int> m_Run = std::make_shared<int>(0);  // replaced at every Reset
};
