#pragma once
// The park's background music: a track now and then, never looping, chosen by the edition the
// application's identifier names. Each edition marker is a setting: with "parkmusic" the theme
// plays every 240 to 360 s; with "parkmix" one of five numbered tracks every 120 to 300 s; any
// other edition plays nothing.
#include <string>

class IZooMusic;

class CParkMusic {
 public:
  static constexpr const char* kThemeMarker = "parkmusic";
  static constexpr const char* kMixMarker = "parkmix";
  static constexpr const char* kThemeTrack = "music/theme.ogg";
  static constexpr int kMixTracks = 5;
  static constexpr float kVolume = 0.7f;

  // Not owned; null: silence.
  void SetPlayer(IZooMusic* player) { m_Player = player; }
  // The application's identifier ("org.example.animalpark.parkmusic").
  void SetEdition(const std::string& appId) { m_AppId = appId; }

  // The first wait after the park starts: 180 to 300 s.
  void Reset();
  // The next track plays at once.
  void ForceStart() { m_Timer = 0; }
  // Counts down; when nothing plays and the wait is over, plays the next track.
  void Update(float dt);
  // Plays a track of the edition when music may play (switched on, not paused, a player).
  void Play();
  // The track this edition plays next ("" for none); r uniform in [0, 1).
  std::string ChooseTrack(float r) const;

  float GetTimer() const { return m_Timer; }

 private:
  static float Random01();

  IZooMusic* m_Player = nullptr;
  std::string m_AppId;
  float m_Timer = 0;
};
