#pragma once
// The application delegate: creates the view and the game scene on launch, and carries the
// engine's background, foreground and destruction hooks to the game.
#include <string>
#include <utility>

#include "platform/application.h"
#include "shell/script_probe.h"

class CAppDelegate : public platform::IAppDelegate {
 public:
  // firstState: the game state the run starts in; samplePark: a park without a saved one is
  // built ready to look at.
  // server: the game server of --server, or empty.
  explicit CAppDelegate(const char* firstState, bool samplePark = false, std::string server = {})
      : m_FirstState(firstState), m_SamplePark(samplePark), m_Server(std::move(server)) {}
  bool OnLaunch() override;
  void OnEnterBackground() override;
  void OnEnterForeground() override;
  void OnDestroy() override;

 private:
  const char* m_FirstState;
  bool m_SamplePark;
  std::string m_Server;
  CGameScriptProbe m_Probe;  // what a run's script asks the game
};
