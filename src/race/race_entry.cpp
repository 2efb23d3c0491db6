#include "race/race_entry.h"

#include "base/hash.h"
#include "base/system.h"
#include "map/zoo_map.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "race/race.h"
#include "race/race_ui.h"
#include "shell/game.h"
#include "shell/game_state_controller.h"
#include "shop/shop_parts.h"
#include "ui/ui_handler.h"

namespace {

// Above the park's own interface, below the message boxes.
constexpr uint32_t kPagePriority = 2;

}  // namespace

CRaceEntry::CRaceEntry() : m_Race(std::make_unique<CRace>()) {
  m_Race->SetHooks(this);
  m_Page = new CRaceUI(*m_Race, this);
  m_Page->Quorvane::CUIObject::SetVisible(false);
}

CRaceEntry::~CRaceEntry() {
  ClosePage();
  m_Page->Release();
}

bool CRaceEntry::IsRace(uint32_t stateNameHash) {
  return stateNameHash == s3eHashString(CRace::kStateName);
}

void CRaceEntry::OpenPage() {
  m_PageOpen = true;
  m_Page->OnPageOpen(0);
  Quorvane::CUIHandler::Get()->RegisterUI(m_Page, kPagePriority);
}

void CRaceEntry::ClosePage() {
  if (!m_PageOpen) return;
  m_PageOpen = false;
  if (Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Peek()) handler->RemoveUI(m_Page);
  m_Page->Quorvane::CUIObject::SetVisible(false);
  m_Page->OnPageClose();
}

void CRaceEntry::Update() {
  CGameStateController* controller = CGameStateController::Get();
  if (m_StartAsked) {
    m_StartAsked = false;
    ClosePage();
    controller->Start(CRace::kStateName);
    return;
  }
  const bool inPark = controller->IsCurrentState(CGame::kParkState);
  if (!m_PageOpen && inPark && Quorvane::g_System.GetTouchManager().IsKeyPressedThisFrame(platform::key::Tab))
    OpenPage();
  if (!m_PageOpen) return;
  if (!inPark || m_Page->WantsClose() ||
      Quorvane::g_System.GetTouchManager().IsKeyPressedThisFrame(platform::key::Back)) {
    ClosePage();
    return;
  }
  m_Page->Update();
}

void CRaceEntry::Draw() {
  if (m_PageOpen) m_Page->Draw();
}

CPlayer* CRaceEntry::GetPlayer() {
  return g_GamePtr ? g_GamePtr->GetPlayer() : nullptr;
}

CSimulator* CRaceEntry::GetSimulator() {
  CZooMap* park = g_GamePtr ? g_GamePtr->GetZooMap() : nullptr;
  return park ? &park->GetParkSimulator() : nullptr;
}

bool CRaceEntry::StoreItem(const char* uid) {
  CShopParts* shop = g_GamePtr ? g_GamePtr->GetShop() : nullptr;
  return shop && shop->GetCatalog().StoreItem(uid, nullptr);
}

void CRaceEntry::ShowBonus(EBonus /*kind*/, int32_t /*amount*/) {}

void CRaceEntry::SaveNow() {
  if (g_GamePtr) g_GamePtr->AutoSave(false);
}
