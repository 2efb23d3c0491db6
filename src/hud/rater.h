#pragma once
// The rating prompt: the advisor holding up a dialog box that asks the player to rate the game,
// with yes, later and no. Yes and no end it for good; later lets it come back.
#include <cstdint>

#include "ui/ui_sprite.h"

class CMainUI;

class CUIRater : public Quorvane::CUISprite {
 public:
  explicit CUIRater(CMainUI& hud);
  void BuildUI();
  void ReleaseUI();
  // Its children exist only while it shows.
  void SetVisible(bool visible) override;

 protected:
  ~CUIRater() override = default;

 private:
  static bool OnTouchCB(void* rater, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnReleaseCB(void* rater, Quorvane::CUIObject* node, int32_t x, int32_t y);

  CMainUI& m_Hud;
};
