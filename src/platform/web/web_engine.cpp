// The browser's engine: the SDL backend compiled for a page, whose frame loop the browser drives.
// It gives RunSdl in the browser build, in the place of sdl_engine.cpp, so the entry stays the same.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_engine.h"
#include "platform/web/web_files.h"

namespace platform {
namespace {

// The page's own script (index.html) copies the save folder to IndexedDB, tells whether it could,
// and shows or hides the phone's keyboard.
EM_JS(void, PageSyncSaves, (), { Module.menagerieSyncSaves(); });
EM_JS(void, PageShowKeyboard, (int shown), { Module.menagerieShowKeyboard(shown); });
EM_JS(void, PageGameStarted, (), { Module.menagerieGameStarted(); });
// Frames drawn so far: what the page's tests wait on.
EM_JS(void, PageFrameDone, (), { Module.menagerieFrames = (Module.menagerieFrames || 0) + 1; });

struct WebRun {
  explicit WebRun(const RunOptions& options) : app(options) {}
  SdlApp app;
  std::unique_ptr<WebFileSystem> files;
  bool launched = false;
  bool keyboardShown = false;
  bool firstFrame = true;
};

// The run outlives RunSdl: the browser calls its frames after main has returned.
WebRun* g_run = nullptr;

// What follows a frame or a page event: saves that changed go to IndexedDB, the keyboard follows
// the edit box's focus.
void AfterGameCode() {
  if (g_run->files->TakeChanged()) PageSyncSaves();
  const bool typing = SDL_IsTextInputActive() == SDL_TRUE;
  if (typing != g_run->keyboardShown) {
    g_run->keyboardShown = typing;
    PageShowKeyboard(typing);
  }
}

void OneFrame(void*) {
  if (!g_run->app.Step()) {
    emscripten_cancel_main_loop();
    g_run->app.Finish(g_run->launched);
    SetPlatform({});
    return;
  }
  AfterGameCode();
  PageFrameDone();
  if (g_run->firstFrame) {
    g_run->firstFrame = false;
    PageGameStarted();
  }
}

// A hidden page may never get another frame (and a closed one never will), so the game goes to the
// background, and saves, in the event itself.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  g_run->app.SetInBackground(event->hidden);
  AfterGameCode();
  return EM_FALSE;
}

}  // namespace

// Starts the game and hands the frame loop to the browser; returns only when the start fails.
int RunSdl(const RunOptions& options, IAppDelegate& delegate) {
  g_run = new WebRun(options);
  if (!g_run->app.Start()) return 1;
  Platform services = g_run->app.Services();
  g_run->files = std::make_unique<WebFileSystem>(*services.files);
  services.files = g_run->files.get();
  SetPlatform(services);
  g_run->launched = g_run->app.Launch(delegate);
  if (!g_run->launched) return 1;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  // One game frame per animation frame of the page; this call does not return.
  emscripten_set_main_loop_arg(OneFrame, nullptr, 0, EM_TRUE);
  return 0;
}

}  // namespace platform

// Called by the page.
extern "C" {

// The page leaves (pagehide, or a turn of the phone that lays the game out again): the game goes to
// the background, which saves.
EMSCRIPTEN_KEEPALIVE void menagerie_web_leave() {
  if (!platform::g_run) return;
  platform::g_run->app.SetInBackground(true);
  platform::AfterGameCode();
}

// Text typed on the phone's keyboard, handed to the focused edit box as SDL's text events (which
// hold at most 31 bytes each, cut between whole UTF-8 characters).
EMSCRIPTEN_KEEPALIVE void menagerie_web_text(const char* utf8) {
  const size_t length = std::strlen(utf8);
  size_t at = 0;
  while (at < length) {
    size_t end = std::min(length, at + SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    while (end < length && end > at + 1 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    event.text.timestamp = SDL_GetTicks();
    std::memcpy(event.text.text, utf8 + at, end - at);
    SDL_PushEvent(&event);
    at = end;
  }
}
}
