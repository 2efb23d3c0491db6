#pragma once
// The shop's vertical tab strip: a column of the five tabs that a finger drags and flings, which
// settles on the nearest tab, and that the carousel moves when its items cross into another tab.
// Positions are fractions of the strip's height: tab t rests at GetPosFromType(t).
#include <cstdint>

#include "ui/ui_sprite.h"

class CUIShopTab : public Quorvane::CUIObject {
 public:
  static constexpr int kTabCount = 5;
  static constexpr float kMaxSpeed = 1.8f;
  static constexpr float kFlingSpeed = 0.3f;
  static constexpr float kLimit = 0.45f;
  static constexpr float kArrival = 0.01f;

  // Plays the sound of a tab change (null: silent).
  using SoundFunc = void (*)(void* user, const char* name);

  CUIShopTab();

  static float GetPosFromType(int tab);
  static int GetTypeFromPos(float p);
  // Moves the strip to the tab; nothing when it is already the current one.
  void ScrollToTab(int tab);
  // Dragged, flung or moving to a tab.
  bool IsScrolling() const;
  // Snaps to the current tab at once.
  void Snap();
  // Stands on the tab at once, without sliding there.
  void JumpToTab(int tab);
  int GetCurrentTab() const { return GetTypeFromPos(m_Pos); }
  float GetPos() const { return m_Pos; }
  float GetSpeed() const { return m_Speed; }
  void SetSound(void* user, SoundFunc sound) {
    m_SoundUser = user;
    m_Sound = sound;
  }

  void SetVisible(bool visible) override;
  void UpdateBeforeChildren() override;

  // Exposed for the tests of the motion: one idle step of dt seconds.
  void Step(float dt);
  // A drag from previousY to y (screen pixels) over dt seconds, and a release at y.
  void Drag(int32_t y, int32_t previousY, float dt);
  void ReleaseAt(int32_t y);

 protected:
  ~CUIShopTab() override = default;

 private:
  static bool OnTouchCB(void* userData, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnDragCB(void* userData, Quorvane::CUIObject* node, int32_t x, int32_t y, int32_t previousX,
                       int32_t previousY);
  static bool OnReleaseCB(void* userData, Quorvane::CUIObject* node, int32_t x, int32_t y);
  void PlaceSprites();
  void PlaySound();

  int m_Target = 0;
  float m_Pos = GetPosFromType(0);
  float m_Speed = 0;
  float m_Deceleration = 1;
  bool m_Touched = false, m_Dragged = false, m_MovingToTarget = false;
  Quorvane::CUISprite* m_Column = nullptr;  // children
  Quorvane::CUISprite* m_Scroller = nullptr;
  Quorvane::CUISprite* m_Highlights[kTabCount] = {};
  void* m_SoundUser = nullptr;
  SoundFunc m_Sound = nullptr;
};
