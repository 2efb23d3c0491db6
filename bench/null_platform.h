/*
 * Answers the game's platform interfaces with simple values that do not depend on the machine. The
 * app reports the size it was built with and ignores nodes, scenes and the frame loop, so a
 * benchmark has to step the frames itself: advance the clock, then update and draw. Texture
 * requests yield objects with a size but no pixels, and text becomes real labels laid out over
 * computed metrics. Submitted commands are counted, and time stands still between calls to
 * Advance.
 */
#pragma once
// A platform that draws nowhere, for benchmarks that measure the game's own work.
#include <cmath>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/text.h"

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

// Every picture is a texture of one size; other files are missing.
class NullTexture : public platform::ITexture {
 public:
  NullTexture(std::string path, int width, int height) : m_Path(std::move(path)), m_W(width), m_H(height) {}
  int PixelsWide() const override { return m_W; }
  int PixelsHigh() const override { return m_H; }
  platform::PixelFormat Format() const override { return platform::PixelFormat::RGBA8888; }
  bool HasPremultipliedAlpha() const override { return false; }
  void SetParameters(platform::Filter, platform::Filter, platform::Wrap, platform::Wrap) override {}
  platform::Wrap WrapS() const override { return platform::Wrap::ClampToEdge; }
  platform::Wrap WrapT() const override { return platform::Wrap::ClampToEdge; }
  void SetAlphaTexture(std::shared_ptr<platform::ITexture>) override {}
  const std::string& Path() const override { return m_Path; }

 private:
  std::string m_Path;
  int m_W, m_H;
};

class NullTextures : public platform::ITextureCache {
 public:
  NullTextures(int width, int height) : m_W(width), m_H(height) {}
  std::shared_ptr<platform::ITexture> AddImage(const std::string& path) override {
    // The length test must come first: size() - 4 is unsigned and would wrap for a shorter path,
    // making compare throw. The match is case-sensitive, so "a.PNG" yields null.
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".png") != 0) return nullptr;
    // Nothing is cached here: asking twice for one path makes two separate textures.
    return std::make_shared<NullTexture>(path, m_W, m_H);
  }

 private:
  int m_W, m_H;
};

// Counts what it is given and draws nothing.
class NullRenderer : public platform::IRenderer {
 public:
  void Submit(const platform::TrianglesCommand&) override { ++m_Triangles; }
  void Submit(const platform::TextCommand&) override { ++m_Texts; }
  // Totals of commands, not of triangles: a command with many triangles adds one. The class never
  // resets them, so one frame's count is the difference between two readings.
  int64_t m_Triangles = 0, m_Texts = 0;
};

// Fixed-width metrics, as a real font's measuring costs little next to the layout around it.
class NullFonts : public platform::IFontBackend {
 public:
  bool HasFont(const std::string&) override { return true; }
  platform::FontMetrics Metrics(const std::string&, float size) override {
    return {size, -size * 0.25f, size * 1.25f};
  }
  float Measure(const std::string&, float size, const std::string& text) override {
    // The advance is rounded before it is multiplied: size 15 gives round(7.5) = 8, so four bytes
    // of text measure 32. size() counts bytes, so a two-byte UTF-8 letter is twice as wide as an
    // ASCII one.
    return std::round(size * 0.5f) * static_cast<float>(text.size());
  }
};

class NullText : public platform::IText {
 public:
  platform::IFontBackend& Fonts() override { return m_Fonts; }
  std::unique_ptr<platform::Label> CreateTtf(const platform::TtfConfig& config, const std::string& text,
                                             platform::HAlign align, float maxLineWidth) override {
    return std::make_unique<platform::Label>(m_Fonts, config, text, align, maxLineWidth);
  }
  std::unique_ptr<platform::Label> CreateSystemFont(const std::string& text, const std::string& font,
                                                    float size, platform::Size, platform::HAlign h,
                                                    platform::VAlign) override {
    // The box size and the vertical alignment are dropped; the label gets 0 as its maxLineWidth.
    return CreateTtf({font, size}, text, h, 0);
  }
  std::unique_ptr<platform::Label> CreateBmFont(const std::string&, const std::string&, platform::HAlign,
                                                float, platform::Vec2) override {
    return nullptr;
  }

 private:
  NullFonts m_Fonts;
};

// Every frame is 1/60 s of the game, however long it took to compute.
class StepClock : public platform::IClock {
 public:
  int64_t MonotonicNanos() override { return m_Nanos; }
  int64_t WallSeconds() override { return m_Nanos / 1000000000; }
  // Integer division makes a step 16,666,666 ns. Sixty steps from the start value 1 reach
  // 999,999,961, so WallSeconds turns to 1 on the 61st.
  void Advance() { m_Nanos += 1000000000 / 60; }

 private:
  int64_t m_Nanos = 1;
};

}  // namespace bench
