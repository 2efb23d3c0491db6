/*
 * Builds a sliding panel of runner buttons and remembers the uid of the one tapped. BuildUI must
 * come before SetAnimals, because it drops all earlier buttons. A button's release reaches Pick
 * through the static call-back; a pick stores the uid and starts the hide slide, and the owner
 * reads the result from GetPickedUID.
 */
#include "race/ui_animal_selection.h"

#include "race/race_ui_common.h"
#include "ui/dialog_style.h"
#include "ui/ui_button.h"
#include "ui/ui_label.h"
#include "ui/ui_layout.h"

namespace {

// Takes every touch; the choice itself is made on release.
bool AcceptTouch(void*, Quorvane::CUIObject*, int32_t, int32_t) {
  return true;
}

}  // namespace

void CUIAnimalSelection::BuildUI() {
  ReleaseUI();
  BuildPanel();
  Quorvane::CUILayout layout(800, 480);
  layout.Add("label", Quorvane::CUIDisplayParam::ALL_FLAGS, 140, 300, 535, 150, true);
  m_Label = Quorvane::AddNamedChild<Quorvane::CUILabel>(*this, "label");
  RaceUI::SetLabelFont(*m_Label, 3);
  m_Label->m_ShrinkToFit = true;
  m_Label->SetText(RaceUI::Text("race_animal_selection"));
  layout.Apply(this);
  Invalidate(true);
}

void CUIAnimalSelection::ReleaseUI() {
  ReleasePanel();
  m_Runners.clear();
  m_Label = nullptr;
  m_PickedUID = 0;
}

void CUIAnimalSelection::SetAnimals(const std::vector<uint32_t>& uids,
                                    const std::vector<const char*>& names) {
  // The shorter list sets the number of buttons. They are appended, so a second call without
  // BuildUI adds to the first set.
  for (size_t i = 0; i < uids.size() && i < names.size(); ++i) {
    auto* button = new Quorvane::CUIButton;
    button->SetName(names[i]);
    button->SetTexture(Quorvane::CUIButton::STATE_ON, RaceUI::ShopIcon(names[i]).c_str());
    // For i = 3 and 4 the lower row gives x = 0.2396 and 0.5729, with a gap of 0.0833 between the
    // buttons.
    const float n = float(i);
    // Three in the upper row, the other two centred under them.
    const float x = i <= 2 ? 0.15625f + 0.25f * n : 0.15625f + 0.25f * (n - 3) + 0.083333336f * (n - 2);
    const float y = i <= 2 ? 0.15f : 0.45416668f;
    button->AddDisplayParam(
        Quorvane::CUIDisplayParam(Quorvane::CUIDisplayParam::ALL_FLAGS, x, y, 0.25f, 0.33333334f, true));
    button->RegisterOnTouch(this, &AcceptTouch);
    button->RegisterOnRelease(this, &OnAnimalRelease);
    AddChild(button);
    m_Runners.emplace_back(uids[i], button);
    // Drops the creator's reference, leaving the button to the panel; m_Runners only points at it.
    button->Release();
  }
  Invalidate(true);
}

void CUIAnimalSelection::Show() {
  m_PickedUID = 0;
  CUIRacePanel::Show();
}

bool CUIAnimalSelection::OnAnimalRelease(void* selection, Quorvane::CUIObject* button, int32_t, int32_t) {
  return static_cast<CUIAnimalSelection*>(selection)->Pick(button);
}

bool CUIAnimalSelection::Pick(Quorvane::CUIObject* button) {
  // While the panel still slides, a tap picks nothing.
  if (m_PanelState != PANEL_SHOWN) return false;
  for (const auto& [uid, runner] : m_Runners) {
    if (runner != button) continue;
    m_PickedUID = uid;
    // Hiding leaves PANEL_SHOWN at once, so a second tap cannot change the pick.
    Hide();
    return true;
  }
  return false;
}
