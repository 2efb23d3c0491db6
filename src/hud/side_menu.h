#pragma once
// The side menu: a drop-down column of buttons under a toggle at the top-right corner that opens
// the shop, the inventory, the social map and the options, and leaves the park.
#include <array>

#include "hud/slide_bar.h"

class CMainUI;
namespace Quorvane {
class CUILabel;
}

class CUISideMenu : public CUISlideBar {
 public:
  enum ESideMenuBt { BT_SHOP = 0, BT_INVENTORY = 2, BT_MAP = 3, BT_OPTIONS = 4, BT_QUIT = 5, BT_TOGGLE = 6 };
  static constexpr int kButtonCount = 6;
  static constexpr float kButtonStep = 0.13854165f;
  static constexpr float kButtonHeight = 0.14583333f;
  static const char* const s_ButtonsTex[kButtonCount];

  // online: the social-map button is built.
  CUISideMenu(CMainUI& hud, bool online);
  void Blink(int button);
  void SetButtonVisible(int button, bool visible);
  bool IsButtonVisible(int button) const;
  void EnableButtons(bool enabled) override;
  // The badge with the number of stored items on the inventory button; hidden below 1.
  void SetInventoryCount(int count);
  void Update() override;

  Quorvane::CUIButton* GetButton(int button) const;
  Quorvane::CUISprite* GetCap() const { return m_Cap; }
  Quorvane::CUISprite* GetBadge() const { return m_Badge; }
  Quorvane::CUILabel* GetBadgeLabel() const { return m_BadgeLabel; }

 protected:
  ~CUISideMenu() override = default;

 private:
  static bool OnButtonUp(void* menu, Quorvane::CUIObject* node, int32_t x, int32_t y);
  void Restack();

  CMainUI& m_Hud;
  std::array<Quorvane::CUIButton*, kButtonCount> m_Buttons{};
  Quorvane::CUISprite* m_Cap = nullptr;
  Quorvane::CUISprite* m_Badge = nullptr;
  Quorvane::CUILabel* m_BadgeLabel = nullptr;
};
