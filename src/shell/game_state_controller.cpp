/*
 * Keeps the registered states in a table under their name hashes and runs one of them at a time.
 * Start ends the running state and enters the named one, which must have been registered before.
 * Update advances the current state and, once it is done, ends it and hands its name hash to the
 * done callback.
 */
#include "shell/game_state_controller.h"

#include "base/hash.h"

CGameStateController* CGameStateController::s_Instance = nullptr;

CGameStateController* CGameStateController::Get() {
  if (!s_Instance) s_Instance = new CGameStateController();
  return s_Instance;
}

CGameStateController* CGameStateController::Peek() {
  return s_Instance;
}

void CGameStateController::Destroy() {
  delete s_Instance;
  s_Instance = nullptr;
}

CGameStateController::~CGameStateController() {
  if (IGameState* current = GetCurrentState()) current->End(nullptr);
}

void CGameStateController::RegisterState(IGameState* state, const char* name) {
  m_States.push_back({state, s3eHashString(name, 5381)});
}

// Only the hashes are compared, and the first match wins. The pointer leads into m_States, so a
// later RegisterState may invalidate it.
CGameStateController::SStateRecord* CGameStateController::FindState(const char* name) {
  if (!name) return nullptr;
  const uint32_t hash = s3eHashString(name, 5381);
  for (SStateRecord& record : m_States)
    if (record.m_NameHash == hash) return &record;
  return nullptr;
}

IGameState* CGameStateController::GetCurrentState() const {
  return m_CurrentIndex >= 0 ? m_States[m_CurrentIndex].m_State : nullptr;
}

bool CGameStateController::IsCurrentState(const char* name) const {
  return name && m_CurrentIndex >= 0 && m_States[m_CurrentIndex].m_NameHash == s3eHashString(name, 5381);
}

void CGameStateController::Start(const char* name) {
  if (IGameState* current = GetCurrentState()) current->End(name);
  SStateRecord* record = FindState(name);
  if (!record) return;
  m_CurrentIndex = int(record - m_States.data());
  if (!record->m_State) return;
  record->m_State->Start();
  record->m_State->Update();
}

void CGameStateController::Update() {
  IGameState* state = GetCurrentState();
  if (!state) return;
  state->Update();
  // The update may have started another state: it is the current one that is asked.
  IGameState* current = GetCurrentState();
  if (!current || !current->IsDone()) return;
  const uint32_t finished = m_States[m_CurrentIndex].m_NameHash;
  // Cleared before End and the callback, so a callback that calls Start doesn't end the finished
  // state a second time. The hash is read first because it needs the old index.
  m_CurrentIndex = -1;
  current->End(nullptr);
  if (m_DoneCallback) m_DoneCallback(m_DoneUserData, finished);
}

void CGameStateController::Draw() {
  if (IGameState* state = GetCurrentState()) state->Draw();
}
