#pragma once
// Alan holding up an item while he speaks about it: an animal in front of the landscape of its
// pen, or the collection's reward. The picture slides up from the bottom of the screen.
#include "ui/ui_display_param.h"
#include "ui/ui_sprite.h"

class CUIAlan : public Quorvane::CUISprite {
 public:
  static constexpr float kStartY = 0.8333333f;
  static constexpr float kAnimalY = 0.17083334f;
  static constexpr float kCollectionY = 0.05f;
  // Screen heights per second.
  static constexpr float kRiseSpeed = 0.36f;

  CUIAlan();
  // The four placements, for the screen's shape (4:3 screens show a wider picture).
  void BuildUI();
  void ReleaseUI();
  // An animal's uid shows it with its pen's landscape; any other uid, the collection's picture.
  void Show(const char* uid);
  void Hide();
  void LoadAlan(const char* portrait);
  void Update() override;
  static bool OnTouchCB(void* alan, Quorvane::CUIObject* node, int32_t x, int32_t y);

  const char* GetPortrait() const { return m_Portrait; }
  float GetY() const { return m_Y; }
  float GetTargetY() const { return m_TargetY; }
  Quorvane::CUISprite* GetIcon() const { return m_Icon; }

 protected:
  ~CUIAlan() override;

 private:
  Quorvane::CUISprite* m_Icon = nullptr;  // a child
  Quorvane::CUIDisplayParam m_AnimalPortrait, m_AnimalIcon, m_CollectionPortrait, m_CollectionIcon;
  const char* m_Portrait = "";
  float m_Y = kStartY;
  float m_TargetY = kStartY;
};
