#include "shell/engine_test_state.h"

#include "base/system.h"
#include "platform/platform.h"
#include "platform/test_scene.h"

CEngineTestState::CEngineTestState() = default;
CEngineTestState::~CEngineTestState() = default;

void CEngineTestState::Start() {
  if (!m_Scene) m_Scene = std::make_unique<platform::EngineTestScene>();
  if (platform::P().app) platform::P().app->SetClearColor({0.45f, 0.47f, 0.05f, 1.f});
}

void CEngineTestState::Draw() {
  platform::IRenderer* renderer = Quorvane::g_System.GetRenderer();
  if (m_Scene && renderer) m_Scene->Draw(*renderer, float(Quorvane::g_System.GetRealTime()));
}
