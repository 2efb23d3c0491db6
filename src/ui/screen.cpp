/*
 * Works out the screen's size, aspect class, diagonal and height class and keeps them in static
 * fields shared by the interface. DetectScreenType refreshes them; the two ratio functions then
 * only look up the height class, so they give the default class's result until it has run.
 */
#include "ui/screen.h"

#include <cmath>

#include "platform/os_tools.h"
#include "platform/platform.h"

bool CScreen::s_IsRetina = false;
bool CScreen::s_RetinaAsked = false;
SScreenSize CScreen::s_ScreenSize;
SScreenSizeF CScreen::s_ScreenSizeF;
int32_t CScreen::s_ScreenAR = 0;
int32_t CScreen::s_ScreenDiagLen = 0;
int32_t CScreen::s_ScreenType = CScreen::kDefaultScreenType;
int32_t CScreen::s_AuthoringHeight = 0;

void CScreen::DetectScreenType(int32_t width, int32_t height) {
  // The system is asked once, and again only after Reset, however often the detection runs.
  if (!s_RetinaAsked) {
    s_RetinaAsked = true;
    s_IsRetina = COSTools::GetInstance()->IsRetinaEnabled();
  }
  SScreenSize size;
  if (platform::IApplication* app = platform::P().app) {
    const platform::Size window = app->WindowSize();
    size = {static_cast<int32_t>(window.w), static_cast<int32_t>(window.h)};
  }
  // Each override works alone: (0, 480) keeps the window's width and replaces its height.
  if (width) size.width = width;
  if (height) size.height = height;
  s_ScreenSize = size;
  s_ScreenSizeF = {static_cast<float>(size.width), static_cast<float>(size.height)};

  const float w = s_ScreenSizeF.width, h = s_ScreenSizeF.height;
  if (h > 0) {
    const float r = w / h;
    // The 4:3 band is very narrow: 1024 x 768 gives class 1, but 1366 x 1024 (1.334) gives 0. The
    // tall band allows about 0.01 either way, so 2340 x 1080 (2.1667) gives class 2.
    if (r > 1.3333324f && r < 1.3333343f)
      s_ScreenAR = 1;
    else if (r >= 2.1566668f && r <= 2.1766667f)
      s_ScreenAR = 2;
    else
      s_ScreenAR = 0;
  }
  s_ScreenDiagLen = static_cast<int32_t>(std::sqrt(w * w + h * h));
  // Picks the first class at least as high as the screen: a height of 720 gives 800, index 3.
  for (int i = 0; i < kHeightTypeCount; ++i) {
    if (size.height <= HeightTypeMap[i]) {
      s_ScreenType = i;
      break;
    }
  }
}

float CScreen::GetResizeRatio() {
  return static_cast<float>(HeightTypeMap[s_ScreenType]) / 480.f;
}

float CScreen::GetScaleRatio() {
  if (s_AuthoringHeight <= 0) return 1.f;
  return static_cast<float>(HeightTypeMap[s_ScreenType]) / static_cast<float>(s_AuthoringHeight);
}

void CScreen::Reset() {
  s_IsRetina = false;
  s_RetinaAsked = false;
  s_ScreenSize = {};
  s_ScreenSizeF = {};
  s_ScreenAR = 0;
  s_ScreenDiagLen = 0;
  s_ScreenType = kDefaultScreenType;
  s_AuthoringHeight = 0;
}
