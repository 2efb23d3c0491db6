#pragma once
// The cash gift for a friend on the social map: three amounts, the ones the player cannot afford
// in red and not selectable, a stamp on the chosen one, and accept and refuse buttons. Modal
// while it shows.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/ui_sprite.h"

namespace Quorvane {
class CUIButton;
class CUILabel;
}  // namespace Quorvane

class CUIGift : public Quorvane::CUISprite {
 public:
  static constexpr uint32_t kAmounts[] = {1000, 2000, 5000};
  static constexpr int kNone = -1;
  // Accepted: the gift of amount for the player recipientId.
  using SendCallback = void (*)(void* userData, const std::string& recipientId, uint32_t amount);

  CUIGift();
  void SetSendCallback(void* userData, SendCallback callback) {
    m_SendUser = userData;
    m_Send = callback;
  }
  // toLine: the recipient's line as shown; nothing without an id.
  void SetRecipient(const char* toLine, const std::string& recipientId);
  void SetObject(const char* objectLine);
  // cash: the player's cash now; the amounts above it show in red. Selects the first gift.
  void Show(int64_t cash);
  void Hide();
  // The gift at index when the cash covers it, else none (the stamp hides).
  void SelectGift(int index);

  int GetSelected() const { return m_Selected; }
  const std::string& GetRecipient() const { return m_Recipient; }
  Quorvane::CUIButton* GetGiftIcon(int index) const;
  Quorvane::CUILabel* GetGiftLabel(int index) const;
  Quorvane::CUIButton* GetAcceptButton() const { return m_Accept; }
  Quorvane::CUIButton* GetRefuseButton() const { return m_Refuse; }
  Quorvane::CUISprite* GetStamp() const { return m_Stamp; }

 protected:
  ~CUIGift() override = default;

 private:
  struct SGift {
    Quorvane::CUIButton* icon = nullptr;  // children, held by the panel
    Quorvane::CUILabel* label = nullptr;
    uint32_t amount = 0;
  };
  static bool OnTouchCB(void* panel, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnGiftCB(void* panel, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnAnswerCB(void* panel, Quorvane::CUIObject* node, int32_t x, int32_t y);

  std::vector<SGift> m_Gifts;
  Quorvane::CUILabel* m_To = nullptr;
  Quorvane::CUILabel* m_Object = nullptr;
  Quorvane::CUIButton* m_Accept = nullptr;
  Quorvane::CUIButton* m_Refuse = nullptr;
  Quorvane::CUISprite* m_Stamp = nullptr;
  std::string m_Recipient;
  int64_t m_Cash = 0;
  int m_Selected = kNone;
  void* m_SendUser = nullptr;
  SendCallback m_Send = nullptr;
};
