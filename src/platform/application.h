#pragma once
// The application service: window ("view"), frame loop, scene hooks, device facts.
#include <string>

#include "platform/script_probe.h"
#include "platform/types.h"

namespace platform {

class IRenderer;

enum class PlatformCode : int {
  Windows = 0,
  Linux = 1,
  Mac = 2,
  Android = 3,
  IPhone = 4,
  IPad = 5,
  WindowsStore = 10,
  WindowsPhone8 = 11
};

enum class GpuString { Extensions, Vendor, Renderer, Version };

// A node drawn by the engine itself after the scene (the edit box).
class INode {
 public:
  virtual ~INode() = default;
  virtual void Render(IRenderer& renderer, const Mat4& parent) = 0;
};

// The one running scene (the game). OnUpdate and OnRender run once per frame.
class IScene {
 public:
  virtual ~IScene() = default;
  virtual void OnUpdate(float elapsedSeconds) = 0;
  // Draws the game, then calls IApplication::RenderNodes for the engine's own nodes.
  virtual void OnRender(IRenderer& renderer, const Mat4& parent, uint32_t flags) = 0;
  virtual void OnCleanup() = 0;
};

// The application's delegate: start, background, foreground, end.
class IAppDelegate {
 public:
  virtual ~IAppDelegate() = default;
  virtual void InitGLAttributes() {}
  virtual bool OnLaunch() = 0;
  virtual void OnEnterBackground() = 0;
  virtual void OnEnterForeground() = 0;
  virtual void OnDestroy() = 0;
};

class IApplication {
 public:
  virtual ~IApplication() = default;
  virtual bool HasView() const = 0;
  // Creates the window titled by name; its design resolution is its frame size.
  virtual void CreateView(const std::string& name) = 0;
  virtual void SetFrameInterval(double seconds) = 0;
  virtual void RunScene(IScene& scene) = 0;
  virtual void AddNode(INode& node) = 0;
  virtual void RemoveNode(INode& node) = 0;
  virtual void RenderNodes(IRenderer& renderer, const Mat4& parent) = 0;
  virtual void StopFrameLoop() = 0;
  virtual void StartFrameLoop() = 0;
  // Ends the run after the current frame.
  virtual void End() = 0;
  virtual Size WindowSize() const = 0;
  virtual void SetClearColor(const Color4F& color) = 0;
  virtual PlatformCode TargetPlatform() const = 0;
  // Device language such as "pt_BR"; "" when unknown.
  virtual std::string LanguageCode() const = 0;
  virtual std::string AppVersion() const = 0;
  // Accepts only http, https and mailto links.
  virtual bool OpenURL(const std::string& url) = 0;
  virtual std::string Gpu(GpuString which) const = 0;
  // The game's answers to a script's waits and node names; null takes it back.
  virtual void SetScriptProbe(IScriptProbe* /*probe*/) {}
};

}  // namespace platform
