#pragma once
// What the interface knows of the screen: its size, aspect class, diagonal and height class, and
// the authoring height of the data set in use. Re-read at start-up and every frame.
#include <cstdint>

struct SScreenSize {
  int32_t width = 0, height = 0;
};

struct SScreenSizeF {
  float width = 0, height = 0;
};

class CScreen {
 public:
  static constexpr int kHeightTypeCount = 7;
  static constexpr int HeightTypeMap[kHeightTypeCount] = {360, 480, 600, 800, 1080, 1200, 1536};
  static constexpr int kDefaultScreenType = 4;

  static bool s_IsRetina;
  static SScreenSize s_ScreenSize;
  static SScreenSizeF s_ScreenSizeF;
  // 1 for 4:3, 2 for the tall 19.5:9 screens, 0 otherwise.
  static int32_t s_ScreenAR;
  static int32_t s_ScreenDiagLen;
  // Index into HeightTypeMap.
  static int32_t s_ScreenType;
  // Set by whoever starts the resource manager with the chosen data set; 0 until then.
  static int32_t s_AuthoringHeight;

  // Non-zero arguments replace the window's width or height. A zero height keeps the aspect
  // class; a height above the largest class keeps the height class.
  static void DetectScreenType(int32_t width = 0, int32_t height = 0);
  // HeightTypeMap[s_ScreenType] / 480.
  static float GetResizeRatio();
  // HeightTypeMap[s_ScreenType] / s_AuthoringHeight; 1 while the authoring height is unknown.
  static float GetScaleRatio();
  // Back to the state before the first DetectScreenType (tests and restarts).
  static void Reset();

 private:
  static bool s_RetinaAsked;
};
