#pragma once
// The side notifications: a bell at the top-left corner with a drop-down column of notification
// buttons (the day summary, the advisors' quests, the race token, the mail). Each carries its
// owner's call-back; a call-back answering true removes its notification.
#include <cstdint>
#include <list>
#include <memory>

#include "ui/ui_object.h"

namespace Quorvane {
class CUIButton;
class CUILabel;
class CUISprite;
}  // namespace Quorvane

enum ENotifType {
  NOTIF_DAY_SUMMARY = 0,
  NOTIF_EVA = 1,
  NOTIF_ALAN = 2,
  NOTIF_ANIMAL = 3,
  NOTIF_PLANT = 4,
  NOTIF_TOKEN = 5,
  NOTIF_MAIL = 6,
  NOTIF_TYPE_COUNT = 7
};

class CUISideNotif : public Quorvane::CUIObject {
 public:
  typedef bool (*NotifCallback)(void* userData, void* data);
  struct SNotif {
    int m_Type = 0;
    void* m_UserData = nullptr;
    void* m_Data = nullptr;
    NotifCallback m_Callback = nullptr;
    Quorvane::CUIButton* m_Button = nullptr;  // held by the column
  };
  static const char* const s_NotifTextures[NOTIF_TYPE_COUNT];
  static constexpr float kAutoCloseSeconds = 3.f;
  static constexpr float kButtonHeight = 0.15416667f;
  static constexpr int kShownButtons = 4;

  // tutorial: whether the tutorial runs (day-summary and token buttons then carry an arrow).
  explicit CUISideNotif(const bool* tutorial = nullptr);
  // False when nothing was added (a type out of range, a second day summary or mail).
  bool AddNotif(int type, NotifCallback callback, void* userData, void* data);
  void RemoveNotif(int type, NotifCallback callback, void* userData, void* data);
  void RemoveNotif(SNotif* notif);
  void RemoveAllNotif();
  int Count(int type) const;
  int Count() const { return int(m_Notifs.size()); }
  void Show(bool open);
  bool IsShown() const { return m_Shown; }
  void Blink(bool on);
  void Arrow(int type);
  void EnableButtons(bool enabled);
  void PlaceButtons();
  void Update() override;
  void SetVisible(bool visible) override;

  Quorvane::CUIButton* GetBell() const { return m_Bell; }
  Quorvane::CUILabel* GetCountLabel() const { return m_Count; }
  Quorvane::CUISprite* GetGlow() const { return m_Glow; }
  Quorvane::CUIObject* GetColumn() const { return m_Column; }
  const std::list<std::unique_ptr<SNotif>>& GetNotifs() const { return m_Notifs; }
  float GetAutoClose() const { return m_AutoClose; }

 protected:
  ~CUISideNotif() override;

 private:
  static bool OnNotificationBtn(void* notif, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnListBtn(void* notif, Quorvane::CUIObject* node, int32_t x, int32_t y);
  void ShowMarkers(bool shown);

  const bool* m_Tutorial;
  std::list<std::unique_ptr<SNotif>> m_Notifs;
  SNotif* m_DaySummary = nullptr;
  bool m_Shown = false;
  float m_Top = 0.135f;
  float m_Slide = -0.99f;
  float m_AutoClose = 0;
  Quorvane::CUIObject* m_Column = nullptr;
  Quorvane::CUISprite* m_Cap = nullptr;
  Quorvane::CUIButton* m_Bell = nullptr;
  Quorvane::CUISprite* m_Arrow = nullptr;
  Quorvane::CUILabel* m_Count = nullptr;
  Quorvane::CUISprite* m_Glow = nullptr;
};
