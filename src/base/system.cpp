/*
 * Measures frame time and starts and stops the touch manager, the file layer and the installed
 * services together. After Initialize, each Update turns the clock's advance since m_LastClock
 * into a frame step, adds it to real time and, unless paused, to game time, then updates touches
 * and services. Flush closes the frame after drawing. The free functions at the end turn the
 * platform code into OS names and an id.
 */
#include "base/system.h"

#include <cstdlib>
#include <string>

#include "base/file_utils.h"
#include "platform/platform.h"

namespace Quorvane {

CSystem g_System;

namespace {

// Without a clock each reading is 0, so the steps are 0 and time stands still.
int64_t Now() {
  platform::IClock* clock = platform::P().clock;
  return clock ? clock->MonotonicNanos() : 0;
}

}  // namespace

void CSystem::ReadTextureCompression() {
  // Built anew at each start; without an application no format is reported.
  m_TextureCompression = 0;
  platform::IApplication* app = platform::P().app;
  if (!app) return;
  const std::string extensions = app->Gpu(platform::GpuString::Extensions);
  auto has = [&extensions](const char* name) { return extensions.find(name) != std::string::npos; };
  if (has("GL_IMG_texture_compression_pvrtc")) m_TextureCompression |= TEXTURE_COMPRESSION_PVRTC;
  // Either extension name sets the same bit.
  if (has("GL_ATI_texture_compression_atitc") || has("GL_AMD_compressed_ATC_texture"))
    m_TextureCompression |= TEXTURE_COMPRESSION_ATITC;
  if (has("GL_OES_compressed_ETC1_RGB8_texture")) m_TextureCompression |= TEXTURE_COMPRESSION_ETC1;
  if (has("GL_EXT_texture_compression_s3tc")) m_TextureCompression |= TEXTURE_COMPRESSION_S3TC;
}

CSystem::CSystem() = default;
CSystem::~CSystem() = default;

int CSystem::Initialize() {
  // A repeated call reports success and leaves the running clocks untouched.
  if (m_Initialised) return 0;
  ReadTextureCompression();
  m_SpriteTextures = m_Services ? m_Services->Start() : nullptr;
  CFileUtils::Init();
  srand48(static_cast<long>(Now() / 1000));
  if (m_TouchManager.Initialize() == -1) {
    // Shut does nothing while m_Initialised is false, so the services started above have to be
    // stopped here.
    if (m_Services) m_Services->Shut();
    m_SpriteTextures = nullptr;
    return -1;
  }
  m_RealTime = m_GameTime = 0;
  m_FrameStep = m_GameStep = 0;
  // Read after the services and touches have started, so their start-up time is not counted in the
  // first frame step.
  m_LastClock = Now();
  ComputeScreenSize();
  if (m_Services) m_Services->RegisterResources();
  m_Initialised = true;
  return 0;
}

void CSystem::ComputeScreenSize() {
  platform::IApplication* app = platform::P().app;
  // Without an application the last known size stays.
  if (!app) return;
  platform::Size size = app->WindowSize();
  m_ScreenWidth = static_cast<int32_t>(size.w);
  m_ScreenHeight = static_cast<int32_t>(size.h);
  m_ScreenWidthF = static_cast<float>(m_ScreenWidth);
  m_ScreenHeightF = static_cast<float>(m_ScreenHeight);
}

int CSystem::Update() {
  if (!m_Initialised) return 0;
  ComputeScreenSize();
  const int64_t now = Now();
  // Whole microseconds: an advance of 16,666,700 ns gives 16,666 and a step of 0.016666 s.
  const int64_t micros = (now - m_LastClock) / 1000;
  // A clock that went backwards gives no step rather than a negative one.
  m_FrameStep = micros > 0 ? static_cast<float>(static_cast<double>(micros) / 1e6) : 0.f;
  m_LastClock = now;
  m_RealTime += m_FrameStep;
  // Real time runs on during a pause; only the game clock stops, with a step of 0.
  if (m_Paused) {
    m_GameStep = 0;
  } else {
    m_GameTime += m_FrameStep;
    m_GameStep = m_FrameStep;
  }
  // Touches are stamped with real time, so their durations do not depend on the pause.
  m_TouchManager.Update(m_RealTime, m_ScreenHeight);
  if (m_Services) m_Services->Update();
  return m_Quit ? 0 : 1;
}

void CSystem::Flush() {
  if (m_Services) m_Services->EndFrame(m_Renderer);
  m_TouchManager.EndFrame();
}

void CSystem::SetPaused(bool paused) {
  // The clock is re-based only when the state changes, so repeating the same call loses no frame
  // time. Both tests need the old m_Paused, which is why it is written last.
  if (paused && !m_Paused) HandlePause();
  if (!paused && m_Paused) HandleResume();
  m_Paused = paused ? 1 : 0;
}

void CSystem::ClearDeltaTime() {
  m_LastClock = Now();
}

void CSystem::Shut() {
  if (!m_Initialised) return;
  m_TouchManager.Shut();
  if (m_Services) m_Services->Shut();
  m_SpriteTextures = nullptr;
  CFileUtils::Shut();
  // A system started again (a new game scene in the same process) begins running and unpaused.
  m_Quit = 0;
  m_Paused = 0;
  m_Initialised = false;
}

namespace {

struct SOsRow {
  platform::PlatformCode code;
  const char* name;
  const char* legacy;
};

constexpr SOsRow kOsRows[] = {
    {platform::PlatformCode::Windows, "Windows", "WINDOWS"},
    {platform::PlatformCode::Linux, "Linux", "LINUX"},
    {platform::PlatformCode::Mac, "Mac", "OSX"},
    {platform::PlatformCode::Android, "Android", "ANDROID"},
    {platform::PlatformCode::IPhone, "iOS", "IPHONE"},
    {platform::PlatformCode::IPad, "iOS", "IPHONE"},
    {platform::PlatformCode::WindowsStore, "Windows Store", "WS81"},
    {platform::PlatformCode::WindowsPhone8, "WP8", "WP8"},
};

int PlatformCode() {
  platform::IApplication* app = platform::P().app;
  return app ? static_cast<int>(app->TargetPlatform()) : -1;
}

// Null for a platform without a row and for the -1 of a missing application; the name functions
// then answer "Unknown".
const SOsRow* Row() {
  const int code = PlatformCode();
  for (const SOsRow& row : kOsRows)
    if (static_cast<int>(row.code) == code) return &row;
  return nullptr;
}

}  // namespace

const char* GetOSString() {
  return Row() ? Row()->name : "Unknown";
}
const char* LegacyGetOSString() {
  return Row() ? Row()->legacy : "Unknown";
}

int GetOSId() {
  // iPad shares the iPhone's id.
  const int code = PlatformCode();
  return code == static_cast<int>(platform::PlatformCode::IPad)
             ? static_cast<int>(platform::PlatformCode::IPhone)
             : code;
}

double UTCNow() {
  platform::IClock* clock = platform::P().clock;
  return clock ? static_cast<double>(clock->WallSeconds()) : 0.0;
}

}  // namespace Quorvane
