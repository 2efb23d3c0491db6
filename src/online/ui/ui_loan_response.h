#pragma once
// The answer to a friend's request to borrow one of the park's animals: who asks, the animal's
// picture, and accept and refuse buttons. Modal while it shows.
#include <cstdint>

#include "ui/ui_sprite.h"

class CJSONObject;
class CGpObject;
namespace Quorvane {
class CUIButton;
class CUILabel;
}  // namespace Quorvane

class CUILoanResponse : public Quorvane::CUISprite {
 public:
  // request: the loan request answered, still held by the panel during the call.
  using AnswerCallback = void (*)(void* userData, CJSONObject* request, bool accepted);

  CUILoanResponse();
  // Keeps a reference to the request (the previous one is let go) and shows who asks for what.
  void Setup(CJSONObject* request, const CGpObject& animal, const char* senderLine, const char* objectLine);
  void Show();
  void Hide();
  void SetAnswerCallback(void* userData, AnswerCallback callback) {
    m_AnswerUser = userData;
    m_Answer = callback;
  }
  CJSONObject* GetRequest() const { return m_Request; }
  Quorvane::CUIButton* GetAcceptButton() const { return m_Accept; }
  Quorvane::CUIButton* GetRefuseButton() const { return m_Refuse; }

 protected:
  ~CUILoanResponse() override;

 private:
  static bool OnTouchCB(void* panel, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnReleaseCB(void* panel, Quorvane::CUIObject* node, int32_t x, int32_t y);

  Quorvane::CUILabel* m_From = nullptr;  // children, held by the panel
  Quorvane::CUILabel* m_Object = nullptr;
  Quorvane::CUISprite* m_Icon = nullptr;
  Quorvane::CUIButton* m_Accept = nullptr;
  Quorvane::CUIButton* m_Refuse = nullptr;
  CJSONObject* m_Request = nullptr;  // one reference while it is answered
  void* m_AnswerUser = nullptr;
  AnswerCallback m_Answer = nullptr;
};
