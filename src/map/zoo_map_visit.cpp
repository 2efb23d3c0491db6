// A visited park: the panel with its owner's name and the back button that leads a touch player
// back to the social map, and the date its objects live by (the own park's, as on the player's
// device the visit happens today).
#include "base/save.h"
#include "map/zoo_map.h"
#include "resources/rsc_manager.h"
#include "shell/player.h"
#include "sim/simulator.h"
#include "ui/dialog_style.h"
#include "ui/ui_adapt.h"
#include "ui/ui_button.h"
#include "ui/ui_display_param.h"
#include "ui/ui_handler.h"
#include "ui/ui_label.h"
#include "ui/ui_sprite.h"

namespace {

constexpr uint32_t kAll = Quorvane::CUIDisplayParam::ALL_FLAGS;
constexpr uint32_t kVisitPanelPriority = 1024;

// The own park's date with the visited park's own state, day length and flags.
class CVisitDate : public IGpParkHooks {
 public:
  CVisitDate(const IGpParkHooks& own, const IGpParkHooks& visited) : m_Own(own), m_Visited(visited) {}
  float GetCurrentDate() const override { return m_Own.GetCurrentDate(); }
  bool IsSimulating() const override { return m_Visited.IsSimulating(); }
  float GetDayLength() const override { return m_Visited.GetDayLength(); }
  uint32_t GetQuestFlags() const override { return m_Visited.GetQuestFlags(); }

 private:
  const IGpParkHooks& m_Own;
  const IGpParkHooks& m_Visited;
};

}  // namespace

void CZooMap::SetDateSource(const IGpParkHooks* own) {
  m_DateSource = own;
  WireParkParts();
}

std::unique_ptr<IGpParkHooks> CZooMap::MakeVisitDate(const IGpParkHooks& own, const IGpParkHooks& visited) {
  return std::make_unique<CVisitDate>(own, visited);
}

void CZooMap::BuildVisitPanel(Quorvane::CSave* save) {
  ReleaseVisitPanel();
  // The owner's name as the visited save holds it, read into a profile of its own.
  CPlayer owner;
  owner.m_TakeIdentityFromSave = true;
  if (save) owner.Deserialize(save);
  m_OwnerName = owner.m_Nickname.GetData() ? owner.m_Nickname.GetData() : "";

  m_VisitPanel = new Quorvane::CUIObject();
  m_VisitPanel->AddDisplayParam(Quorvane::CUIDisplayParam(kAll, 0, 0, 1, 1, false));
  auto* plate = Quorvane::AddNamedChild<Quorvane::CUISprite>(*m_VisitPanel, "zoo_name_panel");
  plate->SetTexture(g_RscManager.GetRscPath("worldmap/zoo_empty").c_str());
  plate->AddDisplayParam(Quorvane::CUIDisplayParam(kAll, 0, 0.8333333f, 0.15f, 0.16875f, true));
  auto* name = Quorvane::AddNamedChild<Quorvane::CUILabel>(*plate, "owner");
  if (m_Fonts) name->SetFont((*m_Fonts)[0]);
  name->m_ShrinkToFit = true;
  name->SetText(m_OwnerName.c_str());
  name->AddDisplayParam(
      Quorvane::CUIDisplayParam(kAll, 0.09166667f, 0.22222222f, 0.80833334f, 0.19753087f, true));
  auto* back = Quorvane::AddNamedChild<Quorvane::CUIButton>(*m_VisitPanel, "back");
  back->SetTexture(Quorvane::CUIButton::STATE_ON, g_RscManager.GetRscPath("ui/shop/bt_cancel").c_str());
  Quorvane::CUIDisplayParam corner(kAll, 0.92f, 0, 0.08f, 0.13333334f, true);
  Quorvane::UIDP_ADAPT_VT(corner);
  back->AddDisplayParam(corner);
  back->RegisterOnRelease(this, &OnVisitBackCB);
  m_VisitPanel->Invalidate(true);
  Quorvane::CUIHandler::Get()->RegisterUI(m_VisitPanel, kVisitPanelPriority);
}

void CZooMap::ReleaseVisitPanel() {
  m_VisitBackPressed = false;
  if (!m_VisitPanel) return;
  if (Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Peek()) handler->RemoveUI(m_VisitPanel);
  m_VisitPanel->Release();
  m_VisitPanel = nullptr;
}

bool CZooMap::OnVisitBackCB(void* map, Quorvane::CUIObject*, int32_t, int32_t) {
  // The park (and this button with it) goes in the frame's update, not inside its own call-back.
  static_cast<CZooMap*>(map)->m_VisitBackPressed = true;
  return true;
}
