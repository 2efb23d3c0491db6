/*
 * Expands script events into single input actions ordered by frame, then hands them out through a
 * cursor. All expansion happens in the constructor. Due moves m_next forward only, so each action
 * is given once, to the first call whose frame reaches it.
 */
#include "platform/common/script_player.h"

#include <algorithm>

namespace platform {

ScriptPlayer::ScriptPlayer(const std::vector<ScriptEvent>& events) {
  using K = ScriptAction::Kind;
  for (const ScriptEvent& e : events) {
    ScriptAction a;
    a.frame = e.frame;
    a.id = e.id;
    a.x = e.x;
    a.y = e.y;
    a.keyCode = e.keyCode;
    a.wheel = e.wheel;
    a.text = e.text;
    auto push = [&](K kind, int64_t frame) {
      a.kind = kind;
      a.frame = frame;
      m_actions.push_back(a);
    };
    switch (e.kind) {
      case ScriptEvent::Kind::Tap:
        // Set before the pushes, which copy a, so both touches carry it.
        a.tap = true;
        push(K::TouchDown, e.frame);
        push(K::TouchUp, e.frame + 1);
        break;
      case ScriptEvent::Kind::Down:
        push(K::TouchDown, e.frame);
        break;
      case ScriptEvent::Kind::Move:
        push(K::TouchMove, e.frame);
        break;
      case ScriptEvent::Kind::Up:
        push(K::TouchUp, e.frame);
        break;
      case ScriptEvent::Kind::Key:
        push(K::KeyDown, e.frame);
        push(K::KeyUp, e.frame + 1);
        break;
      case ScriptEvent::Kind::Press:
        push(K::KeyDown, e.frame);
        break;
      case ScriptEvent::Kind::Release:
        push(K::KeyUp, e.frame);
        break;
      case ScriptEvent::Kind::Wheel:
        push(K::Wheel, e.frame);
        break;
      case ScriptEvent::Kind::Text:
        push(K::Text, e.frame);
        break;
      case ScriptEvent::Kind::Screenshot:
        push(K::Screenshot, e.frame);
        break;
      case ScriptEvent::Kind::Quit:
        push(K::Quit, e.frame);
        break;
    }
  }
  // A tap at frame 10 stores its lift at 11 ahead of a following event at 10. Sorting restores
  // frame order; stability keeps script order within a frame.
  std::stable_sort(m_actions.begin(), m_actions.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.frame < b.frame; });
}

// Skipped frames are caught up: a first call with 12 also returns the actions of 10 and 11.
std::vector<ScriptAction> ScriptPlayer::Due(int64_t frame) {
  std::vector<ScriptAction> due;
  while (m_next < m_actions.size() && m_actions[m_next].frame <= frame) due.push_back(m_actions[m_next++]);
  return due;
}

}  // namespace platform
