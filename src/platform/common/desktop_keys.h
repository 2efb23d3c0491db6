#pragma once
// How desktop keys and the mouse wheel become the engine's key codes and scrolls. Kept free of SDL
// headers so that the table can be tested; the SDL backend checks the key values at compile time.
#include <cstdint>

namespace platform {

// SDL2's key codes for the keys the engine maps (fixed by SDL2's ABI).
namespace sdlkey {
constexpr int32_t kScancodeMask = 1 << 30;
constexpr int32_t Backspace = 8;
constexpr int32_t Tab = 9;
constexpr int32_t Return = 13;
constexpr int32_t Escape = 27;
constexpr int32_t LetterI = 'i';
constexpr int32_t LetterR = 'r';
constexpr int32_t LetterS = 's';
constexpr int32_t Delete = 127;
constexpr int32_t F1 = 58 | kScancodeMask;
constexpr int32_t F11 = 68 | kScancodeMask;
constexpr int32_t Home = 74 | kScancodeMask;
constexpr int32_t Right = 79 | kScancodeMask;
constexpr int32_t Left = 80 | kScancodeMask;
constexpr int32_t Down = 81 | kScancodeMask;
constexpr int32_t Up = 82 | kScancodeMask;
constexpr int32_t KeypadEnter = 88 | kScancodeMask;
constexpr int32_t Application = 101 | kScancodeMask;
constexpr int32_t Menu = 118 | kScancodeMask;
constexpr int32_t AcBack = 270 | kScancodeMask;
}  // namespace sdlkey

// The engine's key code of an SDL key code; 0 when the key has none.
int EngineKeyFromSdl(int32_t sdlKey);

// The scroll delivered for whole wheel notches (positive = away from the user, before the device's
// flip). Wheel-up gives a negative scroll, which the game negates into a zoom in.
float ScrollFromWheel(int notches, bool flipped);

}  // namespace platform
