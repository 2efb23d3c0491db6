/*
 * Runs an animation's clock and reports its events to callbacks. Update goes through Advance,
 * which tests for the end of a pass, feeds the time to the channels, moves the clock by the game
 * step and dispatches the update event. A callback may delete the animation, so Dispatch and
 * Advance each put a guard on the stack; the destructor marks the chain of guards, and both then
 * return false without touching a member again.
 */
#include "graphics/animation.h"

#include <algorithm>

#include "base/system.h"

namespace Quorvane {

CAnimation::SLifeGuard::SLifeGuard(CAnimation* animation)
    : m_Animation(animation), m_Outer(animation->m_Guards) {
  animation->m_Guards = this;
}

CAnimation::SLifeGuard::~SLifeGuard() {
  // Once the animation is destroyed m_Animation dangles, so the guard unlinks itself only while it
  // lives.
  if (!m_Destroyed) m_Animation->m_Guards = m_Outer;
}

CAnimation::~CAnimation() {
  for (SLifeGuard* guard = m_Guards; guard; guard = guard->m_Outer) guard->m_Destroyed = true;
}

void CAnimation::RegisterCallback(CallbackFunction function, void* userData, EventType event) {
  m_Callbacks.push_back({userData, event, function});
}

void CAnimation::UnregisterCallback(CallbackFunction function, void* userData, EventType event) {
  const CallbackData wanted{userData, event, function};
  for (auto it = m_Callbacks.begin(); it != m_Callbacks.end(); ++it) {
    if (*it == wanted) {
      m_Callbacks.erase(it);
      return;
    }
  }
}

bool CAnimation::Dispatch(EventType event) {
  SLifeGuard guard(this);
  for (size_t i = 0; i < m_Callbacks.size();) {
    // A copy, because a callback may add or remove records and so move the vector's storage.
    const CallbackData record = m_Callbacks[i];
    if (record.m_Event != event || !record.m_Function) {
      ++i;
      continue;
    }
    const bool once = record.m_Function(record.m_UserData, this);
    if (guard.m_Destroyed) return false;
    // A call-back may have removed records before its own: find it again, nearest to where it
    // was, so that every other record is still visited once.
    size_t at = std::min(i, m_Callbacks.size());
    while (at > 0 && (at == m_Callbacks.size() || !(m_Callbacks[at] == record))) --at;
    if (at >= m_Callbacks.size() || !(m_Callbacks[at] == record)) continue;  // it removed itself
    if (!once) {
      i = at + 1;
      continue;
    }
    m_Callbacks.erase(m_Callbacks.begin() + static_cast<std::ptrdiff_t>(at));
    i = at;
  }
  return true;
}

void CAnimation::Start() {
  m_PassesDone = 0;
  m_Time = m_Reverse ? m_Duration : 0;
  m_PlayState = PLAY_PLAYING;
  // Dispatched last: the callback sees the new state, and no member is touched after it may have
  // deleted the animation.
  Dispatch(EVENT_STARTED);
}

void CAnimation::Stop() {
  m_PlayState = PLAY_STOPPED;
  Dispatch(EVENT_STOPPED);
}

void CAnimation::Pause() {
  m_PlayState = PLAY_PAUSED;
  Dispatch(EVENT_PAUSED);
}

void CAnimation::Resume() {
  if (m_PlayState == PLAY_PAUSED) m_PlayState = PLAY_PLAYING;
}

void CAnimation::Rewind() {
  m_PassesDone = 0;
  m_Time = 0;
  m_PlayState = PLAY_IDLE;
}

void CAnimation::Update() {
  Advance();
}

bool CAnimation::Advance() {
  SLifeGuard guard(this);
  if (m_PlayState == PLAY_PLAYING && m_Duration >= 0) {
    const bool ended = m_Reverse ? m_Time <= 0 : m_Time >= m_Duration;
    if (ended) {
      ++m_PassesDone;
      // With a repeat count of 2 the first two ends loop and the third stops, three passes in all;
      // a negative count loops for ever. A clock of 1.0 seconds that stands at 1.03 goes on from
      // 0.03.
      if (m_RepeatCount < 0 || m_PassesDone <= m_RepeatCount) {
        // The overshoot is kept, so a looping clock does not drift.
        m_Time += m_Reverse ? m_Duration : -m_Duration;
        if (!Dispatch(EVENT_LOOPED)) return false;
      } else {
        Stop();
        // Stop returns nothing, so the guard tells whether its callback deleted the animation.
        if (guard.m_Destroyed) return false;
      }
    }
  }
  // The channels run in every play state: a stopped animation keeps showing its end values.
  for (IAnimationChannel* channel : m_Channels) channel->Update(m_Time, m_Duration, this);
  // Moved after the channels have run, so the first Update after Start shows the time that Start
  // set.
  const float step = g_System.GetGameStep();
  m_Time += m_Reverse ? -step : step;
  return Dispatch(EVENT_UPDATED);
}

}  // namespace Quorvane
