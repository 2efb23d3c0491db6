#pragma once
// The race's sliding panel: the dialog picture that slides up from below the screen in half a
// second and back down again. The runner selection and the won-prize panel derive from it.
#include <memory>

#include "ui/ui_sprite.h"

namespace Quorvane {
class CUIAnim;
}

class CUIRacePanel : public Quorvane::CUISprite {
 public:
  enum EPanelState : int32_t { PANEL_SHOWING = 1, PANEL_SHOWN = 2, PANEL_HIDING = 3, PANEL_HIDDEN = 4 };
  static constexpr float kSlideSeconds = 0.5f;

  int32_t GetPanelState() const { return m_PanelState; }
  virtual void Show();
  virtual void Hide();
  // The node's update, then the slide of the current state.
  void Update() override;

 protected:
  CUIRacePanel();
  ~CUIRacePanel() override;
  // The picture, the display parameter and both slides; the panel starts hidden.
  void BuildPanel();
  void ReleasePanel();
  // Once the hide slide has ended.
  virtual void OnHidden() {}

  int32_t m_PanelState = PANEL_HIDDEN;
  std::unique_ptr<Quorvane::CUIAnim> m_ShowAnim, m_HideAnim;
};
