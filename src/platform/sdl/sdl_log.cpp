#include "platform/sdl/sdl_log.h"

#include <cstdio>
#include <string>

namespace platform {

void SdlLogV(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) return;
  std::string line(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(line.data(), line.size(), format, args);
  line.pop_back();
  // One write per line, so that lines of other threads do not interleave.
  std::fprintf(stderr, "[menagerie] %s\n", line.c_str());
}

void SdlLog(const char* format, ...) {
  va_list args;
  va_start(args, format);
  SdlLogV(format, args);
  va_end(args);
}

}  // namespace platform
