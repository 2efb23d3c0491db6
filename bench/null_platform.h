#pragma once
// A platform that draws nowhere, for benchmarks that measure the game's own work.
#include <memory>
#include <string>

#include "platform/platform.h"

namespace bench {

class NullApp : public platform::IApplication {
 public:
  NullApp(float width, float height) : m_Size{width, height} {}
  bool HasView() const override { return true; }
  void CreateView(const std::string&) override {}
  void SetFrameInterval(double) override {}
  void RunScene(platform::IScene&) override {}
  void AddNode(platform::INode&) override {}
  void RemoveNode(platform::INode&) override {}
  void RenderNodes(platform::IRenderer&, const platform::Mat4&) override {}
  void StopFrameLoop() override {}
  void StartFrameLoop() override {}
  void End() override {}
  platform::Size WindowSize() const override { return m_Size; }
  void SetClearColor(const platform::Color4F&) override {}
  platform::PlatformCode TargetPlatform() const override { return platform::PlatformCode::Linux; }
  std::string LanguageCode() const override { return "en_US"; }
  std::string AppVersion() const override { return "bench"; }
  bool OpenURL(const std::string&) override { return false; }
  std::string Gpu(platform::GpuString) const override { return ""; }

 private:
  platform::Size m_Size;
};

}  // namespace bench
