#pragma once
// Plays a list of sheet frames, each for its own duration, looping for ever, with call-backs when
// given steps start or end. Owners call Update once per game frame and show GetCurrentFrameData.
#include <cstdint>
#include <vector>

#include "graphics/sprite_data.h"

namespace Quorvane {

class CSpriteSheet;

class CSpriteAnimation {
 public:
  static constexpr unsigned kNameSize = 128;

  struct FrameData {
    uint32_t m_FrameIndex = 0;  // in the sheet
    float m_Duration = 0;       // seconds
  };

  struct SpriteAnimData {
    char m_Name[kNameSize] = {};
    std::vector<FrameData> m_Frames;
  };

  using FrameCallback = void (*)(void* userData, const FrameData& frame);

  struct FrameCallbackData {
    FrameCallback m_Function = nullptr;
    void* m_UserData = nullptr;
    int32_t m_FrameNumber = 0;  // a position in the frame list, not a sheet index
    uint8_t m_Start = 0;        // 1: when the step starts; 0: when it ends
  };

  // "anonymous": appends one step per sheet index from first to last, each of duration seconds.
  // A range that ends before it starts appends nothing.
  void Initialize(const CSpriteSheet* sheet, uint32_t first, uint32_t last, float duration);
  // Plays that sequence from its start.
  void Initialize(const CSpriteSheet* sheet, const SpriteAnimData& data);

  // One game frame of the system clock: at most one step is left per update.
  void Update();
  // The steps that many seconds of updates would have played, at once and without call-backs:
  // for an animation nobody saw for a while.
  void CatchUp(float seconds);
  // The sheet frame of the current step; null outside the sheet or without steps.
  const SSpriteData* GetCurrentFrameData() const;

  void RegisterFrameStartCallback(FrameCallback function, void* userData, int32_t frameNumber);
  void RegisterFrameEndCallback(FrameCallback function, void* userData, int32_t frameNumber);
  // Removes every entry, start or end, of that function and frame number.
  void UnregisterFrameCallback(FrameCallback function, int32_t frameNumber);
  // The call-backs due at a step change; call-backs may unregister entries, their own included.
  void RunCallbacks();

  const char* GetName() const { return m_Name; }
  const std::vector<FrameData>& GetFrames() const { return m_Frames; }
  uint32_t GetCurrentFrame() const { return m_CurrentFrame; }
  float GetElapsedTime() const { return m_ElapsedTime; }
  float GetFrameTime() const { return m_FrameTime; }

 private:
  void Restart(const CSpriteSheet* sheet, const char* name);
  const FrameData* Step(int64_t position) const;

  float m_ElapsedTime = 0;  // since the current cycle began
  float m_FrameTime = 0;    // spent in the current step
  uint32_t m_CurrentFrame = 0;
  char m_Name[kNameSize] = {};
  std::vector<FrameData> m_Frames;
  const CSpriteSheet* m_Sheet = nullptr;       // not owned
  std::vector<FrameCallbackData> m_Callbacks;  // in registration order
};

}  // namespace Quorvane
