/*
 * Plays parsed script events as input actions, frame by frame. The constructor sorts events into
 * three groups: numbered ones are expanded into actions at once, numbered taps of a node wait for
 * their position, and lines played in turn wait for the line before them. Due collects what has
 * come up from each group, with PlayInTurn last, and input that belongs to a later frame is parked
 * in m_later for a following call. The first failure stops node taps and lines in turn for good.
 */
#include "platform/common/script_player.h"

#include <algorithm>
#include <charconv>

namespace platform {

namespace {

ScriptAction ActionOf(const ScriptEvent& e, ScriptAction::Kind kind, int64_t frame) {
  ScriptAction a;
  a.kind = kind;
  a.frame = frame;
  a.id = e.id;
  a.x = e.x;
  a.y = e.y;
  a.keyCode = e.keyCode;
  a.wheel = e.wheel;
  a.text = e.text;
  // A node's drag counts as a tap here too, while down, move and up lines leave the flag false.
  a.tap = e.kind == ScriptEvent::Kind::Tap || e.kind == ScriptEvent::Kind::Drag;
  return a;
}

// The actions of one line from its first frame on; how many frames it takes.
int64_t Expand(const ScriptEvent& e, int64_t frame, std::vector<ScriptAction>& out) {
  using K = ScriptAction::Kind;
  auto push = [&](K kind, int64_t at) { out.push_back(ActionOf(e, kind, at)); };
  switch (e.kind) {
    case ScriptEvent::Kind::Tap:
      push(K::TouchDown, frame);
      push(K::TouchUp, frame + 1);
      // The returned length is the distance to the next line in turn: down at 100, up at 101, next
      // line at 102.
      return 2;
    case ScriptEvent::Kind::Drag: {
      push(K::TouchDown, frame);
      const int steps = ScriptPlayer::kDragFrames;
      for (int i = 1; i <= steps; ++i) {
        ScriptAction move = ActionOf(e, K::TouchMove, frame + i);
        // Going from x 100 to 220 in 12 steps moves 10 pixels a frame: 110 at step 1 and exactly
        // 220 at step 12. The release follows on frame 13, hence a length of 14.
        move.x = e.x + (e.toX - e.x) * float(i) / float(steps);
        move.y = e.y + (e.toY - e.y) * float(i) / float(steps);
        out.push_back(move);
      }
      ScriptAction up = ActionOf(e, K::TouchUp, frame + steps + 1);
      // ActionOf copies the start point, so without this the finger would lift where it went down.
      up.x = e.toX, up.y = e.toY;
      out.push_back(up);
      return steps + 2;
    }
    case ScriptEvent::Kind::Down:
      push(K::TouchDown, frame);
      return 1;
    case ScriptEvent::Kind::Move:
      push(K::TouchMove, frame);
      return 1;
    case ScriptEvent::Kind::Up:
      push(K::TouchUp, frame);
      return 1;
    case ScriptEvent::Kind::Key:
      push(K::KeyDown, frame);
      push(K::KeyUp, frame + 1);
      return 2;
    case ScriptEvent::Kind::Press:
      push(K::KeyDown, frame);
      return 1;
    case ScriptEvent::Kind::Release:
      push(K::KeyUp, frame);
      return 1;
    case ScriptEvent::Kind::Wheel:
      push(K::Wheel, frame);
      return 1;
    case ScriptEvent::Kind::Text:
      push(K::Text, frame);
      return 1;
    case ScriptEvent::Kind::Screenshot:
      push(K::Screenshot, frame);
      return 1;
    case ScriptEvent::Kind::Quit:
      push(K::Quit, frame);
      return 1;
    case ScriptEvent::Kind::Wait:
    case ScriptEvent::Kind::Check:
      return 0;
  }
  return 0;
}

std::string Quoted(const ScriptEvent& e) {
  return "'" + e.text + (e.argument.empty() ? "" : " " + e.argument) + "'";
}

}  // namespace

ScriptPlayer::ScriptPlayer(const std::vector<ScriptEvent>& events) {
  for (const ScriptEvent& e : events) {
    if (e.inTurn)
      m_turns.push_back(e);
    else if (!e.node.empty())
      m_nodeTaps.push_back(e);
    else
      Expand(e, e.frame, m_actions);
  }
  std::stable_sort(m_nodeTaps.begin(), m_nodeTaps.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  // Expanding can break the order: a key and then a wheel, both at frame 5, give frames 5, 6, 5.
  // Due walks the list with a single index and needs it ascending.
  std::stable_sort(m_actions.begin(), m_actions.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.frame < b.frame; });
}

// Input still parked in m_later counts as unfinished. m_failure is not looked at, so ask Failure()
// separately.
bool ScriptPlayer::Done() const {
  return m_next == m_actions.size() && m_turn == m_turns.size() && m_later.empty() &&
         m_nextNodeTap == m_nodeTaps.size();
}

// Frames may jump: with actions at 5 and 6, a call for frame 8 hands out both.
std::vector<ScriptAction> ScriptPlayer::Due(int64_t frame, IScriptProbe* probe) {
  std::vector<ScriptAction> due;
  while (m_next < m_actions.size() && m_actions[m_next].frame <= frame) due.push_back(m_actions[m_next++]);
  // Brings the due actions to the front without changing their order, so a drag's moves stay in
  // sequence.
  auto later = std::stable_partition(m_later.begin(), m_later.end(),
                                     [frame](const ScriptAction& a) { return a.frame <= frame; });
  due.insert(due.end(), m_later.begin(), later);
  m_later.erase(m_later.begin(), later);
  // A numbered tap of a node: the node must be on screen at its frame.
  while (m_failure.empty() && m_nextNodeTap < m_nodeTaps.size() && m_nodeTaps[m_nextNodeTap].frame <= frame) {
    ScriptEvent e = m_nodeTaps[m_nextNodeTap++];
    IScriptProbe::Box box;
    if ((probe ? probe->FindNode(e.node, box) : IScriptProbe::Answer::Unknown) != IScriptProbe::Answer::Yes) {
      m_failure = "line " + std::to_string(e.line) + ": the node '#" + e.node + "' is not on screen";
      break;
    }
    e.x = box.x + box.width / 2, e.y = box.y + box.height / 2;
    std::vector<ScriptAction> actions;
    // Expands from the current frame, not e.frame, so the up still comes a frame after the down
    // when frames were skipped.
    Expand(e, frame, actions);
    for (ScriptAction& a : actions) (a.frame <= frame ? due : m_later).push_back(std::move(a));
  }
  PlayInTurn(frame, probe, due);
  return due;
}

// Several lines can pass in one frame, since a wait or check that holds takes 0 frames. A line
// that gives input takes at least 1, which moves m_readyAt ahead and ends the loop.
void ScriptPlayer::PlayInTurn(int64_t frame, IScriptProbe* probe, std::vector<ScriptAction>& due) {
  using Answer = IScriptProbe::Answer;
  while (m_failure.empty() && m_turn < m_turns.size() && frame >= m_readyAt) {
    ScriptEvent e = m_turns[m_turn];
    const bool first = m_turnStart < 0;
    if (first) m_turnStart = frame;
    // With the default 30 s the limit is 1800 frames. The answer is tested before this flag, so an
    // event that arrives on the very frame of the time-out still counts.
    const bool timedOut = frame - m_turnStart > int64_t(e.timeout * kFramesPerSecond);
    auto fail = [&](const std::string& why) { m_failure = "line " + std::to_string(e.line) + ": " + why; };
    auto next = [&](int64_t frames) {
      ++m_turn;
      m_turnStart = -1;
      m_readyAt = frame + frames;
    };
    // Counted here without the probe and without a time-out: "wait frames 30" begun at frame 100
    // passes at 130.
    if (e.kind == ScriptEvent::Kind::Wait && e.text == "frames") {
      int64_t frames = 0;
      const char* end = e.argument.data() + e.argument.size();
      if (std::from_chars(e.argument.data(), end, frames).ptr != end || frames < 0)
        return fail("'wait frames' takes a count of frames");
      if (frame - m_turnStart < frames) return;
      next(0);
      continue;
    }
    if (e.kind == ScriptEvent::Kind::Wait || e.kind == ScriptEvent::Kind::Check) {
      const Answer answer = probe ? probe->Holds(e.text, e.argument, first) : Answer::Unknown;
      // An unknown event fails at once, as waiting could not help; a plain no fails a check but
      // keeps a wait going.
      if (answer == Answer::Unknown) return fail("unknown event " + Quoted(e));
      if (answer == Answer::Yes) {
        next(0);
        continue;
      }
      if (e.kind == ScriptEvent::Kind::Check) return fail("the check " + Quoted(e) + " failed");
      if (timedOut) return fail(Quoted(e) + " did not come within " + std::to_string(int(e.timeout)) + " s");
      return;
    }
    if (!e.node.empty()) {
      IScriptProbe::Box box;
      const Answer answer = probe ? probe->FindNode(e.node, box) : Answer::Unknown;
      // A page makes its nodes when it first opens: a name gets a few seconds to appear.
      if (answer == Answer::Unknown && frame - m_turnStart > kNodeSeconds * kFramesPerSecond)
        return fail("no node '#" + e.node + "'");
      if (answer != Answer::Yes) {
        if (timedOut)
          return fail("the node '#" + e.node + "' was not shown within " + std::to_string(int(e.timeout)) +
                      " s");
        return;
      }
      // Aims at the middle of the box: x 100 and width 40 give 120. Only the copy e changes, and a
      // node's position is looked up afresh on each try.
      e.x = box.x + box.width / 2, e.y = box.y + box.height / 2;
    }
    std::vector<ScriptAction> actions;
    const int64_t frames = Expand(e, frame, actions);
    for (ScriptAction& a : actions) (a.frame <= frame ? due : m_later).push_back(std::move(a));
    next(frames);
  }
}

}  // namespace platform
