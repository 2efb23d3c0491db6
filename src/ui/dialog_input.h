#pragma once
// The game's one modal text-entry box: a title over the engine's edit box and an "OK" button.
// The engine draws the edit box itself; the box reads its text when "OK" or the return key is
// pressed and hands it to the owner's call-back.
#include <cstdint>
#include <memory>

#include "base/dyn_string.h"
#include "platform/edit_box.h"
#include "platform/text.h"
#include "ui/ui_sprite.h"

namespace Quorvane {

class CUILabel;

// True when the text is accepted: the box then closes.
typedef bool (*InputCallback)(void* userData, const char* text);

struct SInputInfo {
  TDynString<> m_Title;
  TDynString<> m_Placeholder;
  TDynString<> m_InitialText;
  uint32_t m_MinLength = 0;  // bytes
  uint32_t m_MaxLength = 20;
  InputCallback m_Callback = nullptr;
  void* m_UserData = nullptr;
  int32_t m_InputMode = static_cast<int32_t>(platform::InputMode::SingleLine);
  int32_t m_InputFlag = static_cast<int32_t>(platform::InputFlag::InitialCapsWord);
};

class CUIDialogInput : public CUISprite, public platform::IEditBoxDelegate {
 public:
  // The UI handler's priority of the box: just below the message box.
  static constexpr uint32_t UI_LAYER = 2047;

  // Invisible and covering the whole screen; the children and the edit box are made by the
  // first Show.
  CUIDialogInput();

  // Nothing while a text entry is open.
  void Show(const SInputInfo& info);
  bool IsOpen() const { return m_Visible; }

  void BuildUI();
  // Removes the children and takes the edit box out of the engine.
  void ReleaseUI();

  // The node and the edit box together.
  void SetVisible(bool visible) override;
  void EditBoxReturn(platform::IEditBox& box) override;

  platform::IEditBox* GetEditBox() const { return m_EditBox.get(); }
  CUILabel* GetTitleLabel() const { return m_Title; }

  static bool OnTouchCB(void* userData, CUIObject* node, int32_t x, int32_t y);
  static bool OnReleaseCB(void* userData, CUIObject* node, int32_t x, int32_t y);

 protected:
  ~CUIDialogInput() override;

 private:
  // Hands the box's text to the call-back; closes on acceptance.
  void Submit();

  CUILabel* m_Title = nullptr;
  std::unique_ptr<platform::IEditBox> m_EditBox;
  SInputInfo m_Info;
  platform::TtfConfig m_BuiltFont;
};

}  // namespace Quorvane
