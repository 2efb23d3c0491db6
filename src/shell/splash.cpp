/*
 * Shows the logo on a white screen for a set time, with the build's jingle when music is on. Start
 * builds the interface tree and enters the first state; Update runs the timer down and moves from
 * the logo through the advertising pause to done. End and the destructor both give the tree up
 * through ReleaseUI.
 */
#include "shell/splash.h"

#include "base/system.h"
#include "graphics/sprite.h"
#include "graphics/sprite_texture.h"
#include "platform/platform.h"
#include "shell/game.h"
#include "shell/music_settings.h"
#include "ui/dialog_style.h"
#include "ui/screen.h"
#include "ui/ui_handler.h"
#include "ui/ui_layout.h"
#include "ui/ui_sprite.h"

using Quorvane::g_System;

namespace {

bool SwallowTouch(void*, Quorvane::CUIObject*, int32_t, int32_t) {
  return true;
}

}  // namespace

CSplash::~CSplash() {
  ReleaseUI();
}

void CSplash::Start() {
  // A second Start would otherwise overwrite m_Root and lose the reference to the earlier tree.
  ReleaseUI();
  Quorvane::CUILayout layout(800, 480);
  // Centres the logo on the 800 by 480 layout: 439 wide at 180 leaves 181 on the right, 450 high
  // at 15 leaves 15 below.
  layout.Add("splogo", Quorvane::CUIDisplayParam::ALL_FLAGS, 180, 15, 439, 450, true);

  m_Root = new Quorvane::CUIObject();
  m_Root->AddDisplayParam(Quorvane::CUIDisplayParam(Quorvane::CUIDisplayParam::ALL_FLAGS, 0, 0, 1, 1, false));
  m_Root->RegisterOnTouch(this, &SwallowTouch);
  m_Root->RegisterOnRelease(this, &SwallowTouch);
  auto* logo = Quorvane::AddNamedChild<Quorvane::CUISprite>(*m_Root, "splogo");
  logo->SetTexture(kLogoPicture);
  ReportMissingLogo(*logo);
  layout.Apply(m_Root);
  // The logo keeps its drawn shape on every screen.
  if (Quorvane::CUIDisplayParam* param = logo->FindDisplayParam()) param->KeepAspect(439.f / 450.f);
  Quorvane::CUIHandler::Get()->RegisterUI(m_Root, 0);

  GoState(SPLASH_LOGO);
  if (platform::P().app) platform::P().app->SetClearColor({1, 1, 1, 1});
  g_System.ClearDeltaTime();

  if (g_GamePtr && g_GamePtr->GetOptions().m_MusicOn) {
    const SMusicSettings music = SMusicSettings::ForAppId(g_GamePtr->GetConfig().m_GameAppId);
    if (!music.m_Jingle.empty()) g_GamePtr->GetSoundManager().PlayMusic(music.m_Jingle, false);
  }
}

void CSplash::ReportMissingLogo(const Quorvane::CUISprite& logo) {
  // The white screen still shows for its time; the log says which file to put back. The picture
  // asked is the one the sprite holds (from an atlas or the UI's own textures alike).
  const Quorvane::CSprite* sprite = logo.GetSprite();
  const Quorvane::CSpriteTexture* texture = sprite ? sprite->GetData().m_Texture : nullptr;
  if ((!texture || !texture->GetEngineTexture()) && platform::P().ui)
    platform::P().ui->Log("Splash: the logo %s is missing or unreadable; the splash shows white only",
                          kLogoPicture);
}

// Each entry restarts the timer. Without the advertisement the pause turns into done within the
// same call, so no update runs in the pause state.
void CSplash::GoState(int state) {
  m_State = state;
  m_Timer = kStateSeconds;
  if (state == SPLASH_LOGO && m_Root) {
    if (Quorvane::CUIObject* logo = m_Root->FindChild("splogo")) logo->SetVisible(true);
  }
  // The advertising pause applies only to builds that show a start-up advertisement.
  if (state == SPLASH_AD_PAUSE && !(g_GamePtr && g_GamePtr->GetConfig().m_EnableChartboost))
    m_State = SPLASH_DONE;
}

void CSplash::Update() {
  if (m_Root) {
    m_Root->Invalidate(true);
    m_Root->Update();
  }
  // Tested before the step is subtracted, so the state changes one update after the time runs out.
  if (m_Timer <= 0) {
    if (m_State == SPLASH_LOGO)
      GoState(SPLASH_AD_PAUSE);
    else if (m_State == SPLASH_AD_PAUSE)
      GoState(SPLASH_DONE);
  }
  // While an advertisement is awaited, a timer still above zero stands still and holds the current
  // state.
  if (!m_WaitingForAd) m_Timer -= g_System.GetGameStep();
}

void CSplash::Draw() {
  if (!m_Root) return;
  m_Root->Invalidate(true);
  m_Root->Update();
  m_Root->Draw();
}

void CSplash::End(const char* /*next*/) {
  ReleaseUI();
}

// Clearing m_Root makes a repeated call do nothing, as when the destructor follows End. The
// handler is told to remove the tree before this object drops its own reference.
void CSplash::ReleaseUI() {
  if (!m_Root) return;
  if (Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Peek()) handler->RemoveUI(m_Root);
  m_Root->Release();
  m_Root = nullptr;
}
