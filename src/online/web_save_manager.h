#pragma once
// Copies the player's save to the game server, with a small description of the park that the
// server keeps for choosing between saves and for friends' scores. One upload at a time.
#include <cstdint>
#include <string>

class CGameServer;
class CGameServerRequest;

namespace Quorvane {
class CSave;
}

struct SCloudSaveMeta {
  int32_t popularity = 0;  // the sum of the park's four popularity components
  int32_t playTimeCycles = 0;
  int32_t ticketPrice = 0;
};

class CWebSaveManager {
 public:
  enum EState : int32_t { STATE_IDLE = 0, STATE_UPLOADING = 2 };

  explicit CWebSaveManager(CGameServer& server) : m_Server(server) {}

  // Starts an upload when online, idle, and the save holds whole, checked data; returns at once.
  void Save(const Quorvane::CSave& save, int32_t saveCounter, const SCloudSaveMeta& meta);
  EState GetState() const { return m_State; }
  // The save as it may leave the device, in Base64: friends and strangers download it to visit the
  // park, so the profile's "token", "fbtoken", "googletoken" and "email" are written empty; every
  // other key and the order of the chunks stay. "" when the save's chunks do not read.
  static std::string ShareableText(const Quorvane::CSave& save);

 private:
  void ServerRequestCallBack(CGameServerRequest* request);

  CGameServer& m_Server;
  EState m_State = STATE_IDLE;
};
