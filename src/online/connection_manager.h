#pragma once
// Whether the game server may be used at all: one predicate over the game's online switch, read by
// every request and every online feature.
#include <cstdint>

class CConnectionManager {
 public:
  // The switch the predicates read; null (the default) means offline.
  static void SetOnlineFlag(const int32_t* flag) { s_Online = flag; }
  static bool ConnectionAvailable() { return s_Online && *s_Online != 0; }
  static bool ServerConnectionAvailable() { return ConnectionAvailable(); }

 private:
  static inline const int32_t* s_Online = nullptr;
};
