/*
 * Runs the music from one countdown: Reset sets it, Update lowers it and calls Play once it has
 * run out and nothing sounds, and Play draws the next wait before choosing a track.
 */
#include "map/park_music.h"

#include <algorithm>
#include <cstdio>

#include "base/system.h"
#include "map/park_frame_hooks.h"
#include "platform/platform.h"

float CParkMusic::Random01() {
  platform::SharedRandom* random = platform::P().random;
  return random ? random->Real(0.f, 1.f) : 0.5f;
}

void CParkMusic::Reset() {
  m_Timer = 180.f + 120.f * Random01();
}

void CParkMusic::Update(float dt) {
  m_Timer -= dt;
  if (m_Timer <= 0 && !(m_Player && m_Player->IsMusicPlaying())) Play();
}

std::string CParkMusic::ChooseTrack(float r) const {
  if (m_AppId.find(kThemeMarker) != std::string::npos) return kThemeTrack;
  if (m_AppId.find(kMixMarker) != std::string::npos) {
    // r = 0.5 gives int(2.5) = 2, so track03; the clamp keeps r = 1 at track05.
    const int number = std::clamp(int(r * kMixTracks), 0, kMixTracks - 1) + 1;
    char name[32];
    std::snprintf(name, sizeof name, "music/track%02d.ogg", number);
    return name;
  }
  return {};
}

void CParkMusic::Play() {
  // The timer is left expired here, so Update tries again on its next call.
  if (!m_Player || !m_Player->CanPlayMusic() || Quorvane::g_System.IsPaused()) return;
  m_Timer = 120.f + 180.f * Random01();
  const std::string track = ChooseTrack(Random01());
  if (track.empty()) return;
  if (track == kThemeTrack) m_Timer = 240.f + 120.f * Random01();
  m_Player->PlayMusic(track.c_str());
}
