#pragma once
// Whether the server holds a newer save of this player than the device, and taking it when it is
// whole and newer: the game entry's check before the park loads.
#include <cstdint>
#include <memory>
#include <string>

class CGameServer;
class CGameServerRequest;

namespace Quorvane {
class CSave;
}

class ICloudRestoreHost {
 public:
  virtual ~ICloudRestoreHost() = default;
  // Statistic 54, the local play time.
  virtual int32_t GetLocalPlayTime() = 0;
  // A log-in changed the account: the server save is considered whatever its play time.
  virtual bool AccountChanged() = 0;
  // The server's save, decoded: its play time and simulator day are at least the local ones.
  virtual bool IsAtLeastLocal(Quorvane::CSave& serverSave) = 0;
  // CGame::LoadGameSaveFromB64 (the local identity is kept); false when it was not taken.
  virtual bool Restore(const std::string& base64) = 0;
  // The yes/no retry dialog with this text id; yes calls Check again.
  virtual void ShowRetry(const std::string& textId) = 0;
  // Go on with the local save.
  virtual void Continue() = 0;
};

class CCloudRestore {
 public:
  // The answers that mean the server holds no save to take.
  static bool IsNoSaveCode(int32_t code) { return code == 4 || code == 5 || code == 18; }

  CCloudRestore(CGameServer& server, ICloudRestoreHost& host) : m_Server(server), m_Host(host) {}
  ~CCloudRestore();
  CCloudRestore(const CCloudRestore&) = delete;
  CCloudRestore& operator=(const CCloudRestore&) = delete;

  // Offline it continues at once.
  void Check();
  // Whether the server's save text may replace the local save: whole chunks of a version the
  // game reads, with the profile, the park and the simulator, and not older than the local one.
  bool IsTakeable(const std::string& base64);

 private:
  void OnDescription(CGameServerRequest* request);
  void OnSave(CGameServerRequest* request);

  CGameServer& m_Server;
  ICloudRestoreHost& m_Host;
  std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};
