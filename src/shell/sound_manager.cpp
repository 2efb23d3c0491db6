#include "shell/sound_manager.h"

void CSoundManager::Initialize() {
  m_MusicEnabled = true;
  m_SoundsEnabled = true;
  m_MusicVolume = 1.f;
  m_SoundVolume = 1.f;
}
