#pragma once
// Collects the engine's touch, key and wheel events into per-frame state: ten touch slots for
// this frame and the last, a trail per slot for swipes, key states and the wheel. A press and its
// release that arrive before the same frame (a trackpad's tap, a quick finger) still read as a
// press in that frame: the release is held back until the frame ends.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/input.h"

namespace Quorvane {

struct SwipeData {
  float slope = 0;
  float straightness = 0;
  float duration = 0;
  float length = 0;
  float directionX = 0;
  float directionY = 0;
};

typedef void (*SwipeCallback)(const SwipeData&, void* userData);

class CTouchManager : public platform::IInputListener {
 public:
  static constexpr int kMaxTouches = 10;

  struct STouch {
    uint8_t down = 0;
    int32_t x = 0, y = 0;  // screen pixels, origin top left, y down
    int32_t id = -1;       // -1: free
    double time = 0;       // system clock at the slot's last event
  };

  int Initialize();
  void Shut();
  void Clear();

  // The frame's clock and screen height, used to stamp and flip the events that follow.
  void Update(double time, int screenHeight);
  void EndFrame();

  STouch* GetTouch(int id);
  STouch* GetLastTouch(int id);
  int GetTouchCount() const;
  int GetLastTouchCount() const;
  bool IsTouchDown(int id) const;

  uint8_t GetKeyboardKeyState(int code) const;
  bool IsKeyPressedThisFrame(int code) const;
  bool IsKeyReleasedThisFrame(int code) const;
  float GetWheel() const { return m_Wheel; }

  void RegisterSwipeCallback(SwipeCallback fn, void* userData);
  void UnRegisterSwipeCallback(SwipeCallback fn);

  const std::vector<STouch>& GetTrail(int slot) const { return m_Trails[slot]; }

  // Engine listener.
  void OnTouches(platform::TouchPhase phase, const std::vector<platform::Touch>& touches) override;
  void OnKey(int code, bool pressed) override;
  void OnMouseScroll(float x, float y) override;

 private:
  struct SKeyState {
    uint8_t previous = 0, current = 0;
    bool releaseAtEnd = false;
  };
  static void Press(SKeyState& key, bool pressed);
  static void EndFrame(SKeyState& key);

  STouch* GetTouchInternal(int id, STouch* slots, int* index);
  void ProbeSwipe(int slot);
  SKeyState* FixedKey(int code);

  STouch m_Touches[kMaxTouches];
  STouch m_LastTouches[kMaxTouches];
  bool m_ReleaseAtEnd[kMaxTouches] = {};
  std::vector<STouch> m_Trails[kMaxTouches];
  std::vector<std::pair<SwipeCallback, void*>> m_SwipeCallbacks;
  SKeyState m_FixedKeys[3];  // back (6), menu (18), home (21)
  std::map<int, SKeyState> m_Keys;
  float m_Wheel = 0;
  double m_Time = 0;
  int m_ScreenHeight = 0;
  bool m_Listening = false;
};

}  // namespace Quorvane
