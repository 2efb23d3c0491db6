#pragma once
// A price tag: a money icon and a number on a small plate.
#include <cstdint>

#include "ui/ui_sprite.h"

namespace Quorvane {

class CUILabel;

class CUIPrice : public CUISprite {
 public:
  // The number uses the widget font (the game scene's font setting 3).
  CUIPrice();

  void SetValue(int32_t value);
  CUILabel* GetLabel() const { return m_Label; }

 protected:
  ~CUIPrice() override;

 private:
  CUILabel* m_Label;  // one reference besides the child link
};

}  // namespace Quorvane
