#pragma once
// Which data set the device reads: the texture format and the authoring height, from the OS, the
// screen density and physical size, and the memory of the device.
#include <cstdint>

class COSTools;

struct SDataSetChoice {
  int32_t height = 480;
  const char* format = "notc";  // "notc", "etc" or "pvrtc"
};

// Everything the choice depends on, so that any device can be played.
struct SDataSetDevice {
  int osId = -1;  // Quorvane::GetOSId
  int32_t screenWidth = 0, screenHeight = 0;
  bool retina = false;
  COSTools* host = nullptr;  // null: no host services (density and memory unknown)
};

SDataSetChoice ChooseBestDataSet(const SDataSetDevice& device);
// This device: GetOSId, CScreen's size and retina flag (DetectScreenType first) and the host bridge.
SDataSetChoice ChooseBestDataSet();
