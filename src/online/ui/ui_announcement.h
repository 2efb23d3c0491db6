#pragma once
// An announcement's banner over the park: it grows out of the centre of the screen, stays until
// tapped, then shrinks away. Modal while it shows.
#include <cstdint>

#include "ui/ui_sprite.h"

class CAnnouncement;

class CUIAnnouncement : public Quorvane::CUISprite {
 public:
  enum EPanelState : int32_t {
    PANEL_NONE = 0,
    PANEL_GROWING = 1,
    PANEL_SHOWN = 2,
    PANEL_SHRINKING = 3,
    PANEL_HIDDEN = 4
  };
  static constexpr float kGrowSeconds = 0.25f;

  CUIAnnouncement();
  // Nothing without an announcement or its banner; otherwise its cached banner grows in.
  void Show(const CAnnouncement* announcement);
  void Hide();
  void Update() override;
  EPanelState GetPanelState() const { return m_PanelState; }

 protected:
  ~CUIAnnouncement() override = default;

 private:
  static bool OnTouchCB(void* panel, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnReleaseCB(void* panel, Quorvane::CUIObject* node, int32_t x, int32_t y);
  // t: 0 a point at the screen's centre, 1 the whole banner.
  void Place(float t);

  EPanelState m_PanelState = PANEL_NONE;
  float m_Time = 0;
};
