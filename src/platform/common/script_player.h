#pragma once
// Turns a run's script into the input of each frame: a tap is a touch down, then up a frame later;
// a key is pressed, then released a frame later, so that "pressed this frame" checks see it.
// Lines without a frame number play in turn: each starts once the one before it is done, a wait
// holds until the game says its event came, and a node named by path is found on screen first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/run_options.h"
#include "platform/script_probe.h"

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
  static constexpr int kFramesPerSecond = 60;  // time-outs count script frames at this rate
  static constexpr int kDragFrames = 12;
  static constexpr int kNodeSeconds = 5;

  explicit ScriptPlayer(const std::vector<ScriptEvent>& events);
  // Actions due by the frame that were not handed out yet, in script order. The lines played in
  // turn ask the probe; without one, their waits and node names fail.
  std::vector<ScriptAction> Due(int64_t frame, IScriptProbe* probe = nullptr);
  bool Done() const;
  // Why the script stopped ("line 12: ..."); empty while it plays.
  const std::string& Failure() const { return m_failure; }

 private:
  void PlayInTurn(int64_t frame, IScriptProbe* probe, std::vector<ScriptAction>& due);

  std::vector<ScriptAction> m_actions;
  size_t m_next = 0;
  std::vector<ScriptEvent> m_turns;
  size_t m_turn = 0;
  int64_t m_turnStart = -1;             // the frame the current line began; -1 before it did
  int64_t m_readyAt = 0;                // the first frame the next line may start
  std::vector<ScriptAction> m_later;    // the rest of a line's input (a tap's up, a drag's moves)
  std::vector<ScriptEvent> m_nodeTaps;  // frame-numbered taps of a named node, by frame
  size_t m_nextNodeTap = 0;
  std::string m_failure;
};

}  // namespace platform
