/*
 * Maps SDL key codes and wheel notches to the engine's own values. Both functions are pure and
 * keep no state.
 */
#include "platform/common/desktop_keys.h"

#include "platform/input.h"

namespace platform {

int EngineKeyFromSdl(int32_t sdlKey) {
  switch (sdlKey) {
    case sdlkey::Escape:
    case sdlkey::AcBack:
      return key::Back;
    case sdlkey::Backspace:
      return key::Backspace;
    case sdlkey::Tab:
      return key::Tab;
    case sdlkey::Return:
    case sdlkey::KeypadEnter:
      return key::Enter;
    // Laptops have no menu key: F1 stands in.
    case sdlkey::Menu:
    case sdlkey::Application:
    case sdlkey::F1:
      return key::Menu;
    case sdlkey::Home:
      return key::Home;
    case sdlkey::Left:
      return key::Left;
    case sdlkey::Right:
      return key::Right;
    case sdlkey::Up:
      return key::Up;
    case sdlkey::Down:
      return key::Down;
    case sdlkey::F11:
      return key::F11;
    case sdlkey::Delete:
      return key::Delete;
    case sdlkey::LetterI:
      return key::LetterI;
    case sdlkey::LetterR:
      return key::LetterR;
    case sdlkey::LetterS:
      return key::LetterS;
    default:
      // 0 means the engine has no use for the key; letters other than I, R and S end here.
      return 0;
  }
}

float ScrollFromWheel(int notches, bool flipped) {
  // The flip is undone first, then the sign is turned: 2 notches give -2, or 2 when the device
  // reports them flipped.
  const int up = flipped ? -notches : notches;
  return static_cast<float>(-up);
}

}  // namespace platform
