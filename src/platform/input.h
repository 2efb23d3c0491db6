#pragma once
// Touches, keys and the mouse wheel, delivered on the main thread between frames.
#include <vector>

#include "platform/types.h"

namespace platform {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
  int id = 0;     // small and reused: the lowest free id, the mouse is 0 when no finger is down
  Vec2 location;  // engine space, y up
};

// The engine's key codes.
namespace key {
enum : int {
  Back = 6,  // Escape, AC Back
  Backspace = 7,
  Tab = 8,
  Enter = 10,
  Menu = 18,  // Menu, Application, F1
  Home = 21,
  Left = 26,
  Right = 27,
  Up = 28,
  Down = 29,
  F11 = 40,
  // The park's desktop shortcuts.
  Delete = 41,
  LetterI = 42,
  LetterR = 43,
  LetterS = 44
};
}

class IInputListener {
 public:
  virtual ~IInputListener() = default;
  virtual void OnTouches(TouchPhase, const std::vector<Touch>&) {}
  virtual void OnKey(int /*code*/, bool /*pressed*/) {}
  // Wheel-up gives a negative y, so that the game's negation makes it a zoom in.
  virtual void OnMouseScroll(float /*x*/, float /*y*/) {}
};

class IInput {
 public:
  virtual ~IInput() = default;
  // Lower fixed priorities hear events first.
  virtual void AddListener(IInputListener& listener, int fixedPriority) = 0;
  virtual void RemoveListener(IInputListener& listener) = 0;
};

}  // namespace platform
