/*
 * Runs the game on SDL, from starting the services to the exit code. Start builds the services in
 * order of need, Services lends them out as plain pointers, and Run, or Launch, Step and Finish,
 * drives Frame until m_ending is set. A frame pumps events, plays the script's due actions, drains
 * the main-thread queue, then updates and draws the scene. SDL's input and the script's input meet
 * in TouchAt, DeliverKey and DeliverScroll, which record it and pass it on to the listeners. The
 * flags m_background, m_quitting and m_ending decide whether frames run and which life-cycle calls
 * the delegate still gets.
 */
#include "platform/sdl/sdl_app.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/common/desktop_keys.h"
#include "platform/sdl/sdl_log.h"

namespace platform {

// The desktop key table is written without SDL's headers; it must agree with them.
static_assert(sdlkey::Escape == SDLK_ESCAPE && sdlkey::AcBack == SDLK_AC_BACK);
static_assert(sdlkey::Backspace == SDLK_BACKSPACE && sdlkey::Tab == SDLK_TAB);
static_assert(sdlkey::Return == SDLK_RETURN && sdlkey::KeypadEnter == SDLK_KP_ENTER);
static_assert(sdlkey::Menu == SDLK_MENU && sdlkey::Application == SDLK_APPLICATION && sdlkey::F1 == SDLK_F1);
static_assert(sdlkey::Home == SDLK_HOME && sdlkey::F11 == SDLK_F11);
static_assert(sdlkey::Delete == SDLK_DELETE && sdlkey::LetterI == SDLK_i && sdlkey::LetterR == SDLK_r &&
              sdlkey::LetterS == SDLK_s);
static_assert(sdlkey::Left == SDLK_LEFT && sdlkey::Right == SDLK_RIGHT && sdlkey::Up == SDLK_UP &&
              sdlkey::Down == SDLK_DOWN);

namespace {

// Fixed-step runs start on 2026-01-01 00:00 UTC, so that dated features repeat too.
constexpr int64_t kFixedStartSeconds = 1767225600;
constexpr int64_t kNanosPerSecond = 1'000'000'000;

using Clock = std::chrono::steady_clock;

// Takes the user's first choice of locale: language "en" with country "GB" gives "en_GB", and
// without a country just "en". The result is empty when SDL knows no preference.
std::string PreferredLanguage() {
  std::string code;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) {
      code = locales[0].language;
      if (locales[0].country) code += std::string("_") + locales[0].country;
    }
    // SDL hands out the list and its strings as one block, so this single call frees them all;
    // code already holds its own copy.
    SDL_free(locales);
  }
  return code;
}

bool AllowedLink(const std::string& url) {
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
}

}  // namespace

// The options are moved into m_options, so the other members read from there and not from the
// emptied parameter. This works because m_options is declared before them in the class, and
// members are initialised in declaration order.
SdlApp::SdlApp(RunOptions options)
    : m_options(std::move(options)),
      m_width(m_options.width),
      m_height(m_options.height),
      m_script(m_options.script),
      m_recording(!m_options.recordFile.empty()) {}

SdlApp::~SdlApp() {
  Shutdown();
}

// Picks the first place that applies: the directory given in the options, whether it exists or
// not, then "data/" beside the program, then the shared directory. If neither of the last two
// exists, the first of them is still returned, so that Start has a path to name in its log line.
std::string SdlApp::PackageDir() const {
  std::error_code ec;
  // Absolute, so that resolved paths stay valid whatever the working directory.
  if (!m_options.dataDir.empty()) return std::filesystem::absolute(m_options.dataDir, ec).string();
  std::string base;
  // SDL's base path ends with a separator, so directory names are appended directly. When SDL
  // can't tell the path, base stays empty and the candidates are relative to the working
  // directory.
  if (char* path = SDL_GetBasePath()) {
    base = path;
    SDL_free(path);
  }
  // The data built next to the program, then an installed copy.
  for (const std::string& dir : {base + "data/", base + "../share/" MENAGERIE_PACKAGE_NAME "/"}) {
    if (std::filesystem::is_directory(dir, ec)) return dir;
  }
  return base + "data/";
}

// On failure this returns at once and leaves what has already started in place; Shutdown, called
// by the destructor, releases it. The order matters because later services are built from
// references to earlier ones.
bool SdlApp::Start() {
  // The hints must be set before SDL starts its subsystems, since the driver is chosen at that
  // moment.
  if (m_options.headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    SdlLog("can't start the display: %s (without one, run with --headless)", SDL_GetError());
    return false;
  }
  m_sdlStarted = true;
  // SDL starts text input on desktops; it runs only while an edit box has the focus.
  SDL_StopTextInput();
  if (TTF_Init() != 0) {
    SdlLog("can't start SDL_ttf: %s", TTF_GetError());
    return false;
  }
  m_ttfStarted = true;
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  m_imgStarted = true;

  const std::string packageDir = PackageDir();
  std::error_code ec;
  if (!std::filesystem::is_directory(packageDir, ec)) {
    SdlLog("no game data in %s (build it with 'make', or give --data DIR)", packageDir.c_str());
    return false;
  }
  bool dirsOk = false;
  m_files = std::make_unique<PosixFileSystem>(packageDir, m_options.homeDir, MENAGERIE_PACKAGE_NAME, &dirsOk);
  // Playing on without a place for the save would lose the player's progress.
  if (!dirsOk) {
    SdlLog("can't keep saves: %s", m_files->Error().c_str());
    return false;
  }
  // Must come before the services below: the texture cache and the renderer need m_sdlRenderer,
  // and a full-screen start may change m_width and m_height, which are handed on by value.
  if (!StartVideo()) return false;
  std::string why;
  if (!m_frameTimes.Open(m_options.frameTimesFile, &why)) {
    SdlLog("can't write the frame times to %s: %s", m_options.frameTimesFile.c_str(), why.c_str());
    return false;
  }

  // Without a seed in the options each run draws a new one from the system. With one, the C
  // library's drand48 family is seeded as well, so that both sources repeat.
  const uint32_t seed = m_options.seed ? *m_options.seed : std::random_device{}();
  m_random = std::make_unique<SharedRandom>(seed);
  if (m_options.seed) srand48(*m_options.seed);
  m_language = m_options.language.empty() ? PreferredLanguage() : m_options.language;

#ifdef __EMSCRIPTEN__
  m_http = std::make_unique<OfflineHttp>(m_mainThread);
#else
  m_http = std::make_unique<CurlHttp>(m_mainThread);
#endif
  m_fonts = std::make_unique<TtfFonts>(*m_files);
  m_text = std::make_unique<SdlText>(*m_fonts, *m_files);
  m_textures = std::make_unique<SdlTextureCache>(m_sdlRenderer, *m_files);
  m_renderer = std::make_unique<SdlRenderer>(m_sdlRenderer, *m_fonts, m_width, m_height);
  m_editBoxes =
      std::make_unique<EditBoxes>(static_cast<float>(m_height), [this](INode& node) { RemoveNode(node); });
  m_ui = std::make_unique<SdlSystemUI>(*m_editBoxes, *m_textures, *m_text, *this, m_window);
  m_audio = SdlAudio::Open(*m_files);
  // All three clocks start together, after the slow loading above, so the first frame's elapsed
  // time does not include it.
  m_start = m_lastUpdate = m_deadline = Clock::now();
  return true;
}

// Headless drawing goes through a software renderer into m_surface, and m_window stays null; other
// methods test m_window to skip window work. Success means that m_sdlRenderer is set.
bool SdlApp::StartVideo() {
  if (m_options.headless) {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
    m_sdlRenderer = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
  } else {
    if (m_options.fullscreen) {
      // Started in full screen, the design resolution is the desktop's.
      SDL_DisplayMode mode;
      if (SDL_GetDesktopDisplayMode(0, &mode) == 0) m_width = mode.w, m_height = mode.h;
    }
    // Not resizable: layouts, fonts and the edit box are computed once. Shown by CreateView.
    const Uint32 flags = SDL_WINDOW_HIDDEN | (m_options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    m_window = SDL_CreateWindow(MENAGERIE_PACKAGE_NAME, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m_width, m_height, flags);
    if (m_window) {
      m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
      if (!m_sdlRenderer) {
        SdlLog("no accelerated renderer (%s): drawing in software", SDL_GetError());
        m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
      }
    }
    // Full screen toggles scale the same design resolution.
    if (m_sdlRenderer) SDL_RenderSetLogicalSize(m_sdlRenderer, m_width, m_height);
  }
  if (!m_sdlRenderer) SdlLog("can't make a renderer: %s", SDL_GetError());
  return m_sdlRenderer != nullptr;
}

// Releases in reverse order of need. Textures must go before the SDL renderer, which frees its own
// textures when destroyed, the renderer before the surface it draws into, and fonts before
// TTF_Quit. Pointers and flags are cleared at the end, so a second call finds nothing left to
// release, and after a failed Start only what was started is undone.
void SdlApp::Shutdown() {
  m_audio.reset();
  m_ui.reset();
  m_editBoxes.reset();
  m_http.reset();
  m_mainThread.Clear();
  m_renderer.reset();
  m_textures.reset();
  m_text.reset();
  m_fonts.reset();
  if (m_sdlRenderer) SDL_DestroyRenderer(m_sdlRenderer);
  if (m_surface) SDL_FreeSurface(m_surface);
  if (m_window) SDL_DestroyWindow(m_window);
  m_sdlRenderer = nullptr, m_surface = nullptr, m_window = nullptr;
  m_random.reset();
  m_files.reset();
  if (m_imgStarted) IMG_Quit();
  if (m_ttfStarted) TTF_Quit();
  if (m_sdlStarted) SDL_Quit();
  m_imgStarted = m_ttfStarted = m_sdlStarted = false;
}

// The pointers are borrowed: this object owns the services and itself serves as application, input
// and clock. Ask only after Start has succeeded, and don't use the result after this object is
// gone.
Platform SdlApp::Services() {
  Platform p;
  p.app = this;
  p.textures = m_textures.get();
  p.text = m_text.get();
  p.ui = m_ui.get();
  p.input = this;
  p.audio = m_audio.get();
  p.files = m_files.get();
  p.http = m_http.get();
  p.mainThread = &m_mainThread;
  p.random = m_random.get();
  p.clock = this;
  return p;
}

// When Frame drew nothing, the loop waits up to 100 ms for an event instead of spinning. The null
// argument leaves the event in SDL's queue, where the next Frame's PumpEvents finds it.
int SdlApp::Run(IAppDelegate& delegate) {
  const bool launched = Launch(delegate);
  while (launched && !m_ending) {
    if (Frame())
      Pace();
    else if (!m_ending)
      SDL_WaitEventTimeout(nullptr, 100);  // paused or in the background: no frame to draw
  }
  return Finish(launched);
}

bool SdlApp::Launch(IAppDelegate& delegate) {
  m_delegate = &delegate;
  delegate.InitGLAttributes();
  const bool launched = delegate.OnLaunch();
  if (!launched) SdlLog("the application did not launch");
  return launched;
}

// Answers from m_ending, not from Frame's result, so a paused or hidden game still gives true and
// the host keeps calling.
bool SdlApp::Step() {
  if (!m_ending) Frame();
  return !m_ending;
}

// Setting m_delegate to null at the end makes a second call return 1 without repeating the
// clean-up. The scene is cleaned up before the delegate is destroyed, and tasks still queued after
// that are dropped, not run. The exit code is 0 only if the launch succeeded and the script did
// not fail.
int SdlApp::Finish(bool launched) {
  if (!m_delegate) return 1;
  if (m_scene) m_scene->OnCleanup();
  m_delegate->OnDestroy();
  // Example: if frame 300 was the last one run, the quit is written for frame 301, so the replay
  // still plays frame 300 in full.
  if (m_recording) {
    // The replay stops where this run stopped.
    m_recorder.Quit(m_frame + 1);
    std::string why;
    if (m_recorder.Write(m_options.recordFile, &why))
      SdlLog("recorded the input of %lld frames in %s", (long long)m_frame, m_options.recordFile.c_str());
    else
      SdlLog("cannot write the recorded input to %s: %s", m_options.recordFile.c_str(), why.c_str());
  }
  m_mainThread.Clear();
  m_scene = nullptr;
  m_delegate = nullptr;
  return launched && !m_scriptFailed ? 0 : 1;
}

// Events are pumped before the checks, so that a game in the background can still hear that it is
// back or should quit. A quit asked for later, by the script or the scene, does not cut the frame
// short: a screenshot due in it is still saved.
bool SdlApp::Frame() {
  PumpEvents();
  // A negative number means no limit. With 3, frames 1 to 3 run and the fourth call quits before
  // m_frame is raised; with 0, nothing is drawn.
  if (m_options.frames >= 0 && m_frame >= m_options.frames) RequestQuit();
  if (m_ending || m_background || !m_loopRunning) return false;
  ++m_frame;
  m_inFrame = true;
  PlayScript();
  m_mainThread.Drain();

  const Clock::time_point now = Clock::now();
  // The scene gets at most a quarter of a second, so a long stall does not turn into one huge
  // step. A fixed-step run gets 1/60 s whatever the real time was.
  float elapsed = std::chrono::duration<float>(now - m_lastUpdate).count();
  m_lastUpdate = now;
  if (m_options.fixedStep) elapsed = 1.f / 60;
  if (m_scene) m_scene->OnUpdate(std::clamp(elapsed, 0.f, 0.25f));
  const Clock::time_point updated = Clock::now();

  if (m_scene) m_scene->OnRender(*m_renderer, Mat4::Identity(), 0);
  m_inFrame = false;
  // Logs two spans: now to updated is the scene's update, updated to this call is the drawing. It
  // is called before screenshots are written and the frame is presented, so file writing and
  // waiting for the display don't count.
  auto logTimes = [&] {
    if (!m_frameTimes.IsOpen()) return;
    const Clock::time_point drawn = Clock::now();
    using std::chrono::microseconds;
    m_frameTimes.Add(m_frame, std::chrono::duration_cast<microseconds>(updated - now).count(),
                     std::chrono::duration_cast<microseconds>(drawn - updated).count());
  };
  // Nobody sees a headless frame unless it is a screenshot: its pixels are not worth drawing.
  if (m_options.headless && m_screenshots.empty()) {
    m_renderer->Discard();
    logTimes();
    return true;
  }
  // Clamps first, since a value outside 0 to 1 would not fit in a Uint8; 0.5 becomes 127.5 and
  // rounds to 128.
  auto channel = [](float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.f, 1.f) * 255)); };
  SDL_SetRenderDrawColor(m_sdlRenderer, channel(m_clearColor.r), channel(m_clearColor.g),
                         channel(m_clearColor.b), channel(m_clearColor.a));
  SDL_RenderClear(m_sdlRenderer);
  m_renderer->Flush();
  logTimes();
  // Saved before SDL_RenderPresent, because the contents of the back buffer can't be relied on
  // after it.
  for (const std::string& file : m_screenshots)
    if (m_renderer->SaveScreenshot(file))
      SdlLog("screenshot of frame %lld: %s", (long long)m_frame, file.c_str());
  m_screenshots.clear();
  SDL_RenderPresent(m_sdlRenderer);
  return true;
}

// The deadline moves on by whole intervals, so small delays even out. At 16.7 ms a frame, being 10
// ms late keeps the deadline and leaves the next frame 6.7 ms; being 20 ms late starts again from
// now.
void SdlApp::Pace() {
  if (!PacedByWallClock(m_options)) return;
  const auto interval =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(m_frameInterval));
  m_deadline += interval;
  const Clock::time_point now = Clock::now();
  if (m_deadline > now)
    std::this_thread::sleep_until(m_deadline);
  else if (now - m_deadline > interval)
    m_deadline = now;  // fell behind: no burst of catch-up frames
}

void SdlApp::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

void SdlApp::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      RequestQuit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      EnterBackground();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      EnterForeground();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          EnterBackground();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          EnterForeground();
          break;
        // A button released while another window has the focus may not be reported here, so
        // touches in progress are cancelled now and don't stay held.
        case SDL_WINDOWEVENT_FOCUS_LOST:
          CancelTouches();
          break;
      }
      break;
    // Mouse events SDL makes from fingers are ignored: the fingers come on their own.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        TouchAt(e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended, TouchSource::Mouse, 0,
                float(e.button.x), float(e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
        TouchAt(TouchPhase::Moved, TouchSource::Mouse, 0, float(e.motion.x), float(e.motion.y));
      break;
    // SDL gives finger positions as fractions of the window, so they are scaled to pixels: 0.5 in
    // a width of 800 is 400. Mouse positions come in pixels already.
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      TouchAt(e.type == SDL_FINGERDOWN ? TouchPhase::Began
              : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                       : TouchPhase::Moved,
              TouchSource::Finger, e.tfinger.fingerId, e.tfinger.x * m_width, e.tfinger.y * m_height);
      break;
    case SDL_MOUSEWHEEL:
      // Whole notches only: touchpads send floods of fractional ones.
      if (e.wheel.which != SDL_TOUCH_MOUSEID && e.wheel.y != 0)
        DeliverScroll(ScrollFromWheel(e.wheel.y, e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED));
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool pressed = e.type == SDL_KEYDOWN;
      const SDL_Keycode sym = e.key.keysym.sym;
      const int code = EngineKeyFromSdl(sym);
      // Ctrl+V travels as a flag beside the key code, since the edit box has to know it even if
      // the key has no engine code.
      const bool paste = pressed && sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL);
      if (pressed && sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
      // Repeats only help a focused edit box (a held Backspace).
      if (e.key.repeat)
        m_editBoxes->HandleKey(code, pressed, paste);
      else
        DeliverKey(code, pressed, paste);
      break;
    }
    case SDL_TEXTINPUT:
      if (m_recording) m_recorder.Text(InputFrame(), e.text.text);
      m_editBoxes->HandleText(e.text.text);
      break;
  }
}

// Asks the script player what is due in this frame and feeds it through the same functions as
// SDL's events, so recording, edit boxes and listeners treat both alike.
void SdlApp::PlayScript() {
  using K = ScriptAction::Kind;
  const std::vector<ScriptAction> due = m_script.Due(m_frame, m_probe);
  // m_scriptFailed makes sure the failure is logged once, and Finish turns it into exit code 1.
  if (!m_scriptFailed && !m_script.Failure().empty()) {
    m_scriptFailed = true;
    SdlLog("script %s: %s (frame %lld)", m_options.scriptFile.c_str(), m_script.Failure().c_str(),
           (long long)m_frame);
    RequestQuit();
  }
  for (const ScriptAction& a : due) {
    // A tap poses as the mouse with id 0, just like a real click; other scripted touches keep
    // their own ids under a source of their own, so several can be down at once.
    const TouchSource source = a.tap ? TouchSource::Mouse : TouchSource::Script;
    const int64_t sourceId = a.tap ? 0 : a.id;
    switch (a.kind) {
      case K::TouchDown:
        TouchAt(TouchPhase::Began, source, sourceId, a.x, a.y);
        break;
      case K::TouchMove:
        TouchAt(TouchPhase::Moved, source, sourceId, a.x, a.y);
        break;
      case K::TouchUp:
        TouchAt(TouchPhase::Ended, source, sourceId, a.x, a.y);
        break;
      case K::KeyDown:
        DeliverKey(a.keyCode, true, false);
        break;
      case K::KeyUp:
        DeliverKey(a.keyCode, false, false);
        break;
      // The sign turns here and again in DeliverScroll's recording: 2 notches in the script scroll
      // by -2 and are recorded as 2.
      case K::Wheel:
        DeliverScroll(-a.wheel);
        break;
      case K::Text:
        if (m_recording) m_recorder.Text(InputFrame(), a.text);
        if (!m_editBoxes->HandleText(a.text))
          SdlLog("frame %lld: no edit box has the focus for the text", (long long)m_frame);
        break;
      // The frame is not drawn yet at this point, so the file name waits in m_screenshots until
      // Frame has flushed the drawing.
      case K::Screenshot:
        m_screenshots.push_back(a.text);
        break;
      case K::Quit:
        RequestQuit();
        break;
    }
  }
}

// Turns a window position, y down, into engine space, y up: in a height of 600, y 100 becomes 500.
// The recording keeps the window position, which is what the script feeds back in here. A negative
// id from the tracker drops the event before it is recorded or delivered, and a touch taken by an
// edit box does not reach the listeners.
void SdlApp::TouchAt(TouchPhase phase, TouchSource source, int64_t sourceId, float x, float yDown) {
  const Vec2 location{x, m_height - yDown};
  const int id = phase == TouchPhase::Began   ? m_touches.Begin(source, sourceId, location)
                 : phase == TouchPhase::Moved ? m_touches.Move(source, sourceId, location)
                                              : m_touches.End(source, sourceId, location);
  if (id < 0) return;
  if (m_recording) m_recorder.Touch(InputFrame(), phase, id, x, yDown);
  const platform::Touch touch{id, location};
  if (m_editBoxes->HandleTouch(phase, touch)) return;
  DeliverTouches(phase, {touch});
}

void SdlApp::DeliverTouches(TouchPhase phase, const std::vector<platform::Touch>& touches) {
  if (touches.empty()) return;
  // A copy: listeners may come and go while they hear the event.
  const std::vector<Listener> listeners = m_listeners;
  // Looking each listener up in the live list skips one that an earlier listener has just removed,
  // whose pointer may no longer be valid. One added during the event hears only the next event.
  // DeliverKey and DeliverScroll do the same.
  for (const Listener& l : listeners)
    if (std::any_of(m_listeners.begin(), m_listeners.end(),
                    [&](const Listener& x) { return x.listener == l.listener; }))
      l.listener->OnTouches(phase, touches);
}

// The key is recorded before anyone can take it, so the recording also holds keys typed into an
// edit box. Code 0 means no engine key: it is offered to the edit box, for the sake of paste, but
// not to the listeners.
void SdlApp::DeliverKey(int code, bool pressed, bool paste) {
  if (m_recording) m_recorder.Key(InputFrame(), code, pressed);
  // A focused edit box takes every key: typing must not scroll the map, Escape is not "back".
  if (m_editBoxes->HandleKey(code, pressed, paste) || code == 0) return;
  const std::vector<Listener> listeners = m_listeners;
  for (const Listener& l : listeners)
    if (std::any_of(m_listeners.begin(), m_listeners.end(),
                    [&](const Listener& x) { return x.listener == l.listener; }))
      l.listener->OnKey(code, pressed);
}

void SdlApp::DeliverScroll(float y) {
  // The script's notches count up; the engine's scroll counts down.
  if (m_recording) m_recorder.Wheel(InputFrame(), -y);
  const std::vector<Listener> listeners = m_listeners;
  for (const Listener& l : listeners)
    if (std::any_of(m_listeners.begin(), m_listeners.end(),
                    [&](const Listener& x) { return x.listener == l.listener; }))
      l.listener->OnMouseScroll(0, y);
}

// Touches the edit boxes don't take are gathered and reach the listeners in a single call.
void SdlApp::CancelTouches() {
  std::vector<platform::Touch> cancelled;
  for (const platform::Touch& t : m_touches.CancelAll())
    if (!m_editBoxes->HandleTouch(TouchPhase::Cancelled, t)) cancelled.push_back(t);
  DeliverTouches(TouchPhase::Cancelled, cancelled);
}

// Minimising and hiding may both be reported, so a repeated call does nothing. Touches are
// cancelled before the delegate hears of the change, so the game is not left holding a press.
void SdlApp::EnterBackground() {
  if (m_background || m_quitting) return;
  m_background = true;
  CancelTouches();
  if (m_delegate) m_delegate->OnEnterBackground();
}

void SdlApp::EnterForeground() {
  if (!m_background || m_quitting) return;
  m_background = false;
  // Both clocks restart here; otherwise the time spent away would count as elapsed in the next
  // update and as lateness in Pace.
  m_lastUpdate = m_deadline = Clock::now();
  if (m_delegate) m_delegate->OnEnterForeground();
}

// m_quitting is set first, so that a background or foreground event arriving afterwards is
// ignored. A game already in the background has had its OnEnterBackground and doesn't get a second
// one.
void SdlApp::RequestQuit() {
  if (m_quitting) return;
  m_quitting = true;
  // A phone always goes to the background before it ends the game: that is where it saves.
  if (!m_background) {
    CancelTouches();
    if (m_delegate) m_delegate->OnEnterBackground();
  }
  End();
}

void SdlApp::ToggleFullscreen() {
  if (!m_window) return;
  // SDL_WINDOW_FULLSCREEN_DESKTOP is made of more than one bit, so the masked flags are compared
  // with the whole value; a test for non-zero would also match plain full screen.
  const bool full =
      (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// m_hasView is set even when headless, so that the game sees a view although there is no window to
// show.
void SdlApp::CreateView(const std::string& name) {
  m_hasView = true;
  if (!m_window) return;
  SDL_SetWindowTitle(m_window, name.c_str());
  SDL_ShowWindow(m_window);
}

// Zero and negative values are ignored and the last interval stays. It affects only Pace; a
// fixed-step update remains 1/60 s.
void SdlApp::SetFrameInterval(double seconds) {
  if (seconds > 0) m_frameInterval = seconds;
}

// Adding a node twice keeps its first place in the drawing order. The list does not own its nodes,
// so a node must be removed before it is destroyed.
void SdlApp::AddNode(INode& node) {
  if (std::find(m_nodes.begin(), m_nodes.end(), &node) == m_nodes.end()) m_nodes.push_back(&node);
}

void SdlApp::RemoveNode(INode& node) {
  std::erase(m_nodes, &node);
}

// Works on a copy, so a node that adds or removes nodes while rendering does not upset the loop;
// one added now is drawn from the next call on.
void SdlApp::RenderNodes(IRenderer& renderer, const Mat4& parent) {
  const std::vector<INode*> nodes = m_nodes;
  for (INode* node : nodes) node->Render(renderer, parent);
}

bool SdlApp::OpenURL(const std::string& url) {
  if (!AllowedLink(url)) {
    SdlLog("refused to open a link that is not http, https or mailto");
    return false;
  }
  // Answers true, as if the link had opened, so that the game carries on as it would with a
  // display. The scheme has been checked by then, so a refused link gives false here too.
  if (m_options.headless) {
    SdlLog("link (not opened when headless): %s", url.c_str());
    return true;
  }
  // SDL runs the desktop's opener directly, without a shell.
  return SDL_OpenURL(url.c_str()) == 0;
}

std::string SdlApp::Gpu(GpuString which) const {
  switch (which) {
    // No compressed format is decoded yet, so none is claimed.
    case GpuString::Extensions:
      return "";
    case GpuString::Vendor:
      return "SDL";
    case GpuString::Renderer: {
      SDL_RendererInfo info;
      return m_sdlRenderer && SDL_GetRendererInfo(m_sdlRenderer, &info) == 0 ? info.name : "";
    }
    case GpuString::Version: {
      SDL_version v;
      // Fills in the version of the SDL library that is running, which may differ from the headers
      // this was built with.
      SDL_GetVersion(&v);
      return "SDL " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
    }
  }
  return "";
}

// Removing first means that adding a listener again changes its priority instead of calling it
// twice. With priorities -1, 0, 5 in the list, a new 0 goes in just before the 5.
void SdlApp::AddListener(IInputListener& listener, int fixedPriority) {
  RemoveListener(listener);
  // Ascending priority; equal priorities in the order they came.
  auto at = std::find_if(m_listeners.begin(), m_listeners.end(),
                         [fixedPriority](const Listener& l) { return l.priority > fixedPriority; });
  m_listeners.insert(at, {&listener, fixedPriority});
}

void SdlApp::RemoveListener(IInputListener& listener) {
  std::erase_if(m_listeners, [&](const Listener& l) { return l.listener == &listener; });
}

// In a fixed-step run time is counted in frames, so it stands still within a frame: frame 90 is
// 1.5 s. Multiplying before dividing keeps the fraction, and the rounding does not add up over
// frames.
int64_t SdlApp::MonotonicNanos() {
  if (m_options.fixedStep) return m_frame * kNanosPerSecond / 60;
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - m_start).count();
}

// In a fixed-step run the date moves with the frame count too: frame 3600 is one minute after the
// start.
int64_t SdlApp::WallSeconds() {
  if (m_options.fixedStep) return kFixedStartSeconds + MonotonicNanos() / kNanosPerSecond;
  return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace platform
