#pragma once
// The daily gift: once every 23 hours of the wall clock the own park offers the next of ten gifts
// (cash, AP, then the daily animal), paid when its window closes; the sequence then starts again.
// Kept as the "drd" chunk.
#include <array>
#include <cstdint>

#include "base/save_record.h"
#include "resources/localised_text_language.h"

class CPlayer;
class IDailyRewardHooks;

namespace Quorvane {
class CLocalisedText;
class CSave;
class CUIAnimColor;
class CUIObject;
class CUISprite;
}  // namespace Quorvane

class CDailyReward {
 public:
  struct SGift {
    int32_t m_Cash;
    int32_t m_AP;
    const char* m_Item;  // "" for none
  };
  static constexpr int kDays = 10;
  static constexpr double kWaitSeconds = 82800;  // 23 hours
  static constexpr double kFirstGiftDelay = 60;
  static constexpr const char* kDailyAnimal = "animals_daily";
  static constexpr const char* kChunkName = "drd";
  static const std::array<SGift, kDays> REWARD_SEQUENCE;

  static CDailyReward* Get();
  static void Destroy();

  // player and hooks may be null; both outlive the gift.
  void SetPlayer(CPlayer* player) { m_Player = player; }
  void SetHooks(IDailyRewardHooks* hooks) { m_Hooks = hooks; }
  // The window's texts and fonts; either may be null (the labels then stay empty).
  void SetTexts(Quorvane::CLocalisedText* texts, const TFontSettings* fonts) {
    m_Texts = texts, m_Fonts = fonts;
  }

  // A new sequence: the first gift due one minute from now.
  void Reset();
  void Serialize(Quorvane::CSave& save) const;
  // Reset, then the saved state held to its ranges.
  void Deserialize(const Quorvane::CSave& save);

  bool HasReward() const;
  // Whether the gift is due in that many seconds or sooner.
  bool HasRewardWithin(double seconds) const;
  // The window: built and registered for touches, then animated, then released.
  void Show();
  void Update();
  void Hide();
  bool IsShown() const { return m_Shown; }
  bool IsWindowVisible() const;
  Quorvane::CUIObject* GetWindow() const { return m_Window; }
  // The own park's frame: the window comes when a gift is due, the HUD shows the park and no
  // advisor speaks; once it is closed the gift is paid.
  void UpdateInPark(bool hudShowsPark, bool advisorOpen);
  void Draw();
  // Pays the gift that is due and shown, and moves to the next day.
  void Collect();
  // Puts the item gifts paid into the inventory.
  void CollectStoredItems();

  int32_t GetPosition() const { return m_Position; }
  int32_t GetStoredItems() const { return m_StoredItems; }
  double GetLastCollection() const { return m_LastCollection; }
  // The text of day n's gift (1..10) as the window writes it, the daily animal by its uid.
  const char* GetGiftUid(int day) const;

  static const Quorvane::TTaggedRecord<CDailyReward>& Record();

  static bool OnTouchCB(void* gift, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnReleaseCB(void* gift, Quorvane::CUIObject* node, int32_t x, int32_t y);

 private:
  CDailyReward();
  ~CDailyReward();
  void FillDay(int day);
  void StartStamp(Quorvane::CUISprite* tick);

  CPlayer* m_Player = nullptr;
  IDailyRewardHooks* m_Hooks = nullptr;
  Quorvane::CLocalisedText* m_Texts = nullptr;
  const TFontSettings* m_Fonts = nullptr;
  Quorvane::CUIObject* m_Window = nullptr;     // one reference while it exists
  Quorvane::CUISprite* m_Highlight = nullptr;  // in the window
  Quorvane::CUISprite* m_Tick = nullptr;       // today's tick mark, in the window
  Quorvane::CUIAnimColor* m_Stamp = nullptr;
  float m_StampDelay = 0;
  float m_Pulse = 0;
  float m_HighlightAlpha = -1;
  bool m_Shown = false;
  bool m_PicturesAhead = false;  // the window's pictures were sent to be decoded
  // Closed with the back key: the HUD returns a frame later, so that the key leaves nothing else.
  bool m_HudDue = false;
  double m_LastCollection = 0;  // "lcdat"
  int32_t m_Position = 0;       // "rot"
  int32_t m_StoredItems = 0;    // "rwd"
};
