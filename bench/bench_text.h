/*
 * Builds real platform::Label objects on font metrics worked out by arithmetic, so that a
 * benchmark's text costs little beyond the label code itself.
 */
#pragma once
// Text for benchmarks: fixed-width metrics, as a real font's measuring costs little next to the
// layout around it.
#include <cmath>
#include <memory>
#include <string>

#include "platform/text.h"

namespace bench {

class BenchFonts : public platform::IFontBackend {
 public:
  bool HasFont(const std::string&) override { return true; }
  platform::FontMetrics Metrics(const std::string&, float size) override {
    // Size 16 gives {16, -4, 20}; the second value is negative.
    return {size, -size * 0.25f, size * 1.25f};
  }
  float Measure(const std::string&, float size, const std::string& text) override {
    // Each byte has the same width, rounded to a whole number: size 15 gives 8, so "abc" measures
    // 24. A multi-byte UTF-8 character counts once per byte.
    return std::round(size * 0.5f) * static_cast<float>(text.size());
  }
};

class BenchText : public platform::IText {
 public:
  platform::IFontBackend& Fonts() override { return m_Fonts; }
  std::unique_ptr<platform::Label> CreateTtf(const platform::TtfConfig& config, const std::string& text,
                                             platform::HAlign align, float maxLineWidth) override {
    return std::make_unique<platform::Label>(m_Fonts, config, text, align, maxLineWidth);
  }
  std::unique_ptr<platform::Label> CreateSystemFont(const std::string& text, const std::string& font,
                                                    float size, platform::Size, platform::HAlign h,
                                                    platform::VAlign) override {
    // The box size and vertical alignment are dropped, and a maximum line width of 0 is passed on.
    return CreateTtf({font, size}, text, h, 0);
  }
  std::unique_ptr<platform::Label> CreateBmFont(const std::string&, const std::string&, platform::HAlign,
                                                float, platform::Vec2) override {
    // Callers get null here and must check before use.
    return nullptr;
  }

 private:
  // Fonts() hands out a reference to this member, so it is good only while the BenchText lives.
  BenchFonts m_Fonts;
};

}  // namespace bench
