#include "shell/music_settings.h"

#include <cstring>

namespace {

// "parkmusic" is both the single-theme edition and the first jingle's variant; "parkmix" plays
// one of five tracks; "parkjingle2" only changes the jingle.
constexpr const char* kThemeEdition = "parkmusic";
constexpr const char* kMixEdition = "parkmix";
constexpr const char* kSecondJingle = "parkjingle2";

bool Contains(const char* text, const char* word) {
  return text && std::strstr(text, word) != nullptr;
}

}  // namespace

SMusicSettings SMusicSettings::ForAppId(const char* appId) {
  SMusicSettings settings;
  if (Contains(appId, kThemeEdition) || Contains(appId, kMixEdition))
    settings.m_Jingle = "music/jingle1.wav";
  else if (Contains(appId, kSecondJingle))
    settings.m_Jingle = "music/jingle2.wav";
  if (Contains(appId, kMixEdition)) {
    for (int i = 1; i <= 5; ++i) settings.m_Tracks.push_back("music/track0" + std::to_string(i) + ".wav");
  } else if (Contains(appId, kThemeEdition)) {
    settings.m_Tracks.push_back("music/theme.wav");
  }
  return settings;
}
