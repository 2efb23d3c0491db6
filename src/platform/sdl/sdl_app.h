#pragma once
// The SDL engine: the window (or an off-screen surface when headless), the frame loop, input,
// clocks, and the services the game reaches through platform::P().
#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/frame_time_log.h"
#include "platform/common/posix_file_system.h"
#include "platform/common/run_options.h"
#include "platform/common/script_player.h"
#include "platform/common/script_recorder.h"
#include "platform/common/touch_tracker.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/offline_http.h"
#else
#include "platform/curl/curl_http.h"
#endif
#include "platform/platform.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_edit_box.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_textures.h"
#include "platform/sdl/ttf_fonts.h"

namespace platform {

class SdlApp : public IApplication, public IInput, public IClock {
 public:
  explicit SdlApp(RunOptions options);
  ~SdlApp() override;
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  // Starts SDL, the window or surface and every service; false (with a log line) when it cannot.
  bool Start();
  // The services, once started, to install with SetPlatform.
  Platform Services();
  // Launches the delegate and runs frames until the end; answers the exit code.
  int Run(IAppDelegate& delegate);
  // The same run in steps, for a host that owns the frame loop (a browser calls one Step a frame):
  // Launch once, Step until it answers false, then Finish with what Launch answered.
  bool Launch(IAppDelegate& delegate);
  bool Step();
  int Finish(bool launched);
  // The host's own word that the game went out of sight or came back (a hidden browser page).
  void SetInBackground(bool background) { background ? EnterBackground() : EnterForeground(); }

  // IApplication
  bool HasView() const override { return m_hasView; }
  void CreateView(const std::string& name) override;
  void SetFrameInterval(double seconds) override;
  void RunScene(IScene& scene) override { m_scene = &scene; }
  void AddNode(INode& node) override;
  void RemoveNode(INode& node) override;
  void RenderNodes(IRenderer& renderer, const Mat4& parent) override;
  void StopFrameLoop() override { m_loopRunning = false; }
  void StartFrameLoop() override { m_loopRunning = true; }
  void End() override { m_ending = true; }
  Size WindowSize() const override { return {float(m_width), float(m_height)}; }
  void SetClearColor(const Color4F& color) override { m_clearColor = color; }
  PlatformCode TargetPlatform() const override { return PlatformCode::Linux; }
  std::string LanguageCode() const override { return m_language; }
  std::string AppVersion() const override { return MENAGERIE_VERSION; }
  bool OpenURL(const std::string& url) override;
  std::string Gpu(GpuString which) const override;
  void SetScriptProbe(IScriptProbe* probe) override { m_probe = probe; }

  // IInput
  void AddListener(IInputListener& listener, int fixedPriority) override;
  void RemoveListener(IInputListener& listener) override;

  // IClock
  int64_t MonotonicNanos() override;
  int64_t WallSeconds() override;

 private:
  bool StartVideo();
  void Shutdown();
  // One frame: false when none ran (paused, in the background or ending).
  bool Frame();
  void PumpEvents();
  void HandleEvent(const SDL_Event& e);
  void PlayScript();
  void TouchAt(TouchPhase phase, TouchSource source, int64_t sourceId, float x, float yDown);
  void DeliverTouches(TouchPhase phase, const std::vector<platform::Touch>& touches);
  void DeliverKey(int code, bool pressed, bool paste);
  void DeliverScroll(float y);
  void CancelTouches();
  void EnterBackground();
  void EnterForeground();
  void RequestQuit();
  void ToggleFullscreen();
  void Pace();
  std::string PackageDir() const;

  RunOptions m_options;
  int m_width, m_height;
  SDL_Window* m_window = nullptr;
  SDL_Surface* m_surface = nullptr;  // headless target
  SDL_Renderer* m_sdlRenderer = nullptr;
  bool m_sdlStarted = false, m_ttfStarted = false, m_imgStarted = false;

  std::unique_ptr<PosixFileSystem> m_files;
  MainThreadQueue m_mainThread;
  std::unique_ptr<IHttpClient> m_http;
  std::unique_ptr<SharedRandom> m_random;
  std::unique_ptr<TtfFonts> m_fonts;
  std::unique_ptr<SdlText> m_text;
  std::unique_ptr<SdlTextureCache> m_textures;
  std::unique_ptr<SdlRenderer> m_renderer;
  std::unique_ptr<EditBoxes> m_editBoxes;
  std::unique_ptr<SdlSystemUI> m_ui;
  std::unique_ptr<SdlAudio> m_audio;

  IAppDelegate* m_delegate = nullptr;
  IScene* m_scene = nullptr;
  std::vector<INode*> m_nodes;
  struct Listener {
    IInputListener* listener;
    int priority;
  };
  std::vector<Listener> m_listeners;
  TouchTracker m_touches;
  ScriptPlayer m_script;
  IScriptProbe* m_probe = nullptr;
  bool m_scriptFailed = false;  // the run ends with exit code 1
  ScriptRecorder m_recorder;    // written to --record when the run ends
  bool m_recording = false;
  FrameTimeLog m_frameTimes;  // --frame-times
  // The frame input arriving now is delivered in: events pumped before a frame belong to it.
  int64_t InputFrame() const { return m_inFrame ? m_frame : m_frame + 1; }
  bool m_inFrame = false;

  bool m_hasView = false, m_loopRunning = true, m_background = false, m_ending = false, m_quitting = false;
  double m_frameInterval = 1.0 / 60;
  Color4F m_clearColor{0, 0, 0, 1};
  std::string m_language;
  int64_t m_frame = 0;                     // frames drawn so far; script frame numbers count from 1
  std::vector<std::string> m_screenshots;  // due after this frame's drawing
  std::chrono::steady_clock::time_point m_start, m_lastUpdate, m_deadline;
};

}  // namespace platform
