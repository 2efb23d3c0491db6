#pragma once
// The fake engine of the unit tests: fills the whole platform::Platform set and installs it for the
// lifetime of the object. Files are real, in a fresh temporary directory per FakePlatform; drawing,
// audio, URLs, message boxes, logs and HTTP requests are recorded; input, time and HTTP answers are
// scripted by the test and delivered at the next Step(), as the real frame loop would.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/posix_file_system.h"
#include "platform/platform.h"

namespace testing_support {

// ---- Drawing -------------------------------------------------------------------------------------

// One submitted command, copied with its vertices and indices.
struct DrawRecord {
  enum class Kind { Triangles, Text } kind = Kind::Triangles;
  platform::TrianglesCommand triangles;  // vertices/indices point into the vectors below
  std::vector<platform::Vertex> vertices;
  std::vector<uint16_t> indices;
  platform::TextCommand text;
  // The command's texture kept alive with the record, which outlives the frame.
  std::shared_ptr<platform::ITexture> heldTexture;

  DrawRecord() = default;
  DrawRecord(const DrawRecord& other);
  DrawRecord& operator=(const DrawRecord& other);
  // Path of the command's texture; "" for text and untextured triangles.
  std::string TexturePath() const;
  // Vertex positions after the model-view matrix, engine space (y up).
  std::vector<platform::Vec2> TransformedPositions() const;
};

using DrawFrame = std::vector<DrawRecord>;

class FakeRenderer : public platform::IRenderer {
 public:
  void Submit(const platform::TrianglesCommand& command) override;
  void Submit(const platform::TextCommand& command) override;

  // Starts a new frame of records (Step does this before rendering).
  void BeginFrame() { m_frames.emplace_back(); }
  const std::vector<DrawFrame>& Frames() const { return m_frames; }
  // The frame being recorded (an empty frame is started when none exists).
  const DrawFrame& Current();
  void Clear() { m_frames.clear(); }

 private:
  DrawFrame& Open();
  std::vector<DrawFrame> m_frames;
};

// Index of the first record in frame whose texture path is path, or of the first text command with
// that text; -1 when absent. Order checks compare two indices.
int FindByTexture(const DrawFrame& frame, const std::string& path);
int FindText(const DrawFrame& frame, const std::string& text);

// ---- Textures ------------------------------------------------------------------------------------

class FakeTexture : public platform::ITexture {
 public:
  FakeTexture(std::string path, int w, int h, platform::PixelFormat format, bool premultiplied)
      : m_path(std::move(path)), m_w(w), m_h(h), m_format(format), m_premultiplied(premultiplied) {}
  int PixelsWide() const override { return m_w; }
  int PixelsHigh() const override { return m_h; }
  platform::PixelFormat Format() const override { return m_format; }
  bool HasPremultipliedAlpha() const override { return m_premultiplied; }
  void SetParameters(platform::Filter min, platform::Filter mag, platform::Wrap s, platform::Wrap t) override;
  platform::Wrap WrapS() const override { return m_wrapS; }
  platform::Wrap WrapT() const override { return m_wrapT; }
  void SetAlphaTexture(std::shared_ptr<platform::ITexture> alpha) override { m_alpha = std::move(alpha); }
  const std::string& Path() const override { return m_path; }

  platform::Filter MinFilter() const { return m_min; }
  platform::Filter MagFilter() const { return m_mag; }
  int ParameterCalls() const { return m_parameterCalls; }
  const std::shared_ptr<platform::ITexture>& AlphaTexture() const { return m_alpha; }

 private:
  std::string m_path;
  int m_w, m_h;
  platform::PixelFormat m_format;
  bool m_premultiplied;
  platform::Filter m_min = platform::Filter::Linear, m_mag = platform::Filter::Linear;
  platform::Wrap m_wrapS = platform::Wrap::ClampToEdge, m_wrapT = platform::Wrap::ClampToEdge;
  int m_parameterCalls = 0;
  std::shared_ptr<platform::ITexture> m_alpha;
};

class FakeTextureCache : public platform::ITextureCache {
 public:
  struct Image {
    int w, h;
    platform::PixelFormat format;
    bool premultiplied;
  };
  // Registered images answer; anything else is null. Textures are shared by path while held.
  std::shared_ptr<platform::ITexture> AddImage(const std::string& path) override;
  void Prefetch(const std::string& path) override { m_prefetches.push_back(path); }
  // Every path asked to be decoded ahead, in order.
  const std::vector<std::string>& Prefetches() const { return m_prefetches; }
  void Register(const std::string& path, Image image) { m_images[path] = image; }
  // Every path asked for, in order (misses included).
  const std::vector<std::string>& Requests() const { return m_requests; }
  // Live textures (held by someone).
  int LiveCount() const;

 private:
  std::map<std::string, Image> m_images;
  std::map<std::string, std::weak_ptr<platform::ITexture>> m_live;
  std::vector<std::string> m_requests;
  std::vector<std::string> m_prefetches;
};

// ---- Text ----------------------------------------------------------------------------------------

// Monospace metrics: every code point advances round(0.5 x size); line skip round(1.25 x size).
class FakeFonts : public platform::IFontBackend {
 public:
  bool HasFont(const std::string& fontFile) override { return !fontFile.empty(); }
  platform::FontMetrics Metrics(const std::string& fontFile, float size) override;
  float Measure(const std::string& fontFile, float size, const std::string& utf8) override;
};

class FakeText : public platform::IText {
 public:
  platform::IFontBackend& Fonts() override { return m_fonts; }
  std::unique_ptr<platform::Label> CreateTtf(const platform::TtfConfig& config, const std::string& text,
                                             platform::HAlign align, float maxLineWidth) override;
  // The font name becomes the font file of the label.
  std::unique_ptr<platform::Label> CreateSystemFont(const std::string& text, const std::string& font,
                                                    float size, platform::Size dims, platform::HAlign h,
                                                    platform::VAlign v) override;
  // Not supported, as in the real engine: null.
  std::unique_ptr<platform::Label> CreateBmFont(const std::string& fntFile, const std::string& text,
                                                platform::HAlign align, float maxLineWidth,
                                                platform::Vec2 imageOffset) override;

 private:
  FakeFonts m_fonts;
};

// ---- Edit box, message boxes, log ----------------------------------------------------------------

class FakeSystemUI;

class FakeEditBox : public platform::IEditBox {
 public:
  FakeEditBox(FakeSystemUI& owner, platform::Size size, std::string background);
  ~FakeEditBox() override;

  void Render(platform::IRenderer& renderer, const platform::Mat4& parent) override;
  void SetText(const std::string& text) override { m_text = text; }
  std::string Text() const override { return m_text; }
  void SetPlaceholder(const std::string& text) override { m_placeholder = text; }
  void SetMaxLength(int characters) override { m_maxLength = characters; }
  void SetInputMode(platform::InputMode mode) override { m_inputMode = mode; }
  void SetInputFlag(platform::InputFlag flag) override { m_inputFlag = flag; }
  void SetReturnType(platform::ReturnType type) override { m_returnType = type; }
  void SetFont(float size, platform::Color4B color) override { m_fontSize = size, m_fontColor = color; }
  void SetPlaceholderFont(float size, platform::Color4B color) override {
    m_placeholderSize = size, m_placeholderColor = color;
  }
  void SetFrame(platform::Vec2 topLeftYUp, platform::Size size) override {
    m_topLeft = topLeftYUp, m_size = size;
  }
  // Showing the box gives it focus, as on the desktop.
  void SetVisible(bool visible) override { m_visible = visible, m_focus = visible; }
  bool IsVisible() const override { return m_visible; }
  bool HasFocus() const override { return m_focus; }
  void SetDelegate(platform::IEditBoxDelegate* delegate) override { m_delegate = delegate; }

  // Appends typed text, limited to the maximum length in code points (only while focused).
  void Type(const std::string& utf8);
  void Backspace();
  void PressReturn();
  void Focus(bool focus = true) { m_focus = focus && m_visible; }
  // True when the y-up point is inside the frame.
  bool Contains(platform::Vec2 p) const;

  const std::string& Placeholder() const { return m_placeholder; }
  int MaxLength() const { return m_maxLength; }
  platform::InputMode InputModeValue() const { return m_inputMode; }
  platform::InputFlag InputFlagValue() const { return m_inputFlag; }
  platform::ReturnType ReturnTypeValue() const { return m_returnType; }
  float FontSize() const { return m_fontSize; }
  platform::Color4B FontColor() const { return m_fontColor; }
  float PlaceholderSize() const { return m_placeholderSize; }
  platform::Color4B PlaceholderColor() const { return m_placeholderColor; }
  platform::Vec2 TopLeft() const { return m_topLeft; }
  platform::Size FrameSize() const { return m_size; }
  const std::string& Background() const { return m_background; }
  int RenderCount() const { return m_renders; }

 private:
  FakeSystemUI& m_owner;
  std::string m_background;
  std::string m_text, m_placeholder;
  int m_maxLength = -1;  // -1: no limit
  platform::InputMode m_inputMode = platform::InputMode::Any;
  platform::InputFlag m_inputFlag = platform::InputFlag::InitialCapsSentence;
  platform::ReturnType m_returnType = platform::ReturnType::Default;
  float m_fontSize = 12, m_placeholderSize = 12;
  platform::Color4B m_fontColor, m_placeholderColor;
  platform::Vec2 m_topLeft;
  platform::Size m_size;
  bool m_visible = false, m_focus = false;
  platform::IEditBoxDelegate* m_delegate = nullptr;
  int m_renders = 0;
};

class FakeSystemUI : public platform::ISystemUI {
 public:
  struct MessageBoxCall {
    std::string text, title;
  };
  void MessageBox(const std::string& text, const std::string& title) override;
  void Log(const char* format, ...) override __attribute__((format(printf, 2, 3)));
  std::unique_ptr<platform::IEditBox> CreateEditBox(platform::Size size,
                                                    const std::string& background) override;

  const std::vector<MessageBoxCall>& MessageBoxes() const { return m_messageBoxes; }
  const std::vector<std::string>& LogLines() const { return m_log; }
  // True when a logged line contains the text.
  bool Logged(const std::string& part) const;
  void ClearLog() { m_log.clear(); }
  // Live edit boxes, in creation order.
  const std::vector<FakeEditBox*>& EditBoxes() const { return m_boxes; }
  // Echo log lines to stderr (off by default).
  void SetEcho(bool echo) { m_echo = echo; }

 private:
  friend class FakeEditBox;
  std::vector<MessageBoxCall> m_messageBoxes;
  std::vector<std::string> m_log;
  std::vector<FakeEditBox*> m_boxes;
  bool m_echo = false;
};

// ---- Clock ---------------------------------------------------------------------------------------

class FakeClock : public platform::IClock {
 public:
  int64_t MonotonicNanos() override { return m_monotonic; }
  int64_t WallSeconds() override { return m_wall; }
  void AdvanceMonotonic(int64_t nanos) { m_monotonic += nanos, m_monotonicBase += nanos; }
  void AdvanceSeconds(double seconds);  // both clocks, as a frame step does (wall keeps fractions)
  void SetWall(int64_t seconds) { m_wall = seconds, m_wallFraction = 0; }
  void AdvanceWall(int64_t seconds) { m_wall += seconds; }

 private:
  int64_t m_monotonic = 1'000'000'000;
  int64_t m_monotonicBase = m_monotonic;
  double m_stepped = 0;
  int64_t m_wall = 1'700'000'000;  // 2023-11-14 22:13:20 UTC
  double m_wallFraction = 0;
};

// ---- Application ---------------------------------------------------------------------------------

class FakeApplication : public platform::IApplication {
 public:
  bool HasView() const override { return !m_viewName.empty(); }
  void CreateView(const std::string& name) override { m_viewName = name; }
  void SetFrameInterval(double seconds) override { m_frameInterval = seconds; }
  void RunScene(platform::IScene& scene) override { m_scene = &scene; }
  void AddNode(platform::INode& node) override;
  void RemoveNode(platform::INode& node) override;
  void RenderNodes(platform::IRenderer& renderer, const platform::Mat4& parent) override;
  void StopFrameLoop() override { m_loopRunning = false; }
  void StartFrameLoop() override { m_loopRunning = true; }
  void End() override { ++m_endRequests; }
  platform::Size WindowSize() const override { return m_windowSize; }
  void SetClearColor(const platform::Color4F& color) override { m_clearColors.push_back(color); }
  platform::PlatformCode TargetPlatform() const override { return platform::PlatformCode::Linux; }
  std::string LanguageCode() const override { return m_language; }
  std::string AppVersion() const override { return m_version; }
  bool OpenURL(const std::string& url) override;  // records accepted links (http, https, mailto)
  std::string Gpu(platform::GpuString which) const override;

  void SetWindowSize(platform::Size size) { m_windowSize = size; }
  void SetLanguageCode(const std::string& code) { m_language = code; }
  void SetAppVersion(const std::string& version) { m_version = version; }
  const std::string& ViewName() const { return m_viewName; }
  double FrameInterval() const { return m_frameInterval; }
  platform::IScene* Scene() const { return m_scene; }
  const std::vector<platform::INode*>& Nodes() const { return m_nodes; }
  bool FrameLoopRunning() const { return m_loopRunning; }
  int EndRequests() const { return m_endRequests; }
  const std::vector<platform::Color4F>& ClearColors() const { return m_clearColors; }
  const std::vector<std::string>& OpenedUrls() const { return m_urls; }

 private:
  std::string m_viewName;
  double m_frameInterval = 1.0 / 60;
  platform::IScene* m_scene = nullptr;
  std::vector<platform::INode*> m_nodes;
  bool m_loopRunning = true;
  int m_endRequests = 0;
  platform::Size m_windowSize{1280, 720};
  std::vector<platform::Color4F> m_clearColors;
  std::string m_language = "en_US";
  std::string m_version = MENAGERIE_VERSION;
  std::vector<std::string> m_urls;
};

// ---- Input ---------------------------------------------------------------------------------------

class FakeInput : public platform::IInput {
 public:
  void AddListener(platform::IInputListener& listener, int fixedPriority) override;
  void RemoveListener(platform::IInputListener& listener) override;

  struct Event {
    enum class Kind { Touch, Key, Wheel } kind = Kind::Touch;
    platform::TouchPhase phase = platform::TouchPhase::Began;
    platform::Touch touch;
    int code = 0;
    bool down = false;
    float wheel = 0;
  };
  void Queue(Event event) { m_queue.push_back(event); }
  // Delivers the queued events: a focused edit box first, then listeners by ascending priority.
  void Deliver(const std::vector<FakeEditBox*>& boxes);
  size_t ListenerCount() const { return m_listeners.size(); }

 private:
  struct Entry {
    platform::IInputListener* listener;
    int priority;
  };
  bool ToEditBox(const Event& event, const std::vector<FakeEditBox*>& boxes);
  std::vector<Entry> m_listeners;
  std::deque<Event> m_queue;
};

// ---- Audio ---------------------------------------------------------------------------------------

class FakeAudio : public platform::IAudio {
 public:
  explicit FakeAudio(platform::IFileSystem& files) : m_files(files) {}
  void PlayMusic(const std::string& path, bool loop) override;
  void StopMusic() override;
  void PauseMusic() override { Record("PauseMusic"); }
  void ResumeMusic() override { Record("ResumeMusic"); }
  bool IsMusicPlaying() const override { return m_musicPlaying; }
  void SetMusicVolume(float volume) override;
  // 0 when the file is not in the package (or at its absolute path), else a fresh effect id.
  unsigned PlayEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void PreloadEffect(const std::string& path) override { Record("PreloadEffect " + path); }
  void UnloadEffect(const std::string& path) override { Record("UnloadEffect " + path); }
  void PauseAllEffects() override { Record("PauseAllEffects"); }
  void ResumeAllEffects() override { Record("ResumeAllEffects"); }
  void StopAllEffects() override { Record("StopAllEffects"); }

  // "PlayMusic PATH loop=0|1", "StopMusic", "SetMusicVolume 0.70", "PlayEffect PATH", ...
  const std::vector<std::string>& Calls() const { return m_calls; }
  void ClearCalls() { m_calls.clear(); }
  // The current track reaches its end (non-looping music).
  void FinishMusic() { m_musicPlaying = false; }
  const std::string& MusicPath() const { return m_musicPath; }
  float MusicVolume() const { return m_volume; }

 private:
  void Record(std::string call) { m_calls.push_back(std::move(call)); }
  platform::IFileSystem& m_files;
  std::vector<std::string> m_calls;
  bool m_musicPlaying = false;
  std::string m_musicPath;
  float m_volume = 1;
  unsigned m_nextEffect = 1;
};

// ---- HTTP ----------------------------------------------------------------------------------------

class FakeHttp : public platform::IHttpClient {
 public:
  explicit FakeHttp(platform::IMainThread& mainThread) : m_mainThread(mainThread) {}
  platform::HttpHandle SendImmediate(platform::HttpRequest request,
                                     std::function<void(const platform::HttpResponse*)> done) override;
  void Cancel(platform::HttpHandle handle) override;

  struct Request {
    platform::HttpHandle handle = 0;
    platform::HttpRequest request;
    bool cancelled = false;
    bool answered = false;
  };
  const std::vector<Request>& Requests() const { return m_requests; }
  // Requests neither answered nor cancelled.
  std::vector<platform::HttpHandle> Pending() const;
  // The completion runs on the main-thread queue (next Step) unless cancelled before.
  void Respond(platform::HttpHandle handle, long code, const std::string& body);
  void Fail(platform::HttpHandle handle);

 private:
  struct State;
  void Complete(platform::HttpHandle handle, std::unique_ptr<platform::HttpResponse> response);
  Request* Find(platform::HttpHandle handle);
  platform::IMainThread& m_mainThread;
  std::vector<Request> m_requests;
  std::map<platform::HttpHandle, std::shared_ptr<State>> m_states;
  platform::HttpHandle m_next = 1;
};

// ---- The whole set -------------------------------------------------------------------------------

class FakePlatform {
 public:
  explicit FakePlatform(uint32_t seed = 12345);
  ~FakePlatform();
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;

  // Runs frames: scripted input, the main-thread queue, then the scene given to RunScene (update,
  // then render into a new frame of records with the identity transform). The clocks advance by dt
  // at the start of each frame. Stops early once End() was requested; answers the frames run.
  int Step(int frames = 1, double dt = 1.0 / 60);

  // Scripted input, delivered at the next Step. Touch coordinates are window pixels, y down.
  void Touch(platform::TouchPhase phase, int id, float x, float yDown);
  void Tap(float x, float yDown);  // began + ended of touch 0
  void Key(int code, bool down);
  void KeyPress(int code);  // down + up
  // Notches; positive = wheel up (zoom in). Listeners receive y = -notches.
  void Wheel(float notches);

  // Registers a fake image and creates an empty file of that name in the package, so that
  // existence checks agree with the cache.
  void AddImage(const std::string& path, int w, int h,
                platform::PixelFormat format = platform::PixelFormat::RGBA8888, bool premultiplied = false);
  void SetAudioAvailable(bool available);
  // Replaces the fake HTTP client (for example by a real client talking to a loopback server).
  void UseHttpClient(platform::IHttpClient* client);

  // Writes a file under the package, save, cache or temporary directory (parents created).
  std::string WritePackageFile(const std::string& relative, const std::string& content);
  std::string WriteSaveFile(const std::string& relative, const std::string& content);
  // Reads any file as text ("" when missing); relative paths are in the package.
  std::string ReadText(const std::string& path);

  const std::string& Root() const { return m_root; }
  platform::PosixFileSystem& Files() { return *m_files; }
  FakeRenderer& Renderer() { return m_renderer; }
  FakeTextureCache& Textures() { return m_textures; }
  FakeText& Text() { return m_text; }
  FakeFonts& Fonts() { return static_cast<FakeFonts&>(m_text.Fonts()); }
  FakeSystemUI& UI() { return m_ui; }
  FakeInput& Input() { return m_input; }
  FakeAudio& Audio() { return *m_audio; }
  FakeHttp& Http() { return *m_http; }
  FakeApplication& App() { return m_app; }
  FakeClock& Clock() { return m_clock; }
  platform::MainThreadQueue& MainThread() { return m_mainThread; }
  platform::SharedRandom& Random() { return m_random; }
  void AdvanceMonotonic(int64_t nanos) { m_clock.AdvanceMonotonic(nanos); }
  void AdvanceWall(int64_t seconds) { m_clock.AdvanceWall(seconds); }
  void SetWall(int64_t seconds) { m_clock.SetWall(seconds); }
  int64_t FrameCount() const { return m_frameCount; }

 private:
  void Install();

  platform::Platform m_previous;
  std::string m_root;
  std::unique_ptr<platform::PosixFileSystem> m_files;
  FakeRenderer m_renderer;
  FakeTextureCache m_textures;
  FakeText m_text;
  FakeSystemUI m_ui;
  FakeInput m_input;
  std::unique_ptr<FakeAudio> m_audio;
  bool m_audioAvailable = true;
  platform::MainThreadQueue m_mainThread;
  std::unique_ptr<FakeHttp> m_http;
  platform::IHttpClient* m_httpInUse = nullptr;
  FakeApplication m_app;
  FakeClock m_clock;
  platform::SharedRandom m_random;
  int64_t m_frameCount = 0;
};

}  // namespace testing_support
