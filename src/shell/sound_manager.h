#pragma once
// The shell's sound manager: the music and sound switches, and the music itself, played through
// the engine's audio player (none in a headless run: then nothing sounds and nothing fails).
#include <string>

class CSoundManager {
 public:
  void Initialize();
  void Shut() { StopAll(); }
  void Update() {}

  // Nothing while music is switched off; the track replaces the one playing.
  void PlayMusic(const std::string& path, bool loop);
  void PauseMusic();
  void ResumeMusic();
  void StopMusic();
  bool IsMusicPlaying() const;
  // Kept for the next track too; 0..1.
  void SetMusicVolume(float volume);
  // A short effect, once; nothing while sounds are switched off.
  void PlaySound(const std::string& path);
  bool IsSoundPlaying() const { return false; }
  void StopAllSounds();
  void PauseAllSounds();
  void ResumeAllSounds();
  void StopAll() {
    StopAllSounds();
    StopMusic();
  }
  void PauseAll() {
    PauseAllSounds();
    PauseMusic();
  }
  void ResumeAll() {
    ResumeAllSounds();
    ResumeMusic();
  }
  // The track last asked for, even when music was off (empty after StopMusic).
  const std::string& GetMusicPath() const { return m_MusicPath; }

  bool m_MusicEnabled = false;
  bool m_SoundsEnabled = false;
  float m_MusicVolume = 0;
  float m_SoundVolume = 0;

 private:
  std::string m_MusicPath;
};
