#pragma once
// The application delegate: creates the view and the game scene on launch, and carries the
// engine's background, foreground and destruction hooks to the game.
#include "platform/application.h"
#include "shell/script_probe.h"

class CAppDelegate : public platform::IAppDelegate {
 public:
  // firstState: the game state the run starts in; samplePark: a park without a saved one is
  // built ready to look at.
  explicit CAppDelegate(const char* firstState, bool samplePark = false)
      : m_FirstState(firstState), m_SamplePark(samplePark) {}
  bool OnLaunch() override;
  void OnEnterBackground() override;
  void OnEnterForeground() override;
  void OnDestroy() override;

 private:
  const char* m_FirstState;
  bool m_SamplePark;
  CGameScriptProbe m_Probe;  // what a run's script asks the game
};
