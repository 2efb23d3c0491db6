#include "race/race_entry.h"

#include "base/hash.h"
#include "base/system.h"
#include "hud/main_ui.h"
#include "map/zoo_map.h"
#include "platform/platform.h"
#include "race/race.h"
#include "race/race_ui.h"
#include "shell/game.h"
#include "shell/game_state_controller.h"
#include "shop/shop_parts.h"

CRaceEntry::CRaceEntry() : m_Race(std::make_unique<CRace>()) {
  m_Race->SetHooks(this);
  m_Page = new CRaceUI(*m_Race, this);
  m_Page->Quorvane::CUIObject::SetVisible(false);
}

CRaceEntry::~CRaceEntry() {
  m_Page->Release();
}

CMainUI* CRaceEntry::Hud() {
  return g_GamePtr ? g_GamePtr->GetHud() : nullptr;
}

bool CRaceEntry::IsRace(uint32_t stateNameHash) {
  return stateNameHash == s3eHashString(CRace::kStateName);
}

void CRaceEntry::Update() {
  if (!m_StartAsked) return;
  m_StartAsked = false;
  // The race page closes with the park behind it; the race state takes over.
  // The side menu and the notifications stay out of the race; the park shows them again when it
  // starts once more.
  if (CMainUI* hud = Hud()) {
    hud->OpenPage(CMainUI::PAGE_PARK);
    hud->ShowSideMenu(false);
    hud->ShowNotification(false);
  }
  CGameStateController::Get()->Start(CRace::kStateName);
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

// The race's kinds are the bonus display's own (cash, AP, a stored item).
void CRaceEntry::ShowBonus(EBonus kind, int32_t amount) {
  if (CMainUI* hud = Hud()) hud->ShowBonus(IZooHud::EBonus(kind), amount);
}

void CRaceEntry::SaveNow() {
  if (g_GamePtr) g_GamePtr->AutoSave(false);
}
