#pragma once
// The set of engine services the game reaches, installed once by main or by a test fixture.
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/edit_box.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/input.h"
#include "platform/main_thread.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/system_ui.h"
#include "platform/text.h"

namespace platform {

struct Platform {
  IApplication* app = nullptr;
  ITextureCache* textures = nullptr;
  IText* text = nullptr;
  ISystemUI* ui = nullptr;
  IInput* input = nullptr;
  IAudio* audio = nullptr;  // null: no audio player
  IFileSystem* files = nullptr;
  IHttpClient* http = nullptr;
  IMainThread* mainThread = nullptr;
  SharedRandom* random = nullptr;
  IClock* clock = nullptr;
};

Platform& P();
void SetPlatform(const Platform& services);

}  // namespace platform
