#pragma once
// The park's action menus. The object menu is a ring of round buttons that pops up in the middle
// of the screen over a selected object; the placement menu is a flat bar with confirm, flip and
// cancel and the price of what is being placed. The park decides which buttons show (the content
// flags) and acts on the presses through the press call-back.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/ui_sprite.h"

namespace Quorvane {
class CUIAnim;
class CUIButton;
class CUILabel;
class CUIPrice;
}  // namespace Quorvane

class CUIContextMenu : public Quorvane::CUISprite {
 public:
  enum ContentFlags : uint32_t {
    CANCEL = 1,
    ADD_ANIMAL = 2,
    HEAL = 4,
    INFO = 8,
    FEED = 16,
    MOVE = 32,
    PRICE_DOWN = 64,
    PRICE_UP = 128,
    SELL = 256,
    STORE = 512,
    VALID = 1024,
    WATER = 2048,
    FIRE = 4096,
    LEND = 8192,
    FLIP = 16384,
    PRICE_TAG = 0x80000000u,
  };
  enum EState { STATE_HIDDEN = 0, STATE_CLOSING = 1, STATE_OPEN = 2, STATE_OPENING = 3 };
  // Answers whether the press was used; called with the pressed button's flag.
  typedef bool (*PressCallback)(void* userData, uint32_t flag);
  static constexpr float kButtonSize = 70.f;
  static constexpr float kGrowSeconds = 0.15f;

  // picture: null for the ring's own background; width and height in reference pixels.
  CUIContextMenu(const char* picture, float width, float height);

  void Setup(uint32_t flags) { m_EnabledFlags = flags; }
  uint32_t GetEnabledFlags() const { return m_EnabledFlags; }
  void Show();
  void Hide();
  // Hidden at once, without the closing animation (a new placement replaces the last one).
  void HideNow();
  int GetState() const { return m_State; }
  bool IsFlagEnabled(uint32_t flag) const;
  void SetPressCallback(PressCallback callback, void* userData) {
    m_Callback = callback;
    m_CallbackData = userData;
  }
  void ButtonReleased(Quorvane::CUIButton* button);
  Quorvane::CUIButton* GetButton(uint32_t flag) const;
  Quorvane::CUIPrice* GetPriceTag() const { return m_PriceTag; }
  float GetReferenceWidth() const { return m_RefWidth; }
  float GetReferenceHeight() const { return m_RefHeight; }

  void UpdateBeforeChildren() override;

 protected:
  ~CUIContextMenu() override;
  struct SButton {
    Quorvane::CUIButton* m_Button = nullptr;  // held by the child link
    uint32_t m_Flag = 0;
    std::unique_ptr<Quorvane::CUIAnim> m_Grow;
  };
  // Advances the grow animations and ends an opening or a closing once they are done.
  void AnimateButtons();
  virtual void PlaceButtons();
  std::vector<SButton> m_Buttons;

 private:
  static void AddCaption(Quorvane::CUIButton& button, const char* text);

 protected:
 private:
  static bool OnButtonRelease(void* menu, Quorvane::CUIObject* node, int32_t x, int32_t y);
  void OnAnimDone();

  int m_State = STATE_HIDDEN;
  float m_RefWidth = 800, m_RefHeight = 480;
  float m_Width, m_Height;
  uint32_t m_EnabledFlags = 0;
  PressCallback m_Callback = nullptr;
  void* m_CallbackData = nullptr;
  Quorvane::CUIPrice* m_PriceTag = nullptr;  // held by the child link
};

class CUIContextMenuFlat : public CUIContextMenu {
 public:
  CUIContextMenuFlat();
  // 0 shows "-" without a currency; otherwise the amount beside the cash or the AP icon.
  void SetPrice(int32_t amount, bool inCash);
  // Why the placement is refused, in a strip under the bar; null hides the strip.
  void SetRefusal(const char* text);
  // The strip's height, in the bar's heights.
  static constexpr float kRefusalStripHeight = 0.25f;
  Quorvane::CUILabel* GetPriceLabel() const { return m_PriceLabel; }
  // The refusal's strip (its text is the child label); hidden while the placement is valid.
  Quorvane::CUISprite* GetRefusalStrip() const { return m_RefusalStrip; }
  Quorvane::CUILabel* GetRefusalLabel() const { return m_RefusalLabel; }
  Quorvane::CUISprite* GetCashIcon() const { return m_CashIcon; }
  Quorvane::CUISprite* GetStrongIcon() const { return m_StrongIcon; }

 protected:
  ~CUIContextMenuFlat() override = default;
  void PlaceButtons() override;

 private:
  Quorvane::CUILabel* m_PriceLabel = nullptr;
  Quorvane::CUISprite* m_CashIcon = nullptr;
  Quorvane::CUISprite* m_StrongIcon = nullptr;
  Quorvane::CUISprite* m_RefusalStrip = nullptr;
  Quorvane::CUILabel* m_RefusalLabel = nullptr;
};
