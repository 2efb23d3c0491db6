#pragma once
// A state that shows the engine's own test scene and the data set at work, so a run has
// something to look at before the splash and menus exist.
#include <memory>

#include "ui/game_state.h"

namespace platform {
class EngineTestScene;
}
class CDataShowcase;

class CEngineTestState : public IGameState {
 public:
  CEngineTestState();
  ~CEngineTestState() override;
  void Update() override;
  void Draw() override;
  void Start() override;
  void End(const char* /*next*/) override {}
  bool IsDone() override { return false; }

 private:
  std::unique_ptr<platform::EngineTestScene> m_Scene;
  std::unique_ptr<CDataShowcase> m_Showcase;
};
