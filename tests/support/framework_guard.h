#pragma once
// Every test that starts the framework ends it the same way, so that the next test begins from a
// clean system, resource manager, UI handler and screen.
#include "base/system.h"
#include "resources/rsc_manager.h"
#include "ui/screen.h"
#include "ui/ui_handler.h"
#include "ui/ui_textures.h"

namespace testing_support {

inline void ShutFramework() {
  g_RscManager.Shut();
  Quorvane::CUIHandler::Destroy();
  Quorvane::SetUITextureManager(nullptr);
  Quorvane::g_System.SetRenderer(nullptr);
  Quorvane::g_System.Shut();
  CScreen::Reset();
}

// Ends the framework when the test's scope ends, whatever way it leaves.
struct FrameworkGuard {
  FrameworkGuard() = default;
  FrameworkGuard(const FrameworkGuard&) = delete;
  FrameworkGuard& operator=(const FrameworkGuard&) = delete;
  ~FrameworkGuard() { ShutFramework(); }
};

}  // namespace testing_support
