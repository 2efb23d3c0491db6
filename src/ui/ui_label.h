#pragma once
// A node that shows text through an engine label fitted to its rectangle: shrunk to fit or cut
// at the frame, never drawn outside it.
#include <memory>

#include "base/dyn_string.h"
#include "platform/text.h"
#include "ui/ui_object.h"

namespace Quorvane {

class CUILabel : public CUIObject {
 public:
  // Multiplies every label's scale.
  static float s_GlobalScale;

  // A name without extension becomes name.ttf or name.bmfont when such a file exists; a name
  // still without one is a system font. An unknown extension gives no label (nothing drawn).
  void SetFont(const char* fontName, float size);
  void SetFont(const platform::TtfConfig& config) { SetFont(config.fontFile.c_str(), config.fontSize); }
  void SetText(const char* text);
  const TDynString<>& GetText() const { return m_Text; }
  void SetTextAlign(platform::HAlign horizontal, platform::VAlign vertical);
  int GetLinesCount();
  platform::Label* GetEngineLabel() const { return m_Label.get(); }
  float GetFontSize() const { return m_FontSize; }

  void Draw() override;

  bool m_ShrinkToFit = false;
  float m_Scale = 1;
  platform::Color4B m_Color{0, 0, 0, 255};

 protected:
  ~CUILabel() override = default;

 private:
  TDynString<> m_Text;
  std::unique_ptr<platform::Label> m_Label;
  float m_FontSize = 0;
  platform::HAlign m_HAlign = platform::HAlign::Center;
  platform::VAlign m_VAlign = platform::VAlign::Center;
  // What the engine label was last given: setting it again would lay the text out again.
  platform::Size m_LabelBox{-1, -1};
  platform::Overflow m_LabelOverflow = platform::Overflow::None;
};

}  // namespace Quorvane
