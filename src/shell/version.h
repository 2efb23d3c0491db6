#pragma once
// The running build's version, as the game reads it from the engine's version text.
#include <string>

struct SVersion {
  std::string text = "2.0.0";
  int major = 0, minor = 0, patch = 0;
};

// Spaces are removed and the text is cut at its third "."; an empty text keeps "2.0.0".
SVersion ParseVersion(const std::string& appVersion);
