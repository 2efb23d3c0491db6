#include "shell/config/data_set.h"

#include <cmath>
#include <string>

#include "base/system.h"
#include "platform/application.h"
#include "platform/os_tools.h"
#include "ui/screen.h"

namespace {

constexpr int kWindows = static_cast<int>(platform::PlatformCode::Windows);
constexpr int kLinux = static_cast<int>(platform::PlatformCode::Linux);
constexpr int kAndroid = static_cast<int>(platform::PlatformCode::Android);
constexpr int kIos = static_cast<int>(platform::PlatformCode::IPhone);
constexpr int kWindowsStore = static_cast<int>(platform::PlatformCode::WindowsStore);
// Window heights up to this read the 480 data set on the desktop.
constexpr int32_t kLinuxSmallWindow = 600;

double MemoryGigabytes(COSTools& host) {
  uint64_t totalKilobytes = 0;
  host.GetMemoryInfo(&totalKilobytes, nullptr, nullptr);
  return static_cast<double>(totalKilobytes) / 1024.0 / 1024.0;
}

int32_t AndroidHeight(const SDataSetDevice& device) {
  if (!device.host || device.host->GetDPI() < 320) return 480;
  // Densities in thousandths of a dot per inch; the host answers 0 or less when it does not know.
  const int xDensity = device.host->GetXDPI(), yDensity = device.host->GetYDPI();
  if (xDensity <= 0 || yDensity <= 0) return 480;
  const double inchesHigh = device.screenHeight / (yDensity * 0.001);
  const double inchesWide = device.screenWidth / (xDensity * 0.001);
  const double diagonal = std::sqrt(inchesHigh * inchesHigh + inchesWide * inchesWide);
  return diagonal < 4.5 && MemoryGigabytes(*device.host) < 1.1 ? 480 : 800;
}

int32_t IosHeight(const SDataSetDevice& device) {
  if (!device.host) return 480;
  const std::string model = device.host->GetDeviceModelName();
  if (model.empty()) return 480;
  // The first generations, which cannot hold the larger pictures.
  static constexpr const char* kOldModels[] = {"iphone1", "iPhone2", "iPad1",   "iPod1", "iPod2",
                                               "iPod3",   "iPod4",   "iPhone3", "iPad2"};
  for (const char* old : kOldModels)
    if (model.find(old) != std::string::npos) return 480;
  if (!device.retina && device.screenHeight <= 749) return 480;
  return MemoryGigabytes(*device.host) >= 0.9 ? 800 : 480;
}

}  // namespace

SDataSetChoice ChooseBestDataSet(const SDataSetDevice& device) {
  switch (device.osId) {
    case kWindows:
    case kWindowsStore:
      return {1080, "notc"};
    case kLinux:
      // A desktop window is chosen by its player: small windows read the small pictures.
      return {device.screenHeight > 0 && device.screenHeight <= kLinuxSmallWindow ? 480 : 1080, "notc"};
    case kAndroid:
      return {AndroidHeight(device), "etc"};
    case kIos:
      return {IosHeight(device), "pvrtc"};
    default:
      return {};
  }
}

SDataSetChoice ChooseBestDataSet() {
  SDataSetDevice device;
  device.osId = Quorvane::GetOSId();
  device.screenWidth = CScreen::s_ScreenSize.width;
  device.screenHeight = CScreen::s_ScreenSize.height;
  device.retina = CScreen::s_IsRetina;
  device.host = COSTools::GetInstance();
  return ChooseBestDataSet(device);
}
