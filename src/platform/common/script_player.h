#pragma once
// Turns a run's script into the input of each frame: a tap is a touch down, then up a frame later;
// a key is pressed, then released a frame later, so that "pressed this frame" checks see it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/run_options.h"

namespace platform {

struct ScriptAction {
  enum class Kind { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Wheel, Text, Screenshot, Quit };
  int64_t frame = 0;
  Kind kind = Kind::TouchDown;
  bool tap = false;  // touches of a tap stand for the mouse; others for a scripted finger
  int id = 0;
  float x = 0, y = 0;  // window pixels, y down
  int keyCode = 0;
  float wheel = 0;  // notches, positive = up
  std::string text;
};

class ScriptPlayer {
 public:
  explicit ScriptPlayer(const std::vector<ScriptEvent>& events);
  // Actions due by the frame that were not handed out yet, in script order.
  std::vector<ScriptAction> Due(int64_t frame);
  bool Done() const { return m_next == m_actions.size(); }

 private:
  std::vector<ScriptAction> m_actions;
  size_t m_next = 0;
};

}  // namespace platform
