#pragma once
// A state that shows the engine's own test scene, so a run has something to look at before
// the splash and menus exist.
#include <memory>

#include "shell/game_state.h"

namespace platform {
class EngineTestScene;
}

class CEngineTestState : public IGameState {
 public:
  CEngineTestState();
  ~CEngineTestState() override;
  void Update() override {}
  void Draw() override;
  void Start() override;
  void End(const char* /*next*/) override {}
  bool IsDone() override { return false; }

 private:
  std::unique_ptr<platform::EngineTestScene> m_Scene;
};
