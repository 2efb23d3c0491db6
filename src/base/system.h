#pragma once
// The framework's system object: the frame clock, pause and quit, the screen size, the GPU's
// texture-compression formats and the touch manager; it starts and stops the framework.
#include <cstdint>

#include "base/touch_manager.h"

namespace platform {
class IRenderer;
}

namespace Quorvane {

class CSpriteTextureManager;

// What the framework's upper layers start and stop with the system object: the texture manager,
// their resource classes, the debug drawer. Installed from above, so that this layer never
// includes them.
class ISystemServices {
 public:
  virtual ~ISystemServices() = default;
  // While the system starts, before the touch manager; answers the texture manager it made.
  virtual CSpriteTextureManager* Start() = 0;
  // Once the clocks and the screen size are set: the framework's resource classes.
  virtual void RegisterResources() = 0;
  // While the system shuts down, before the file layer stops.
  virtual void Shut() = 0;
  // At the end of each frame's drawing: the debug drawer, on the frame's renderer (maybe null).
  virtual void EndFrame(platform::IRenderer* /*renderer*/) {}
  // In each frame's update, when nothing of the frame is drawn yet: the kept pictures are trimmed.
  virtual void Update() {}
};

enum ETextureCompression : uint32_t {
  TEXTURE_COMPRESSION_PVRTC = 1,
  TEXTURE_COMPRESSION_ATITC = 2,
  TEXTURE_COMPRESSION_S3TC = 4,
  TEXTURE_COMPRESSION_ETC1 = 8,
};

class CSystem {
 public:
  CSystem();
  ~CSystem();

  // 0, or -1 when the touch manager cannot start (the system then stays down); once only.
  int Initialize();
  // Kept across restarts; null starts the system without textures or framework resources.
  void SetServices(ISystemServices* services) { m_Services = services; }
  // Once per frame: screen size, clocks, touches. 0 when not initialised or quitting.
  int Update();
  // At the end of drawing: ends the touch frame.
  void Flush();
  void Shut();

  void SetPaused(bool paused);
  // All three re-base the clock, so that the time until the next Update is not counted.
  void HandlePause() { ClearDeltaTime(); }
  void HandleResume() { ClearDeltaTime(); }
  void ClearDeltaTime();
  void ComputeScreenSize();

  bool IsInitialised() const { return m_Initialised; }
  float GetFrameStep() const { return m_FrameStep; }
  double GetRealTime() const { return m_RealTime; }
  double GetGameTime() const { return m_GameTime; }
  float GetGameStep() const { return m_GameStep; }
  bool IsPaused() const { return m_Paused != 0; }
  // Once set, never cleared: every later Update answers 0.
  void Quit() { m_Quit = 1; }
  bool IsQuitting() const { return m_Quit != 0; }
  int32_t GetScreenWidth() const { return m_ScreenWidth; }
  int32_t GetScreenHeight() const { return m_ScreenHeight; }
  float GetScreenWidthF() const { return m_ScreenWidthF; }
  float GetScreenHeightF() const { return m_ScreenHeightF; }
  // ETextureCompression bits.
  uint32_t GetTextureCompression() const { return m_TextureCompression; }
  CTouchManager& GetTouchManager() { return m_TouchManager; }
  // Null while the system is down.
  CSpriteTextureManager* GetSpriteTextureManager() const { return m_SpriteTextures; }
  // The renderer of the frame being drawn, set by the game scene.
  void SetRenderer(platform::IRenderer* renderer) { m_Renderer = renderer; }
  platform::IRenderer* GetRenderer() const { return m_Renderer; }

 private:
  void ReadTextureCompression();

  bool m_Initialised = false;
  CTouchManager m_TouchManager;
  ISystemServices* m_Services = nullptr;
  CSpriteTextureManager* m_SpriteTextures = nullptr;
  int64_t m_LastClock = 0;
  float m_FrameStep = 0;
  double m_RealTime = 0;
  double m_GameTime = 0;
  float m_GameStep = 0;
  uint8_t m_Quit = 0;
  uint8_t m_Paused = 0;
  int32_t m_ScreenWidth = 0, m_ScreenHeight = 0;
  float m_ScreenWidthF = 0, m_ScreenHeightF = 0;
  uint32_t m_TextureCompression = 0;
  platform::IRenderer* m_Renderer = nullptr;
};

extern CSystem g_System;

// The OS of the engine's target platform.
const char* GetOSString();
const char* LegacyGetOSString();
int GetOSId();
// Whole seconds since the Unix epoch, from the wall clock.
double UTCNow();

}  // namespace Quorvane
