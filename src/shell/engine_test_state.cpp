#include "shell/engine_test_state.h"

#include "base/system.h"
#include "platform/platform.h"
#include "platform/test_scene.h"
#include "shell/data_showcase.h"

CEngineTestState::CEngineTestState() = default;
CEngineTestState::~CEngineTestState() = default;

void CEngineTestState::Start() {
  if (!m_Scene) m_Scene = std::make_unique<platform::EngineTestScene>();
  if (platform::P().app) platform::P().app->SetClearColor({0.45f, 0.47f, 0.05f, 1.f});
}

void CEngineTestState::Update() {
  if (m_Showcase) m_Showcase->Update();
}

void CEngineTestState::Draw() {
  platform::IRenderer* renderer = Quorvane::g_System.GetRenderer();
  if (m_Scene && renderer) m_Scene->Draw(*renderer, float(Quorvane::g_System.GetRealTime()));
  // Made at the first frame: the texts and the preloaded resources are ready only once the
  // game's start-up has finished.
  if (!m_Showcase) m_Showcase = std::make_unique<CDataShowcase>();
  m_Showcase->Draw();
}
