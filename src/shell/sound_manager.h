#pragma once
// The shell's sound manager keeps the music and sound switches; the states play audio
// through the engine's audio player themselves.

class CSoundManager {
 public:
  void Initialize();
  void Shut() { StopAll(); }
  void Update() {}

  void PlayMusic() {}
  void PauseMusic() {}
  void ResumeMusic() {}
  void StopMusic() {}
  bool IsMusicPlaying() const { return false; }
  bool IsSoundPlaying() const { return false; }
  void StopAllSounds() {}
  void PauseAllSounds() {}
  void ResumeAllSounds() {}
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

  bool m_MusicEnabled = false;
  bool m_SoundsEnabled = false;
  float m_MusicVolume = 0;
  float m_SoundVolume = 0;
};
