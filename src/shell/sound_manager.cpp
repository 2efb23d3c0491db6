/*
 * Forwards music and effect calls to the platform's audio player, adding the switches and volumes
 * held here. The player is looked up on each call and may be null; then only the stored settings
 * and path change. The switches gate PlayMusic, ResumeMusic and PlaySound, while pausing and
 * stopping go through whatever they say.
 */
#include "shell/sound_manager.h"

#include "platform/audio.h"
#include "platform/platform.h"

namespace {

platform::IAudio* Audio() {
  return platform::P().audio;
}

}  // namespace

void CSoundManager::Initialize() {
  m_MusicEnabled = true;
  m_SoundsEnabled = true;
  m_MusicVolume = 1.f;
  m_SoundVolume = 1.f;
}

void CSoundManager::PlayMusic(const std::string& path, bool loop) {
  // Stored before the switch is checked, so GetMusicPath names the wanted track even while music
  // is off.
  m_MusicPath = path;
  if (!m_MusicEnabled || path.empty()) return;
  if (platform::IAudio* audio = Audio()) {
    audio->SetMusicVolume(m_MusicVolume);
    audio->PlayMusic(path, loop);
  }
}

void CSoundManager::PauseMusic() {
  if (platform::IAudio* audio = Audio()) audio->PauseMusic();
}

void CSoundManager::ResumeMusic() {
  if (platform::IAudio* audio = Audio(); audio && m_MusicEnabled) audio->ResumeMusic();
}

void CSoundManager::StopMusic() {
  m_MusicPath.clear();
  if (platform::IAudio* audio = Audio()) audio->StopMusic();
}

void CSoundManager::SetMusicVolume(float volume) {
  // Clamped and kept even without a player: 1.5 becomes 1 and -0.2 becomes 0. PlayMusic hands the
  // value over again before each track.
  m_MusicVolume = volume < 0 ? 0 : volume > 1 ? 1 : volume;
  if (platform::IAudio* audio = Audio()) audio->SetMusicVolume(m_MusicVolume);
}

bool CSoundManager::IsMusicPlaying() const {
  const platform::IAudio* audio = Audio();
  return audio && audio->IsMusicPlaying();
}

void CSoundManager::PlaySound(const std::string& path) {
  if (platform::IAudio* audio = Audio(); audio && m_SoundsEnabled && !path.empty())
    audio->PlayEffect(path, false, 1.f, 0.f, m_SoundVolume);
}

void CSoundManager::StopAllSounds() {
  if (platform::IAudio* audio = Audio()) audio->StopAllEffects();
}

void CSoundManager::PauseAllSounds() {
  if (platform::IAudio* audio = Audio()) audio->PauseAllEffects();
}

void CSoundManager::ResumeAllSounds() {
  if (platform::IAudio* audio = Audio()) audio->ResumeAllEffects();
}
