/*
 * Turns a sound's name into a file path and plays it once through the platform's audio, unless the
 * option is off.
 */
#include "hud/hud_sound.h"

#include <string>

#include "platform/audio.h"
#include "platform/platform.h"
#include "resources/rsc_manager.h"

namespace {
const uint8_t* g_SoundOn = nullptr;
}

void SetHudSoundOption(const uint8_t* soundOn) {
  // Keeps the address, not the value: the byte must stay valid until another pointer is set.
  g_SoundOn = soundOn;
}

bool HudSoundsOn() {
  return !g_SoundOn || *g_SoundOn;
}

void HudPlaySFX(const char* name) {
  platform::IAudio* audio = platform::P().audio;
  if (!audio || !name || (g_SoundOn && !*g_SoundOn)) return;
  // A missing file plays nothing and reports nothing.
  const std::string path = g_RscManager.GetRscPath((std::string("sounds/") + name + ".wav").c_str());
  if (!path.empty()) audio->PlayEffect(path, false, 1.f, 0.f, 1.f);
}
