#pragma once
// The game's one modal message box: a title, a message and up to three buttons over a half-dark
// veil, answering through the owner's call-back with the index of the button pressed.
#include <cstdint>
#include <vector>

#include "base/dyn_string.h"
#include "platform/text.h"
#include "ui/ui_sprite.h"

namespace Quorvane {

class CUIButton;
class CUILabel;
struct SDialogInfo;

// Button -1 means the message closed without a button (a tap on a box without buttons, or the
// message was replaced by another one).
typedef void (*DialogCallback)(void* userData, const SDialogInfo& info, int32_t button);

struct SDialogInfo {
  TDynString<> m_Tag;  // handed back unchanged
  // 0 to 3 labels: one shows the middle button; two the left and right ones; three all three.
  std::vector<TDynString<>> m_ButtonLabels;
  TDynString<> m_Title;
  TDynString<> m_Message;
  DialogCallback m_Callback = nullptr;
  void* m_UserData = nullptr;
};

class CUIDialogBox : public CUISprite {
 public:
  // The UI handler's priority of the box: above every other tree.
  static constexpr uint32_t UI_LAYER = 2048;
  static constexpr int32_t NO_BUTTON = -1;

  // Invisible and covering the whole screen; the children are made by the first Show.
  CUIDialogBox();

  // An open message is replaced: its call-back gets NO_BUTTON first.
  void Show(const SDialogInfo& info);
  bool IsOpen() const { return m_Visible; }
  const SDialogInfo& GetInfo() const { return m_Info; }

  void BuildUI();
  void ReleaseUI();

  CUIButton* GetButton(int index) const;  // 0 left, 1 middle, 2 right
  CUILabel* GetButtonLabel(int index) const;
  CUILabel* GetTitleLabel() const { return m_Title; }
  CUILabel* GetMessageLabel() const { return m_Message; }

  static bool OnTouchCB(void* userData, CUIObject* node, int32_t x, int32_t y);
  static bool OnReleaseCB(void* userData, CUIObject* node, int32_t x, int32_t y);

 protected:
  ~CUIDialogBox() override = default;

 private:
  enum { LEFT, MIDDLE, RIGHT, BUTTON_COUNT };

  bool OnRelease(CUIObject* node);
  // The button a release on node stands for, or NO_BUTTON; false when the release is ignored.
  bool ButtonIndexOf(CUIObject* node, int32_t& index) const;
  // Makes the box invisible and tells the game scene.
  void Close();
  void ShowButton(int which, bool shown, const char* label);

  SDialogInfo m_Info;
  CUIButton* m_Buttons[BUTTON_COUNT] = {};
  CUILabel* m_ButtonLabels[BUTTON_COUNT] = {};
  CUILabel* m_Title = nullptr;
  CUILabel* m_Message = nullptr;
  // The font the children were made with: a new font makes them again.
  platform::TtfConfig m_BuiltFont;
};

}  // namespace Quorvane
