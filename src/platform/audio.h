#pragma once
// Music and sound effects. The game holds a null audio player when no device opens.
#include <string>

namespace platform {

class IAudio {
 public:
  virtual ~IAudio() = default;
  virtual void PlayMusic(const std::string& path, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;
  // True while paused too.
  virtual bool IsMusicPlaying() const = 0;
  virtual void SetMusicVolume(float volume) = 0;  // 0..1
  // Answers 0 when nothing played (missing file).
  virtual unsigned PlayEffect(const std::string& path, bool loop = false, float pitch = 1, float pan = 0,
                              float gain = 1) = 0;
  virtual void PreloadEffect(const std::string& path) = 0;
  virtual void UnloadEffect(const std::string& path) = 0;
  virtual void PauseAllEffects() = 0;
  virtual void ResumeAllEffects() = 0;
  virtual void StopAllEffects() = 0;
};

}  // namespace platform
