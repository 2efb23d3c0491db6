/*
 * Checks how a screen size is sorted into classes and ratios, and how a device is matched with a
 * data set, meaning a picture height and a texture format. DetectScreenType leaves its results in
 * static fields of CScreen, which the ratio functions then read, so the fixture resets them around
 * each test. ChooseBestDataSet takes a device description, which Device fills in for most cases
 * here. Answers that would come from the operating system are supplied by FakeHost.
 */
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/os_tools.h"
#include "shell/config/data_set.h"
#include "support/fake_platform.h"

namespace {

// A host that answers what a test sets.
class FakeHost : public COSTools {
 public:
  // The X and Y densities are in thousandths, so 440580 means 440.58 dots per inch; m_Dpi is a
  // plain number. In the cases below -1 means unknown.
  int m_Dpi = -1, m_XDpi = -1, m_YDpi = -1;
  uint64_t m_MemoryKilobytes = 0;
  std::string m_Model;
  bool m_Retina = false;
  int m_RetinaCalls = 0;

  bool IsRetinaEnabled() override { return ++m_RetinaCalls, m_Retina; }
  int GetDPI() override { return m_Dpi; }
  int GetXDPI() override { return m_XDpi; }
  int GetYDPI() override { return m_YDpi; }
  // Only the total is filled in, in kilobytes and if asked for; the other two outputs stay
  // untouched.
  int GetMemoryInfo(uint64_t* total, uint64_t*, uint64_t*) override {
    if (total) *total = m_MemoryKilobytes;
    return 0;
  }
  std::string GetDeviceModelName() override { return m_Model; }
};

constexpr uint64_t kGigabyte = 1024 * 1024;  // in kilobytes

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { CScreen::Reset(); }
  // Clears the static results and drops any host a test installed, so neither reaches the next
  // test.
  void TearDown() override {
    CScreen::Reset();
    COSTools::SetInstance(nullptr);
  }
  testing_support::FakePlatform fake;
};

TEST_F(ScreenTest, AspectClass) {
  // Class 1 is 4:3. Class 2 holds ratios near 2.17, such as 2436 / 1125, but is not open upwards:
  // 2560 / 1080 is 2.37 and falls back to 0.
  struct Case {
    int w, h, aspect;
  } cases[] = {
      {2048, 1536, 1}, {1024, 768, 1},  {2436, 1125, 2}, {2340, 1080, 2},
      {2560, 1080, 0}, {1920, 1080, 0}, {800, 480, 0},   {1280, 720, 0},
  };
  for (const Case& c : cases) {
    CScreen::DetectScreenType(c.w, c.h);
    EXPECT_EQ(CScreen::s_ScreenAR, c.aspect) << c.w << "x" << c.h;
  }
}

TEST_F(ScreenTest, HeightClass) {
  EXPECT_EQ(CScreen::s_ScreenType, 4);  // before any detection
  // The rows depend on their order: 1600 stays 4 after 1080, and stays 6 after 1536.
  struct Case {
    int h, type;
  } cases[] = {
      {720, 3}, {1080, 4}, {1600, 4}, {360, 0}, {361, 1}, {480, 1}, {1536, 6}, {1600, 6}, {1201, 6}, {600, 2},
  };
  // A height above 1536 keeps whatever the previous screen gave.
  for (const Case& c : cases) {
    CScreen::DetectScreenType(1000, c.h);
    EXPECT_EQ(CScreen::s_ScreenType, c.type) << c.h;
  }
}

TEST_F(ScreenTest, SizeComesFromTheWindowUnlessGiven) {
  fake.App().SetWindowSize({1280, 720});
  CScreen::DetectScreenType();
  EXPECT_EQ(CScreen::s_ScreenSize.width, 1280);
  EXPECT_EQ(CScreen::s_ScreenSize.height, 720);
  EXPECT_FLOAT_EQ(CScreen::s_ScreenSizeF.width, 1280.f);
  EXPECT_EQ(CScreen::s_ScreenDiagLen, 1468);  // 1468.6 truncated
  EXPECT_EQ(CScreen::s_ScreenType, 3);

  // A zero side is taken from the window, here the width of 1280. The window itself is unchanged,
  // so the next call gets its height of 720 again.
  CScreen::DetectScreenType(0, 1536);
  EXPECT_EQ(CScreen::s_ScreenSize.width, 1280);
  EXPECT_EQ(CScreen::s_ScreenSize.height, 1536);
  CScreen::DetectScreenType(2048, 0);
  EXPECT_EQ(CScreen::s_ScreenSize.width, 2048);
  EXPECT_EQ(CScreen::s_ScreenSize.height, 720);
}

TEST_F(ScreenTest, ZeroHeightKeepsTheAspectClass) {
  CScreen::DetectScreenType(2048, 1536);
  // The window itself has to be empty, since zeros passed as arguments would only mean its size.
  // No ratio can be formed from height 0, so the class of 2048 x 1536 stays.
  fake.App().SetWindowSize({0, 0});
  CScreen::DetectScreenType();
  EXPECT_EQ(CScreen::s_ScreenAR, 1);
  EXPECT_EQ(CScreen::s_ScreenDiagLen, 0);
}

TEST_F(ScreenTest, RetinaIsAskedOnce) {
  auto host = std::make_unique<FakeHost>();
  // Ownership moves to COSTools below; this pointer is kept to read the call count while the host
  // is installed.
  FakeHost* seen = host.get();
  seen->m_Retina = true;
  COSTools::SetInstance(std::move(host));
  CScreen::DetectScreenType();
  CScreen::DetectScreenType();
  EXPECT_TRUE(CScreen::s_IsRetina);
  EXPECT_EQ(seen->m_RetinaCalls, 1);
}

TEST_F(ScreenTest, Ratios) {
  CScreen::DetectScreenType(1280, 720);
  // The ratio uses a nominal height for the class, not the real one: 720 lines count as 800, while
  // 1080 counts as 1080, giving 1080 / 480 = 2.25 below.
  EXPECT_FLOAT_EQ(CScreen::GetResizeRatio(), 800.f / 480.f);
  EXPECT_FLOAT_EQ(CScreen::GetScaleRatio(), 1.f);  // the data set is not chosen yet
  // The scale ratio divides that nominal height by the authoring height, and is 1 as long as none
  // is set.
  CScreen::s_AuthoringHeight = 480;
  EXPECT_FLOAT_EQ(CScreen::GetScaleRatio(), 800.f / 480.f);
  CScreen::DetectScreenType(1920, 1080);
  CScreen::s_AuthoringHeight = 1080;
  EXPECT_FLOAT_EQ(CScreen::GetResizeRatio(), 2.25f);
  EXPECT_FLOAT_EQ(CScreen::GetScaleRatio(), 1.f);
}

// Describes a device with a full HD screen unless told otherwise. The host is only borrowed, so it
// must outlive the choice; fields not set here keep their defaults.
SDataSetDevice Device(int osId, COSTools* host = nullptr, int w = 1920, int h = 1080) {
  SDataSetDevice device;
  device.osId = osId;
  device.host = host;
  device.screenWidth = w, device.screenHeight = h;
  return device;
}

TEST_F(ScreenTest, DataSetByOs) {
  // Ids 3 and 4 are Android and iOS. With no host to ask, both get the small pictures but keep
  // their own texture format.
  struct Case {
    int osId, height;
    const char* format;
  } cases[] = {
      {0, 1080, "notc"}, {1, 1080, "notc"}, {10, 1080, "notc"}, {2, 480, "notc"},
      {11, 480, "notc"}, {-1, 480, "notc"}, {3, 480, "etc"},    {4, 480, "pvrtc"},
  };
  for (const Case& c : cases) {
    const SDataSetChoice choice = ChooseBestDataSet(Device(c.osId));
    EXPECT_EQ(choice.height, c.height) << c.osId;
    EXPECT_STREQ(choice.format, c.format) << c.osId;
  }
  // This desktop is Linux (the fake window is 1280 x 720); small windows take the small pictures.
  CScreen::DetectScreenType();
  const SDataSetChoice here = ChooseBestDataSet();
  EXPECT_EQ(here.height, 1080);
  EXPECT_STREQ(here.format, "notc");
  EXPECT_EQ(ChooseBestDataSet(Device(1, nullptr, 800, 480)).height, 480);
  // With the width the same as in the next line, the height decides: 600 lines are too few for the
  // large pictures, 768 are enough.
  EXPECT_EQ(ChooseBestDataSet(Device(1, nullptr, 1024, 600)).height, 480);
  EXPECT_EQ(ChooseBestDataSet(Device(1, nullptr, 1024, 768)).height, 1080);
}

TEST_F(ScreenTest, DataSetOnAndroid) {
  // 1920 x 1080 pixels at 440.58 dpi is 5 inches across; at 550.73 dpi, 4 inches.
  struct Case {
    // Inches come from the diagonal: about 2203 pixels / 440.58 is 5. At 5 inches one gigabyte is
    // enough for 800, while at 4 inches it takes two. A density of 0 or -1 gives no size, so the
    // small set is chosen.
    int dpi, density;
    uint64_t memory;
    int height;
  } cases[] = {
      {320, 440580, 1 * kGigabyte, 800}, {320, 550730, 1 * kGigabyte, 480},
      {320, 550730, 2 * kGigabyte, 800}, {480, 550730, 0, 480},  // memory unknown
      {240, 440580, 4 * kGigabyte, 480}, {-1, 440580, 4 * kGigabyte, 480},
      {320, -1, 4 * kGigabyte, 480},  // density unknown
      {320, 0, 4 * kGigabyte, 480},
  };
  for (const Case& c : cases) {
    FakeHost host;
    host.m_Dpi = c.dpi, host.m_XDpi = c.density, host.m_YDpi = c.density, host.m_MemoryKilobytes = c.memory;
    const SDataSetChoice choice = ChooseBestDataSet(Device(3, &host));
    EXPECT_EQ(choice.height, c.height) << c.dpi << " " << c.density << " " << c.memory;
    EXPECT_STREQ(choice.format, "etc");
  }
}

TEST_F(ScreenTest, DataSetOnIos) {
  // Each 480 row fails on one point: 749 lines where 750 pass, half a gigabyte of memory, an empty
  // model name, or an older model despite a tall retina screen.
  struct Case {
    const char* model;
    bool retina;
    int screenHeight;
    uint64_t memory;
    int height;
  } cases[] = {
      {"iPhone9,1", true, 750, 2 * kGigabyte, 800},
      {"iPhone10,3", true, 1125, 3 * kGigabyte, 800},  // "iphone1" is matched with its case
      {"iPad8,1", false, 1668, 4 * kGigabyte, 800},
      {"iPhone9,1", false, 750, 2 * kGigabyte, 800},
      {"iPhone9,1", false, 749, 2 * kGigabyte, 480},
      {"iPhone9,1", true, 750, kGigabyte / 2, 480},
      {"", true, 750, 2 * kGigabyte, 480},
      {"iPhone3,1", true, 960, 2 * kGigabyte, 480},
      {"iPad2,5", true, 1536, 2 * kGigabyte, 480},
      {"iPod4,1", true, 960, 2 * kGigabyte, 480},
  };
  for (const Case& c : cases) {
    FakeHost host;
    host.m_Model = c.model, host.m_MemoryKilobytes = c.memory;
    // The width is the same for all rows, so only the height varies.
    SDataSetDevice device = Device(4, &host, 1000, c.screenHeight);
    device.retina = c.retina;
    const SDataSetChoice choice = ChooseBestDataSet(device);
    EXPECT_EQ(choice.height, c.height) << c.model << " " << c.screenHeight;
    EXPECT_STREQ(choice.format, "pvrtc");
  }
}

}  // namespace
