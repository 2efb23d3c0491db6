#pragma once
// Music and effects through SDL_mixer, reading files through the file layer.
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"
#include "platform/files.h"

namespace platform {

class SdlAudio : public IAudio {
 public:
  // Null when no audio device opens: the game then has no audio player.
  static std::unique_ptr<SdlAudio> Open(IFileSystem& files);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void PlayMusic(const std::string& path, bool loop) override;
  void StopMusic() override;
  void PauseMusic() override { Mix_PauseMusic(); }
  void ResumeMusic() override { Mix_ResumeMusic(); }
  bool IsMusicPlaying() const override { return Mix_PlayingMusic() != 0; }
  void SetMusicVolume(float volume) override;
  unsigned PlayEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void PreloadEffect(const std::string& path) override { Chunk(path); }
  void UnloadEffect(const std::string& path) override;
  void PauseAllEffects() override { Mix_Pause(-1); }
  void ResumeAllEffects() override { Mix_Resume(-1); }
  void StopAllEffects() override { Mix_HaltChannel(-1); }

 private:
  explicit SdlAudio(IFileSystem& files) : m_files(files) {}
  Mix_Chunk* Chunk(const std::string& path);

  IFileSystem& m_files;
  Mix_Music* m_music = nullptr;
  std::vector<uint8_t> m_musicBytes;  // streamed by the music while it plays
  std::unordered_map<std::string, Mix_Chunk*> m_chunks;
};

}  // namespace platform
