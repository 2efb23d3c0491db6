#pragma once
// The bonus display: a line of text, with an icon for money and AP, that pops in the middle of
// the screen whenever the park gains or loses something; one line at a time, only over the park.
#include <cstdint>

#include "ui/ui_object.h"

namespace Quorvane {
class CUILabel;
class CUISprite;
}  // namespace Quorvane

class CUIBonus : public Quorvane::CUIObject {
 public:
  enum EBonusType {
    BONUS_VARIETY = 0,
    BONUS_VARIETY_NEG = 1,
    BONUS_QUEST_CASH = 2,
    BONUS_QUEST_AP = 3,
    BONUS_ITEM_AVAILABLE = 4,
    BONUS_ITEM_STORED = 5,
    BONUS_ACHIEVEMENT = 6,
    BONUS_COUNT
  };
  static constexpr float kLineSeconds = 2.f;

  class CUIBonusLine : public Quorvane::CUIObject {
   public:
    CUIBonusLine(int type, int32_t amount, float delay);
    void Update() override;
    bool IsDone() const { return m_Elapsed >= kLineSeconds; }
    int GetType() const { return m_Type; }
    Quorvane::CUILabel* GetLabel() const { return m_Label; }
    Quorvane::CUISprite* GetIcon() const { return m_Icon; }
    float GetAlpha() const { return m_Alpha; }

   protected:
    ~CUIBonusLine() override = default;

   private:
    void PlaceIcon(float factor);

    int m_Type;
    float m_Delay;
    float m_Elapsed = 0;
    float m_Color[4];
    float m_Alpha;
    float m_CentreY = 0.41666666f;
    float m_IconW = 0, m_IconH = 0;
    Quorvane::CUILabel* m_Shadow = nullptr;
    Quorvane::CUILabel* m_Label = nullptr;
    Quorvane::CUISprite* m_Icon = nullptr;
  };

  // Answers whether the park is on screen, so that a waiting line may show.
  typedef bool (*ParkShownCallback)(void* userData);
  // The line of a cash or AP type is shown: its counter pulses.
  typedef void (*LineShownCallback)(void* userData, int type);

  CUIBonus();
  // Cash and AP below 1 show nothing.
  void ShowBonus(int type, int32_t amount);
  void Clear();
  void SetCallbacks(ParkShownCallback parkShown, LineShownCallback lineShown, void* userData) {
    m_ParkShown = parkShown;
    m_LineShown = lineShown;
    m_UserData = userData;
  }
  void UpdateBeforeChildren() override;

 protected:
  ~CUIBonus() override = default;

 private:
  ParkShownCallback m_ParkShown = nullptr;
  LineShownCallback m_LineShown = nullptr;
  void* m_UserData = nullptr;
};
