#include "shell/version.h"

#include <cstdlib>

SVersion ParseVersion(const std::string& appVersion) {
  SVersion version;
  std::string text;
  for (char c : appVersion)
    if (c != ' ') text += c;
  if (!text.empty()) {
    size_t dots = 0;
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] == '.' && ++dots == 3) {
        text.resize(i);
        break;
      }
    version.text = text;
  }
  int* parts[3] = {&version.major, &version.minor, &version.patch};
  size_t start = 0;
  for (int i = 0; i < 3 && start <= version.text.size(); ++i) {
    *parts[i] = std::atoi(version.text.c_str() + start);
    size_t dot = version.text.find('.', start);
    // Without a further dot the reading ends and the remaining parts stay 0.
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return version;
}
