#pragma once
// The application delegate: creates the view and the game scene on launch, and carries the
// engine's background, foreground and destruction hooks to the game.
#include "platform/application.h"

class CAppDelegate : public platform::IAppDelegate {
 public:
  // firstState: the game state the run starts in.
  explicit CAppDelegate(const char* firstState) : m_FirstState(firstState) {}
  bool OnLaunch() override;
  void OnEnterBackground() override;
  void OnEnterForeground() override;
  void OnDestroy() override;

 private:
  const char* m_FirstState;
};
