/*
 * Advances a looping list of timed steps by the system clock and maps the current step to a sheet
 * frame. Both Initialize overloads rewind through Restart; Update then leaves at most one step and
 * fires the entries due through RunCallbacks, while CatchUp passes over many steps silently. Step
 * is the bounds check shared by Update, RunCallbacks and GetCurrentFrameData.
 */
#include "graphics/sprite_animation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/system.h"
#include "graphics/sprite_sheet.h"

namespace Quorvane {

// Leaves m_Frames and m_Callbacks alone: the range form of Initialize relies on that to append. A
// name over 127 characters is cut.
void CSpriteAnimation::Restart(const CSpriteSheet* sheet, const char* name) {
  m_Sheet = sheet;
  std::snprintf(m_Name, sizeof m_Name, "%s", name);
  m_ElapsedTime = 0;
  m_FrameTime = 0;
  m_CurrentFrame = 0;
}

void CSpriteAnimation::Initialize(const CSpriteSheet* sheet, uint32_t first, uint32_t last, float duration) {
  Restart(sheet, "anonymous");
  if (last < first) return;
  m_Frames.reserve(m_Frames.size() + (last - first) + 1);
  // The end test follows the push, so a last of UINT32_MAX still ends the loop; testing index <=
  // last would wrap round for ever.
  for (uint32_t index = first;; ++index) {
    m_Frames.push_back({index, duration});
    if (index == last) break;
  }
}

void CSpriteAnimation::Initialize(const CSpriteSheet* sheet, const SpriteAnimData& data) {
  Restart(sheet, data.m_Name);
  m_Frames = data.m_Frames;
}

const CSpriteAnimation::FrameData* CSpriteAnimation::Step(int64_t position) const {
  return position >= 0 && position < static_cast<int64_t>(m_Frames.size()) ? &m_Frames[position] : nullptr;
}

void CSpriteAnimation::Update() {
  // An animation without steps has nothing to play.
  if (m_Frames.empty()) return;
  const float dt = g_System.GetGameStep();
  if (m_ElapsedTime == 0) RunCallbacks();
  // Looked up after the call-backs above, which may have replaced the list. With 0.1 s steps and a
  // dt of 0.04, the time reaches 0.12 and the next update carries 0.02 into the new step.
  if (const FrameData* step = Step(m_CurrentFrame); step && m_FrameTime > step->m_Duration) {
    m_FrameTime -= step->m_Duration;
    // Must precede the increment: RunCallbacks takes m_CurrentFrame as the step that is ending.
    RunCallbacks();
    ++m_CurrentFrame;
  }
  if (m_CurrentFrame < m_Frames.size()) {
    m_ElapsedTime += dt;
    m_FrameTime += dt;
  } else {
    // The last step has ended: the next cycle begins, the remainder of the frame time kept.
    m_CurrentFrame = 0;
    m_ElapsedTime = 0;
  }
}

void CSpriteAnimation::CatchUp(float seconds) {
  if (m_Frames.empty() || !(seconds > 0)) return;
  float cycle = 0;
  // Negative durations count as 0. From the start of steps of 0.1 and 0.2 s, 0.75 s is cut to 0.15
  // and stops in step 1 with 0.05 spent.
  for (const FrameData& frame : m_Frames) cycle += std::max(frame.m_Duration, 0.f);
  // A cycle of 0 would make fmod return NaN and spoil both clocks.
  if (!(cycle > 0)) return;
  // Whole cycles end where they began.
  seconds = std::fmod(seconds, cycle);
  m_FrameTime += seconds;
  m_ElapsedTime += seconds;
  while (m_CurrentFrame < m_Frames.size() && m_FrameTime > m_Frames[m_CurrentFrame].m_Duration) {
    m_FrameTime -= std::max(m_Frames[m_CurrentFrame].m_Duration, 0.f);
    if (++m_CurrentFrame >= m_Frames.size()) {
      m_CurrentFrame = 0;
      m_ElapsedTime = m_FrameTime;
    }
  }
}

const SSpriteData* CSpriteAnimation::GetCurrentFrameData() const {
  const FrameData* step = Step(m_CurrentFrame);
  return step && m_Sheet ? m_Sheet->GetFrame(step->m_FrameIndex) : nullptr;
}

void CSpriteAnimation::RegisterFrameStartCallback(FrameCallback function, void* userData,
                                                  int32_t frameNumber) {
  m_Callbacks.push_back({function, userData, frameNumber, 1});
}

void CSpriteAnimation::RegisterFrameEndCallback(FrameCallback function, void* userData, int32_t frameNumber) {
  m_Callbacks.push_back({function, userData, frameNumber, 0});
}

// The user data is not compared, so entries that differ only in it go together.
void CSpriteAnimation::UnregisterFrameCallback(FrameCallback function, int32_t frameNumber) {
  std::erase_if(m_Callbacks, [&](const FrameCallbackData& entry) {
    return entry.m_Function == function && entry.m_FrameNumber == frameNumber;
  });
}

void CSpriteAnimation::RunCallbacks() {
  if (m_Frames.empty()) return;
  const int64_t current = m_CurrentFrame;
  const int64_t next = current + 1 >= static_cast<int64_t>(m_Frames.size()) ? 0 : current + 1;
  // Entries and steps are copied before each call: a call-back may unregister entries or give
  // the animation new steps.
  auto call = [this](const FrameCallbackData& entry, int64_t position) {
    if (const FrameData* step = Step(position)) {
      const FrameData frame = *step;
      entry.m_Function(entry.m_UserData, frame);
    }
  };
  for (size_t i = 0; i < m_Callbacks.size(); ++i) {
    FrameCallbackData entry = m_Callbacks[i];
    if (!entry.m_Start && entry.m_Function && entry.m_FrameNumber == current) call(entry, current);
    // The end call may have erased entries, so the size is checked and the slot read again.
    if (i >= m_Callbacks.size()) break;
    entry = m_Callbacks[i];
    if (!entry.m_Start || !entry.m_Function) continue;
    // On the first run no step leads into step 0, so an untouched frame time marks its start; when
    // the last step ends, next is 0 instead.
    if (entry.m_FrameNumber == 0 && m_FrameTime == 0)
      call(entry, 0);
    else if (entry.m_FrameNumber == next)
      call(entry, next);
  }
}

}  // namespace Quorvane
