#pragma once
// The credits: the credits file scrolled up over a black screen, faster while a finger is on it;
// the panel hides itself once the last line has left the top.
#include <memory>
#include <vector>

#include "platform/text.h"
#include "shell/credits_text.h"
#include "ui/ui_object.h"

class CUICredits : public Quorvane::CUIObject {
 public:
  static constexpr const char* kCreditsFile = "text/creditsand.fmt";
  static constexpr float kSpeed = 0.1f, kTouchedSpeed = 0.25f;  // screen heights per second

  CUICredits();
  void SetVisible(bool visible) override;
  void InitCredits();
  void ShutCredits();
  void UpdateBeforeChildren() override;
  void DrawAfterChildren() override;

  static bool OnTouchCB(void* credits, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnReleaseCB(void* credits, Quorvane::CUIObject* node, int32_t x, int32_t y);

  float GetOffset() const { return m_Offset; }
  size_t GetLineCount() const { return m_Lines.size(); }

 protected:
  ~CUICredits() override = default;

 private:
  struct SLine {
    SCreditsLine m_Line;
    std::unique_ptr<platform::Label> m_Label;  // null for an empty line
  };
  std::vector<SLine> m_Lines;
  float m_Offset = 0;
  float m_Speed = kSpeed;
  bool m_Touched = false;
};
