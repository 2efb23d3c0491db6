#pragma once
// The mail panel: one friend's mail (a gift, the answer to a loan request, a message) with its
// sender and subject lines. A tap anywhere closes it, and the owner opens the next mail.
#include <cstdint>

#include "ui/ui_sprite.h"

namespace Quorvane {
class CUILabel;
}

class CUINotification : public Quorvane::CUISprite {
 public:
  enum EPanelState : int32_t {
    PANEL_SHOWING = 1,
    PANEL_SHOWN = 2,
    PANEL_HIDING = 3,
    PANEL_HIDDEN = 4,
    PANEL_CLOSED = 5
  };
  using ClosedCallback = void (*)(void* userData);

  CUINotification();
  void Show();
  void Hide();
  void SetFrom(const char* text);
  void SetObject(const char* text);
  void SetMessage(const char* text);
  void SetClosedCallback(void* userData, ClosedCallback callback) {
    m_ClosedUser = userData;
    m_Closed = callback;
  }
  EPanelState GetPanelState() const { return m_PanelState; }
  Quorvane::CUILabel* GetFromLabel() const { return m_From; }
  Quorvane::CUILabel* GetObjectLabel() const { return m_Object; }
  Quorvane::CUILabel* GetMessageLabel() const { return m_Message; }

 private:
  static bool OnTouchCB(void* panel, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnReleaseCB(void* panel, Quorvane::CUIObject* node, int32_t x, int32_t y);

  EPanelState m_PanelState = PANEL_CLOSED;
  Quorvane::CUILabel* m_From = nullptr;  // children, held by the panel
  Quorvane::CUILabel* m_Object = nullptr;
  Quorvane::CUILabel* m_Message = nullptr;
  void* m_ClosedUser = nullptr;
  ClosedCallback m_Closed = nullptr;
};
