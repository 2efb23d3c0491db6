#pragma once
// The build's music settings, chosen by words in the game's application identifier: which jingle
// the splash plays, which tracks the park plays, and whether the options show a music switch.
#include <string>
#include <vector>

struct SMusicSettings {
  // Empty when the build plays no jingle.
  std::string m_Jingle;
  // The park's tracks; empty when the build has no music.
  std::vector<std::string> m_Tracks;

  bool HasMusic() const { return !m_Tracks.empty(); }
  // The variant words decide; any other identifier gives a silent build.
  static SMusicSettings ForAppId(const char* appId);
};
