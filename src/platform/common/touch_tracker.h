#pragma once
// Small, reused touch ids for mouse, fingers and scripted touches, as a phone hands them out: a new
// touch takes the lowest id no other active touch holds, and its id is free again once it ends.
#include <cstdint>
#include <vector>

#include "platform/input.h"

namespace platform {

enum class TouchSource : uint8_t { Mouse, Finger, Script };

class TouchTracker {
 public:
  // Answers the new touch's id. A source that is already down keeps its id (its up was lost).
  int Begin(TouchSource kind, int64_t source, Vec2 location);
  // The source's id after the move or the end; -1 when it is not down.
  int Move(TouchSource kind, int64_t source, Vec2 location);
  int End(TouchSource kind, int64_t source, Vec2 location);
  // Every active touch at its last location; afterwards none is active.
  std::vector<Touch> CancelAll();
  bool Empty() const { return m_active.empty(); }

 private:
  struct Active {
    TouchSource kind;
    int64_t source;
    Touch touch;
  };
  Active* Find(TouchSource kind, int64_t source);

  std::vector<Active> m_active;
};

}  // namespace platform
