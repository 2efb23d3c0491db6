#pragma once
// The engine's log: one line per message on standard error, with a "[menagerie] " prefix.
#include <cstdarg>

namespace platform {

void SdlLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SdlLogV(const char* format, va_list args);

}  // namespace platform
