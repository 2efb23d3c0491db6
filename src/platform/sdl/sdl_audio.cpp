#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/sdl/sdl_log.h"

namespace platform {

namespace {

constexpr int kChannels = 16;
// Room for a few minutes of compressed music; an effect is far smaller.
constexpr uint64_t kMaxSoundBytes = 32u << 20;
static_assert(kMaxSoundBytes <= INT_MAX, "SDL takes the size of a sound's bytes as an int");

int MixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(IFileSystem& files) {
  // Without sound cards ALSA can only fail, and it fills the terminal doing so: only the sound
  // servers are tried then, unless the player chose a driver.
  std::error_code ec;
#ifndef __EMSCRIPTEN__  // a page has one driver, the browser's
  if (!std::getenv("SDL_AUDIODRIVER") && !std::filesystem::exists("/dev/snd", ec))
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio,jack");
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SdlLog("no audio: %s", SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SdlLog("no audio: %s", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlAudio>(new SdlAudio(files));
}

SdlAudio::~SdlAudio() {
  StopMusic();
  Mix_HaltChannel(-1);
  for (auto& [path, chunk] : m_chunks) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::PlayMusic(const std::string& path, bool loop) {
  StopMusic();
  if (!m_files.ReadAll(path, m_musicBytes, kMaxSoundBytes) || m_musicBytes.empty()) return;
  m_music = Mix_LoadMUS_RW(SDL_RWFromConstMem(m_musicBytes.data(), static_cast<int>(m_musicBytes.size())), 1);
  if (!m_music) {
    SdlLog("can't load music %s: %s", path.c_str(), Mix_GetError());
    return;
  }
  // Loops 0 and 1 both play once; -1 plays for ever.
  Mix_PlayMusic(m_music, loop ? -1 : 1);
}

void SdlAudio::StopMusic() {
  if (!m_music) return;
  Mix_HaltMusic();
  Mix_FreeMusic(m_music);
  m_music = nullptr;
  m_musicBytes.clear();
}

void SdlAudio::SetMusicVolume(float volume) {
  Mix_VolumeMusic(MixVolume(volume));
}

Mix_Chunk* SdlAudio::Chunk(const std::string& path) {
  if (auto it = m_chunks.find(path); it != m_chunks.end()) return it->second;
  std::vector<uint8_t> bytes;
  // A missing file plays nothing and is looked for again next time.
  if (!m_files.ReadAll(path, bytes, kMaxSoundBytes) || bytes.empty()) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!chunk) {
    SdlLog("can't load sound %s: %s", path.c_str(), Mix_GetError());
    return nullptr;
  }
  m_chunks[path] = chunk;
  return chunk;
}

unsigned SdlAudio::PlayEffect(const std::string& path, bool loop, float, float pan, float gain) {
  Mix_Chunk* chunk = Chunk(path);
  if (!chunk) return 0;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) return 0;
  // Pitch has no SDL_mixer equivalent; the game always plays at 1.
  const float p = std::clamp(pan, -1.f, 1.f);
  Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.f, 1 - p))),
                 static_cast<Uint8>(std::lround(255 * std::min(1.f, 1 + p))));
  Mix_Volume(channel, MixVolume(gain));
  return static_cast<unsigned>(channel) + 1;
}

void SdlAudio::UnloadEffect(const std::string& path) {
  auto it = m_chunks.find(path);
  if (it == m_chunks.end()) return;
  // Halts the channels that play it.
  Mix_FreeChunk(it->second);
  m_chunks.erase(it);
}

}  // namespace platform
