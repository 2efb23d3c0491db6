#pragma once
// The information panel: a box that grows out of the middle of the screen when the player asks
// about a park object, with a title, rows of an icon and a number or a coloured gauge, and a row
// of warning icons. The park fills it; a tap anywhere closes it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/types.h"
#include "ui/ui_sprite.h"

namespace Quorvane {
class CUIAnim;
class CUILabel;
}  // namespace Quorvane

class CUIRentability : public Quorvane::CUISprite {
 public:
  enum EState { STATE_BUILT = 0, STATE_OPENING = 1, STATE_OPEN = 2, STATE_CLOSING = 3, STATE_CLOSED = 4 };
  enum ValueType { VALUE_NUMBER = 0, VALUE_GAUGE = 1 };
  static constexpr float kOpenSeconds = 0.25f;
  static constexpr float kPenX = 0.25f, kPenY = 0.15625f;
  static constexpr float kRowStep = 0.1328125f;
  static constexpr float kIconSize = 32.f / 350.f;
  static constexpr float kIconStep = 40.f / 350.f;

  // Called when the panel hides itself (the park lets go of its selection).
  typedef void (*HideCallback)(void* userData);

  void BuildUI();
  void ReleaseUI();
  void ClearContent();
  void SetTitle(const char* title);
  void AddRentability(const char* picture, float value, ValueType kind, bool inverted);
  void AddIcon(const char* picture);
  void LayoutIcons();
  void Show();
  void Hide();
  void Update() override;
  void SetHideCallback(HideCallback callback, void* userData) {
    m_OnHide = callback;
    m_OnHideData = userData;
  }

  int GetState() const { return m_State; }
  bool IsOpen() const { return m_Visible && (m_State == STATE_OPENING || m_State == STATE_OPEN); }
  Quorvane::CUILabel* GetTitle() const { return m_Title; }
  size_t GetRowCount() const { return m_Rows.size(); }
  Quorvane::CUIObject* GetRowValue(size_t row) const { return m_Rows[row].second; }
  const std::vector<Quorvane::CUISprite*>& GetIcons() const { return m_Icons; }
  Quorvane::CUISprite* GetWarningBar() const { return m_WarningBar; }

  // The gauge's colour: red at 0, yellow at a half, green when full.
  static platform::Color4B GaugeColor(float value, bool inverted);

 protected:
  ~CUIRentability() override;

 private:
  static bool OnTouch(void* panel, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnRelease(void* panel, Quorvane::CUIObject* node, int32_t x, int32_t y);
  float PanelWidth() const;

  int m_State = STATE_BUILT;
  std::vector<std::pair<Quorvane::CUISprite*, Quorvane::CUIObject*>> m_Rows;  // held by child links
  std::vector<Quorvane::CUISprite*> m_Icons;
  float m_PenX = kPenX, m_PenY = kPenY;
  Quorvane::CUILabel* m_Title = nullptr;
  Quorvane::CUISprite* m_WarningBar = nullptr;
  std::unique_ptr<Quorvane::CUIAnim> m_Open, m_Close;
  HideCallback m_OnHide = nullptr;
  void* m_OnHideData = nullptr;
};
