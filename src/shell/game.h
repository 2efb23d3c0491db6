#pragma once
// The game scene: owns every state and manager, runs the frame, routes finished states,
// pauses when the player is idle and shuts everything down in a fixed order.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/application.h"
#include "platform/text.h"
#include "shell/sound_manager.h"
#include "shell/version.h"

class IGameState;

class CGame : public platform::IScene {
 public:
  static constexpr float kIdlePauseSeconds = 180.f;
  static constexpr float kIdleVeilAlpha = 0.85f;

  CGame();
  ~CGame() override;

  int Initialize();
  // One frame; 0 means the application is to end.
  int Update();
  void Draw();
  // Safe to call more than once.
  void Shut();

  void Pause(float veilAlpha);
  void Resume();
  bool IsPaused() const;

  void OnDevicePause();
  void OnDeviceResume();

  static void OnStateDone(void* game, uint32_t finishedNameHash);

  void PrepareFonts(unsigned height);
  void ReleaseFonts();

  // Engine scene hooks.
  void OnUpdate(float elapsedSeconds) override;
  void OnRender(platform::IRenderer& renderer, const platform::Mat4& parent, uint32_t flags) override;
  void OnCleanup() override;

  float GetIdleTime() const { return m_IdleTime; }
  float GetVeilAlpha() const { return m_VeilAlpha; }
  const SVersion& GetVersion() const { return m_Version; }

  // The first state a run starts in (until the splash exists, the engine's test scene).
  static constexpr const char* kFirstState = "enginetest";

 private:
  void DrawPauseVeil();

  SVersion m_Version;

  CSoundManager m_SoundManager;
  std::unique_ptr<IGameState> m_EngineTestState;
  std::unique_ptr<platform::Label> m_PauseLabel;

  float m_IdleTime = 0;
  float m_VeilAlpha = 0;
  bool m_Initialized = false;
};

extern CGame* g_GamePtr;

// Wall-clock seconds of the last automatic save and of the last cloud save.
extern int64_t g_LastSaveTime;
extern int64_t g_LastCloudSaveTime;
