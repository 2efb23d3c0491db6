#pragma once
// Runs one registered state at a time by name, and reports a finished state to its owner.
#include <cstdint>
#include <vector>

#include "ui/game_state.h"

class CGameStateController {
 public:
  typedef void (*DoneCallback)(void* userData, uint32_t finishedNameHash);

  struct SStateRecord {
    IGameState* m_State = nullptr;  // not owned
    uint32_t m_NameHash = 0;
  };

  static CGameStateController* Get();
  // The singleton if it exists; never creates one (for code that runs during shutdown).
  static CGameStateController* Peek();
  static void Destroy();

  void RegisterState(IGameState* state, const char* name);
  SStateRecord* FindState(const char* name);
  bool IsCurrentState(const char* name) const;
  IGameState* GetCurrentState() const;
  void Start(const char* name);
  void Update();
  void Draw();

  DoneCallback m_DoneCallback = nullptr;
  void* m_DoneUserData = nullptr;

 private:
  CGameStateController() = default;
  ~CGameStateController();

  std::vector<SStateRecord> m_States;
  // Index into m_States rather than a pointer, so registering more states keeps it valid.
  int m_CurrentIndex = -1;

  static CGameStateController* s_Instance;
};
