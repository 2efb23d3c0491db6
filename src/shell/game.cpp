#include "shell/game.h"

#include <cmath>

#include "base/system.h"
#include "platform/os_tools.h"
#include "platform/platform.h"
#include "shell/engine_test_state.h"
#include "shell/game_state_controller.h"

using Quorvane::g_System;

CGame* g_GamePtr = nullptr;
int64_t g_LastSaveTime = 0;
int64_t g_LastCloudSaveTime = 0;

namespace {

int64_t WallNow() { return platform::P().clock ? platform::P().clock->WallSeconds() : 0; }

}  // namespace

CGame::CGame() = default;

CGame::~CGame() { Shut(); }

int CGame::Initialize() {
  g_System.Initialize();
  COSTools::GetInstance();
  m_SoundManager.Initialize();
  if (platform::P().app) m_Version = ParseVersion(platform::P().app->AppVersion());

  m_EngineTestState = std::make_unique<CEngineTestState>();
  CGameStateController* controller = CGameStateController::Get();
  controller->RegisterState(m_EngineTestState.get(), kFirstState);
  controller->m_DoneCallback = &CGame::OnStateDone;
  controller->m_DoneUserData = this;

  PrepareFonts(0);
  controller->Start(kFirstState);

  g_LastSaveTime = g_LastCloudSaveTime = WallNow();
  m_IdleTime = 0;
  g_System.ClearDeltaTime();
  m_Initialized = true;
  return 0;
}

int CGame::Update() {
  CGameStateController::Get()->Update();

  const int running = g_System.Update();
  m_SoundManager.Update();

  Quorvane::CTouchManager& touches = g_System.GetTouchManager();
  if (running && !IsPaused()) {
    if (touches.GetTouchCount() > 0) {
      m_IdleTime = 0;
    } else if (CGameStateController::Get()->IsCurrentState("map")) {
      m_IdleTime += g_System.GetFrameStep();
      if (m_IdleTime > kIdlePauseSeconds) Pause(kIdleVeilAlpha);
    }
  }

  if (IsPaused()) {
    Quorvane::CTouchManager::STouch* first = touches.GetTouch(0);
    if (first && first->down) Resume();
  }
  return running;
}

void CGame::Draw() {
  CGameStateController::Get()->Draw();
  if (IsPaused()) DrawPauseVeil();
  g_System.Flush();
}

void CGame::DrawPauseVeil() {
  platform::IRenderer* renderer = g_System.GetRenderer();
  if (!renderer) return;
  const float w = g_System.GetScreenWidthF(), h = g_System.GetScreenHeightF();
  const platform::Color4B veil{0, 0, 0, uint8_t(std::lround(m_VeilAlpha * 255.f))};
  const platform::Vertex quad[4] = {
      {0, 0, 0, veil, 0, 0}, {w, 0, 0, veil, 1, 0}, {w, h, 0, veil, 1, 1}, {0, h, 0, veil, 0, 1}};
  static const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
  platform::TrianglesCommand command;
  command.vertices = quad;
  command.vertexCount = 4;
  command.indices = indices;
  command.indexCount = 6;
  renderer->Submit(command);

  if (m_PauseLabel) {
    const double t = g_System.GetRealTime();
    m_PauseLabel->SetScale(2.f);
    m_PauseLabel->SetTextColor({255, 255, 255, 255});
    m_PauseLabel->SetPosition({w * 0.5f, h * 0.5f - float(std::sin(5.0 * t)) * 0.005f * h});
    m_PauseLabel->Draw(*renderer, platform::Mat4::Identity());
  }
}

void CGame::Pause(float veilAlpha) {
  m_VeilAlpha = veilAlpha;
  g_System.SetPaused(true);
  m_SoundManager.PauseAll();
  m_SoundManager.m_MusicEnabled = false;
}

void CGame::Resume() {
  g_System.SetPaused(false);
  m_SoundManager.m_MusicEnabled = true;
  m_SoundManager.ResumeAll();
  g_System.GetTouchManager().Clear();
  m_IdleTime = 0;
}

bool CGame::IsPaused() const { return g_System.IsPaused(); }

void CGame::OnDevicePause() { COSTools::GetInstance()->HideIndeterminateLoading(); }

void CGame::OnDeviceResume() {
  if (IsPaused() && m_IdleTime > kIdlePauseSeconds) m_IdleTime = 0;
  Draw();
}

void CGame::OnStateDone(void* /*game*/, uint32_t /*finishedNameHash*/) {
  // No routing row matches yet: the controller keeps no current state until someone starts one.
}

void CGame::PrepareFonts(unsigned /*height*/) {
  if (!platform::P().text) return;
  m_PauseLabel = platform::P().text->CreateSystemFont("PAUSE", "", 22);
  if (m_PauseLabel) m_PauseLabel->SetAnchorPoint({0.5f, 0.5f});
}

void CGame::ReleaseFonts() { m_PauseLabel.reset(); }

void CGame::OnUpdate(float /*elapsedSeconds*/) {
  if (!Update() && platform::P().app) platform::P().app->End();
}

void CGame::OnRender(platform::IRenderer& renderer, const platform::Mat4& parent, uint32_t /*flags*/) {
  g_System.SetRenderer(&renderer);
  Draw();
  if (platform::P().app) platform::P().app->RenderNodes(renderer, parent);
  g_System.SetRenderer(nullptr);
}

void CGame::OnCleanup() {
  Shut();
  g_System.Shut();
}

void CGame::Shut() {
  COSTools::Destroy();
  CGameStateController::Destroy();
  m_EngineTestState.reset();
  ReleaseFonts();
  m_SoundManager.Shut();
  if (m_Initialized) g_System.Shut();
  m_Initialized = false;
}
