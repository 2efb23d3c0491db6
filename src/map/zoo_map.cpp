#include "map/zoo_map.h"

#include "base/system.h"
#include "map/park_builder.h"
#include "map/path_finder.h"
#include "map/zoo_map_economy.h"
#include "objects/gp_enclosure.h"
#include "ui/ui_handler.h"

CZooMap::CZooMap()
    : m_Builder(std::make_unique<CParkBuilder>(*this, static_cast<IParkBuilderHooks*>(this))),
      m_PlayerEconomy(std::make_unique<CZooPlayerEconomy>()) {}

CZooMap::~CZooMap() {
  CZooMap::Shut();
}

void CZooMap::Initialize() {
  CIsoMap::Initialize();
  NewPark();
}

void CZooMap::Shut() {
  CancelEdit();
  m_SelectedObject = nullptr;
  m_SelectedDrawable = nullptr;
  CIsoMap::Shut();
  m_Mode = MODE_NO_PARK;
}

void CZooMap::NewPark() {
  Shut();
  m_Grid.Initialize(kNewParkSide, kNewParkSide);
  SetPathFinder(new CPathFinder(&m_Grid));
  if (const CGridElement* middle = m_Grid.GetElementAt(kNewParkSide / 2, kNewParkSide / 2))
    SetCameraPosition(*middle);
  m_Mode = MODE_NORMAL;
}

void CZooMap::Start() {
  CIsoMap::Start();
  if (m_Grid.GetWidth() != 0) return;
  // Entering without a park: a new one, with grass on every tile, the scenery around it and the
  // entrance, which comes with the gift a repaired park's entrance brings.
  Initialize();
  const bool visited = m_ParkMode != PARK_OWN;
  if (m_Builder->BuildMap() && !visited) GiveEntranceGift(CParkBuilder::kEntranceGift);
  m_Builder->CheckEntrance(visited);
}

void CZooMap::Update() {
  // Input reads the touches before the camera consumes a long drag.
  if (m_Mode == MODE_PLACING || m_Mode == MODE_MOVING)
    UpdateInput();
  else if (m_Mode == MODE_NORMAL)
    UpdateSelection();
  CIsoMap::Update();
}

void CZooMap::Draw() {
  CIsoMap::Draw();
  // The tile grid helps while something is being placed or moved.
  if (m_Mode == MODE_PLACING || m_Mode == MODE_MOVING) DrawGrid();
}

void CZooMap::End(const char* /*next*/) {}

void CZooMap::SetPlayer(CPlayer* player) {
  m_Player = player;
  m_PlayerEconomy->SetPlayer(player);
}

IZooSimulator& CZooMap::GetSimulator() {
  return m_Simulator ? *m_Simulator : *m_PlayerEconomy;
}

void CZooMap::SetParkMode(uint32_t mode, const char* ownerId) {
  m_ParkMode = mode;
  m_OwnerId = ownerId ? ownerId : "";
}

bool CZooMap::IsInputHeld() const {
  const Quorvane::CUIHandler* ui = Quorvane::CUIHandler::Peek();
  return ui && ui->IsHandled();
}

bool CZooMap::ReadTap(Vec2f& position) const {
  Quorvane::CTouchManager& touches = Quorvane::g_System.GetTouchManager();
  const Quorvane::CTouchManager::STouch* last = touches.GetLastTouch(0);
  const Quorvane::CTouchManager::STouch* now = touches.GetTouch(0);
  if (!last || !last->down || (now && now->down) || GetScrollDistance() >= kTapScrollLimit) return false;
  position = {float(last->x), float(last->y)};
  return true;
}

CGridElement* CZooMap::TappedTile() const {
  Vec2f position;
  if (!ReadTap(position)) return nullptr;
  return const_cast<CZooMap*>(this)->ScreenToMap(position);
}

CGridElement* CZooMap::GetSpawnTile(bool roadRequired) {
  CGridElement* tile = m_Grid.GetElementAt(1, m_Grid.GetHeight() / 2);
  if (roadRequired && tile && tile->m_Type != CGrid::TILE_ROAD) return nullptr;
  return tile;
}

int CZooMap::GetNbObjects(const CLogicRsc* logic) const {
  int count = 0;
  for (const CGpObject* object : m_Objects) {
    if (object->GetLogic() == logic) ++count;
    if (object->GetType() != CGpObject::GP_ENCLOSURE) continue;
    for (const CGpObject* animal : static_cast<const CGpEnclosure*>(object)->GetAnimals())
      if (animal->GetLogic() == logic) ++count;
  }
  return count;
}

int CZooMap::GetEnclosureCount() const {
  int count = 0;
  for (const CGpObject* object : m_Objects)
    if (object->GetType() == CGpObject::GP_ENCLOSURE) ++count;
  return count;
}

CGpEnclosure* CZooMap::GetEnclosureAt(const CGridElement* tile) const {
  return static_cast<CGpEnclosure*>(GetGpFromElem(tile, CGpObject::GP_ENCLOSURE));
}

void CZooMap::Play(const char* sfx) {
  if (m_Hud) m_Hud->PlaySFX(sfx);
}

void CZooMap::Blink(IZooHud::EBlink what) {
  if (m_Hud) m_Hud->Blink(what);
}

void CZooMap::AddStat(int category, int64_t amount) {
  if (m_Stats) m_Stats->Add(category, amount);
}
