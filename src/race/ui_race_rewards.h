#pragma once
// The column at the right of the race that lists the five prizes, first place on top: an item's
// shop icon, or a cash or AP picture with its amount.
#include <vector>

#include "race/race_rules.h"
#include "ui/ui_sprite.h"

namespace Quorvane {
class CUILabel;
}

class CUIRaceRewards : public Quorvane::CUISprite {
 public:
  struct SRow {
    Quorvane::CUISprite* m_Picture = nullptr;  // null for a prize of an unknown type
    Quorvane::CUILabel* m_Label = nullptr;     // null for an item
  };

  CUIRaceRewards();
  // Builds the rows once; a second call changes nothing.
  void Fill(const std::vector<SGotchaReward>& rewards);
  const std::vector<SRow>& GetRows() const { return m_Rows; }

 protected:
  ~CUIRaceRewards() override = default;

 private:
  std::vector<SRow> m_Rows;
};
