#pragma once
// The panel in which the player picks a runner: one button per runner's shop icon, three above
// and two centred below. A tap picks only once the panel has slid fully in.
#include <cstdint>
#include <utility>
#include <vector>

#include "race/ui_race_panel.h"

namespace Quorvane {
class CUIButton;
class CUILabel;
}  // namespace Quorvane

class CUIAnimalSelection : public CUIRacePanel {
 public:
  CUIAnimalSelection() = default;

  void BuildUI();
  void ReleaseUI();
  // One button per uid, in order.
  void SetAnimals(const std::vector<uint32_t>& uids, const std::vector<const char*>& names);
  // Also forgets the last pick.
  void Show() override;
  // The uid of the runner picked, 0 for none yet.
  uint32_t GetPickedUID() const { return m_PickedUID; }
  const std::vector<std::pair<uint32_t, Quorvane::CUIButton*>>& GetRunners() const { return m_Runners; }

  static bool OnAnimalRelease(void* selection, Quorvane::CUIObject* button, int32_t x, int32_t y);

 protected:
  ~CUIAnimalSelection() override = default;

 private:
  bool Pick(Quorvane::CUIObject* button);

  std::vector<std::pair<uint32_t, Quorvane::CUIButton*>> m_Runners;
  Quorvane::CUILabel* m_Label = nullptr;
  uint32_t m_PickedUID = 0;
};
