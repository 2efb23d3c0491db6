#pragma once
// One line in the game's log about quest data the game had to skip or mend.
#include "platform/platform.h"
#include "platform/system_ui.h"

template <typename... Args>
void QuestLog(const char* format, Args... args) {
  if (platform::ISystemUI* ui = platform::P().ui) ui->Log(format, args...);
}
