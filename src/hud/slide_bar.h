#pragma once
// What the side menu and the map-layers bar share: a toggle button with a pulsing glow and a
// tutorial arrow, and a panel of buttons that slides out from behind the toggle in 0.2 s and
// closes again on a touch anywhere else.
#include <cstdint>

#include "ui/ui_object.h"

namespace Quorvane {
class CUIButton;
class CUISprite;
}  // namespace Quorvane

class CUISlideBar : public Quorvane::CUIObject {
 public:
  typedef void (*AdaptFunction)(Quorvane::CUIObject* node);
  static constexpr float kSlideSpeed = 5.f;  // per second: a whole slide takes 0.2 s

  void Show(bool open);
  bool IsShown() const { return m_Shown; }
  float GetSlide() const { return m_Slide; }
  Quorvane::CUIObject* GetPanel() const { return m_Panel; }
  Quorvane::CUIButton* GetToggle() const { return m_Toggle; }
  Quorvane::CUISprite* GetGlow() const { return m_Glow; }
  Quorvane::CUISprite* GetToggleArrow() const { return m_ToggleArrow; }
  void Update() override;

 protected:
  // vertical: the panel slides down from the top (the side menu), else in from the left.
  explicit CUISlideBar(bool vertical) : m_Vertical(vertical) {}
  ~CUISlideBar() override = default;

  // The panel, toggle, glow and arrow as children, in that order; adapt keeps each piece to its
  // screen edge.
  void BuildPieces(const char* togglePicture, AdaptFunction adapt, float panelX, float panelY, float panelW,
                   float panelH, float toggleX, float toggleY, float arrowX, float arrowY, float arrowAngle);
  // A hidden tutorial arrow as the child "arrow" of the node, turned by the angle (radians).
  static Quorvane::CUISprite* AddArrow(Quorvane::CUIObject& node, float x, float y, float angle);
  // Where the panel rests when fully open (the side menu's top, the layers' left).
  float m_Rest = 0;
  // A release on the toggle: the glow and arrow hide and the panel reverses.
  void ToggleReleased();
  // The button arrow shown by the last Blink, hidden when its button is pressed.
  void BlinkArrow(Quorvane::CUIObject* button);
  void ForgetArrow(Quorvane::CUIObject* button);
  void ShowToggleHint();
  virtual void EnableButtons(bool enabled) = 0;
  static bool OnToggleUp(void* bar, Quorvane::CUIObject* node, int32_t x, int32_t y);

 private:
  bool m_Vertical;
  bool m_Shown = false;
  float m_Slide = -0.99f;
  float m_LastGlow = -1;
  Quorvane::CUIObject* m_Panel = nullptr;
  Quorvane::CUIButton* m_Toggle = nullptr;
  Quorvane::CUISprite* m_Glow = nullptr;
  Quorvane::CUISprite* m_ToggleArrow = nullptr;
  Quorvane::CUISprite* m_BlinkingArrow = nullptr;
};
