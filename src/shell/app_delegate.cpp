/*
 * Keeps one game alive in g_GamePtr from OnLaunch to OnDestroy and passes the platform's
 * life-cycle events on to it. A failed launch leaves the pointer null, so the background and
 * foreground hooks test it first. Going to the background stops the frame loop and audio before
 * the engine and the game hear of it, and coming back follows the same order.
 */
#include "shell/app_delegate.h"

#include "base/system.h"
#include "platform/platform.h"
#include "shell/game.h"

bool CAppDelegate::OnLaunch() {
  platform::IApplication* app = platform::P().app;
  if (!app) return false;
  if (!app->HasView()) app->CreateView("Menagerie");
  app->SetFrameInterval(1.0 / 60.0);
  g_GamePtr = new CGame();
  g_GamePtr->SetSamplePark(m_SamplePark);
  g_GamePtr->SetServerUrl(m_Server);
  if (g_GamePtr->Initialize(m_FirstState) != 0) {
    // The save must not be touched: the game ends before its first frame.
    delete g_GamePtr;
    g_GamePtr = nullptr;
    return false;
  }
  // The application receives a bare pointer to a member of this delegate, which OnDestroy takes
  // back.
  app->SetScriptProbe(&m_Probe);
  app->RunScene(*g_GamePtr);
  return true;
}

void CAppDelegate::OnEnterBackground() {
  if (platform::IApplication* app = platform::P().app) app->StopFrameLoop();
  if (platform::IAudio* audio = platform::P().audio) {
    audio->PauseMusic();
    audio->PauseAllEffects();
  }
  Quorvane::g_System.HandlePause();
  if (g_GamePtr) g_GamePtr->OnDevicePause();
}

void CAppDelegate::OnEnterForeground() {
  if (platform::IApplication* app = platform::P().app) app->StartFrameLoop();
  if (platform::IAudio* audio = platform::P().audio) {
    audio->ResumeMusic();
    audio->ResumeAllEffects();
  }
  Quorvane::g_System.HandleResume();
  if (g_GamePtr) g_GamePtr->OnDeviceResume();
}

void CAppDelegate::OnDestroy() {
  if (platform::IApplication* app = platform::P().app) app->SetScriptProbe(nullptr);
  if (platform::IAudio* audio = platform::P().audio) audio->StopMusic();
  delete g_GamePtr;
  g_GamePtr = nullptr;
  Quorvane::g_System.Shut();
}
