#pragma once
// The clock of the interface's time-line animations: a duration, a direction, a repeat count, a
// play state, event call-backs and the channels that turn the clock into values. Owners call
// Update once per frame and read the play state; the clock advances by the game step.
#include <cstdint>
#include <vector>

#include "graphics/anim_channel.h"

namespace Quorvane {

class CAnimation {
 public:
  enum EventType : int32_t {
    EVENT_STARTED = 0,
    EVENT_UPDATED = 1,
    EVENT_STOPPED = 2,
    EVENT_PAUSED = 3,
    EVENT_LOOPED = 4,
  };
  enum EPlayState : int32_t {
    PLAY_IDLE = 0,
    PLAY_PLAYING = 1,
    PLAY_PAUSED = 2,
    PLAY_STOPPED = 3,
  };
  // Answers true to be unregistered (a call-back that runs once). It may delete the animation it
  // runs from: the animation then returns from the operation that dispatched the event at once.
  using CallbackFunction = bool (*)(void* userData, CAnimation* animation);
  struct CallbackData {
    void* m_UserData = nullptr;
    EventType m_Event = EVENT_STARTED;
    CallbackFunction m_Function = nullptr;
    bool operator==(const CallbackData&) const = default;
  };

  CAnimation() = default;
  CAnimation(const CAnimation&) = delete;
  CAnimation& operator=(const CAnimation&) = delete;
  // Frees the channel list and the call-backs, not the channels.
  virtual ~CAnimation();

  // One frame: end test, channels at the current time, clock advance, event 1.
  virtual void Update();
  virtual void Repeat(int32_t count) { m_RepeatCount = count; }
  virtual void Reverse(bool reverse) { m_Reverse = reverse; }
  // A fresh pass from the beginning (the duration when reversed); event 0.
  virtual void Start();
  virtual void Stop();
  virtual void Pause();
  // Only a paused animation resumes; no event.
  virtual void Resume();
  // Back to idle at time 0 (also when reversed); no event.
  virtual void Rewind();

  // A negative duration never ends.
  void SetDuration(float seconds) { m_Duration = seconds; }
  // The channel stays owned by the caller and must outlive the animation's updates.
  void AddChannel(IAnimationChannel* channel) { m_Channels.push_back(channel); }
  void RegisterCallback(CallbackFunction function, void* userData, EventType event);
  // Removes the first record equal in all three, if any.
  void UnregisterCallback(CallbackFunction function, void* userData, EventType event);

  int32_t GetPlayState() const { return m_PlayState; }
  int32_t GetRepeatCount() const { return m_RepeatCount; }
  int32_t GetPassesDone() const { return m_PassesDone; }
  float GetDuration() const { return m_Duration; }
  float GetTime() const { return m_Time; }
  bool IsReversed() const { return m_Reverse; }
  const std::vector<IAnimationChannel*>& GetChannels() const { return m_Channels; }
  const std::vector<CallbackData>& GetCallbacks() const { return m_Callbacks; }

 protected:
  // The whole frame of Update; false when a call-back deleted the animation during it, so that an
  // overriding Update touches nothing more.
  bool Advance();
  // Calls the call-backs of the event in order; false when one of them deleted the animation.
  bool Dispatch(EventType event);

 private:
  // Lives on the stack of an operation that dispatches events; the destructor marks every guard
  // of the chain, so each caller up the stack learns that the object is gone.
  struct SLifeGuard {
    explicit SLifeGuard(CAnimation* animation);
    ~SLifeGuard();
    SLifeGuard(const SLifeGuard&) = delete;
    SLifeGuard& operator=(const SLifeGuard&) = delete;

    CAnimation* m_Animation;
    SLifeGuard* m_Outer;
    bool m_Destroyed = false;
  };

  std::vector<IAnimationChannel*> m_Channels;
  std::vector<CallbackData> m_Callbacks;
  int32_t m_PlayState = PLAY_IDLE;
  int32_t m_RepeatCount = 0;
  int32_t m_PassesDone = 0;
  float m_Duration = 0;
  float m_Time = 0;
  bool m_Reverse = false;
  SLifeGuard* m_Guards = nullptr;
};

}  // namespace Quorvane
