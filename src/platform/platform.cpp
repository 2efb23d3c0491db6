/*
 * Holds the one process-wide service table; SetPlatform copies pointers, not services.
 */
#include "platform/platform.h"

namespace platform {

namespace {
Platform g_platform;
}

Platform& P() {
  return g_platform;
}

void SetPlatform(const Platform& services) {
  g_platform = services;
}

}  // namespace platform
