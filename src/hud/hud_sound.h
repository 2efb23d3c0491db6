#pragma once
// The HUD's sound effects, played once by name from "sounds/" while the sound option is on.
#include <cstdint>

// soundOn: the options' sound switch, read at each sound; null plays every sound.
void SetHudSoundOption(const uint8_t* soundOn);
void HudPlaySFX(const char* name);
bool HudSoundsOn();
