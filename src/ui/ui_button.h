#pragma once
// A node with a picture per state (normal, pressed, highlighted, off) that handles its own press
// and release inside an active area, passing them on to the owner's call-backs.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "ui/ui_object.h"
#include "ui/ui_picture.h"

namespace Quorvane {

class CUIButton : public CUIObject {
 public:
  enum EButtonState : int32_t {
    STATE_NONE = -1,  // no picture yet
    STATE_ON = 0,
    STATE_PRESSED = 1,
    STATE_HIGHLIGHTED = 2,
    STATE_OFF = 3,
  };
  static constexpr int STATE_COUNT = 4;

  CUIButton();

  // Replaces the picture of one state; the first normal picture makes the button show.
  void SetTexture(int32_t state, const char* name, const std::optional<SUISubRect>& sub = std::nullopt);
  static std::unique_ptr<CSprite> CreateSprite(const char* name, const std::optional<SUISubRect>& sub) {
    return MakeUISprite(name, sub);
  }
  void DeleteSprite(int32_t state);
  CSprite* GetSprite(int32_t state) const;

  // The owner's call-backs, called by the button's own handlers.
  void RegisterOnTouch(void* userData, UITouchCallback function) override;
  void RegisterOnRelease(void* userData, UITouchCallback function) override;

  void UpdateBeforeChildren() override;
  void Draw() override;

  // Set directly by owners: STATE_HIGHLIGHTED, STATE_OFF, or STATE_ON to restore.
  int32_t m_State = STATE_NONE;
  // Left, top, width, height in fractions of the node's rectangle.
  float m_ActiveLeft = 0, m_ActiveTop = 0, m_ActiveWidth = 1, m_ActiveHeight = 1;

 protected:
  ~CUIButton() override = default;

 private:
  static bool OnTouchInternal(void* userData, CUIObject* node, int32_t x, int32_t y);
  static bool OnReleaseInternal(void* userData, CUIObject* node, int32_t x, int32_t y);
  bool InActiveArea(int32_t x, int32_t y) const;
  // The picture of the current state, else the normal one.
  CSprite* CurrentSprite() const;

  std::array<std::unique_ptr<CSprite>, STATE_COUNT> m_Sprites;
  SUICallback<UITouchCallback> m_UserTouch, m_UserRelease;
};

}  // namespace Quorvane
