/*
 * Sets up the park's parts, connects them to each other, and answers small questions about taps,
 * tiles and objects. The map owns a simulator but may run on another one; WireParkParts settles
 * which is used and runs again after a change of player or simulator, because the parts hold plain
 * pointers that would otherwise go stale. The HUD and the statistics are optional: calls meant for
 * them are dropped while they are not set.
 */
#include "map/zoo_map.h"

#include "base/system.h"
#include "map/effects/park_effects.h"
#include "map/park_builder.h"
#include "map/path_finder.h"
#include "map/zoo_sim_park.h"
#include "objects/gp_enclosure.h"
#include "objects/park_characters.h"
#include "sim/simulator.h"
#include "ui/ui_handler.h"

CZooMap::CZooMap()
    : m_Builder(std::make_unique<CParkBuilder>(*this, static_cast<IParkBuilderHooks*>(this))),
      m_ParkEffects(std::make_unique<CParkEffects>(*this)),
      m_ParkCharacters(std::make_unique<CParkCharacters>(*this)),
      m_ParkSimulator(std::make_unique<CSimulator>(nullptr)),
      m_SimPark(std::make_unique<CZooSimPark>(*this, *m_ParkCharacters)) {
  m_Characters = m_ParkCharacters.get();
  m_ParkCharacters->SetEffects(m_ParkEffects.get());
  WireParkParts();
}

CZooMap::~CZooMap() {
  CZooMap::Shut();
}

void CZooMap::NewPark() {
  Shut();
  m_Grid.Initialize(kNewParkSide, kNewParkSide);
  SetPathFinder(new CPathFinder(&m_Grid));
  if (const CGridElement* middle = m_Grid.GetElementAt(kNewParkSide / 2, kNewParkSide / 2))
    SetCameraPosition(*middle);
  m_Mode = MODE_NORMAL;
}

void CZooMap::SetPlayer(CPlayer* player) {
  m_Player = player;
  // Asked before the old simulator is destroyed, while its address can still be compared. If it
  // was the one in use, m_Simulator is reset to null so that WireParkParts picks the new one; a
  // simulator given from outside stays in use.
  const bool own = m_Simulator == m_ParkSimulator.get();
  m_ParkSimulator = std::make_unique<CSimulator>(player);
  if (own) m_Simulator = nullptr;
  WireParkParts();
}

void CZooMap::SetSimulator(IZooSimulator* simulator) {
  m_Simulator = simulator;
  WireParkParts();
}

void CZooMap::WireParkParts() {
  if (!m_Simulator) m_Simulator = m_ParkSimulator.get();
  // Read, changed and written back, so that the other hooks keep their values.
  SSimHooks hooks = m_ParkSimulator->GetHooks();
  hooks.m_Park = m_SimPark.get();
  hooks.m_Characters = m_SimPark.get();
  m_ParkSimulator->SetHooks(hooks);
  // The visit date is made from the park's simulator, so it is made anew with it; when there is
  // one, it serves as the park hooks in the simulator's place.
  m_VisitDate = m_DateSource ? MakeVisitDate(*m_DateSource, *m_ParkSimulator) : nullptr;
  SetParkHooks(m_VisitDate ? m_VisitDate.get() : static_cast<IGpParkHooks*>(m_ParkSimulator.get()));
  m_ParkCharacters->SetSimulator(m_Simulator);
  // Satisfaction comes from the park's own simulator even when m_Simulator is another. The
  // callback receives it as a bare pointer, so it has to be registered again whenever that
  // simulator is replaced.
  m_ParkCharacters->SetSatisfactionSource(
      [](void* user, CGpVisitor::Satisfaction& out) {
        out = static_cast<CSimulator*>(user)->GetVisitorStatisfaction(false);
        return true;
      },
      m_ParkSimulator.get());
}

IZooSimulator& CZooMap::GetSimulator() {
  return *m_Simulator;
}

void CZooMap::AddAnimalDrawable(CGpEnclosure& pen, CGpObject& animal) {
  m_ParkCharacters->AddAnimalDrawable(pen, animal);
}

void CZooMap::AddCharacterDrawable(CGpObject& employee) {
  m_ParkCharacters->AddCharacterDrawable(employee);
}

void CZooMap::ClearCharacters(const CGridElement& tile) {
  m_ParkCharacters->RemoveVisitor(tile);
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
  // A tap is a release: the finger was down in the last touch state, is up or gone now, and the
  // scroll distance is below 25. The position is therefore taken from the last state.
  if (!last || !last->down || (now && now->down) || GetScrollDistance() >= kTapScrollLimit) return false;
  position = {float(last->x), float(last->y)};
  return true;
}

CGridElement* CZooMap::TappedTile() const {
  // A scripted tap wins over the touches and is not cleared here, so it answers every call until
  // its setter removes it.
  if (m_ScriptedTap) return m_ScriptedTap;
  Vec2f position;
  if (!ReadTap(position)) return nullptr;
  return const_cast<CZooMap*>(this)->ScreenToMap(position);
}

CGridElement* CZooMap::GetSpawnTile(bool roadRequired) {
  // In a new park of 42 by 42 this is tile (1, 21).
  CGridElement* tile = m_Grid.GetElementAt(1, m_Grid.GetHeight() / 2);
  if (roadRequired && tile && tile->m_Type != CGrid::TILE_ROAD) return nullptr;
  return tile;
}

int CZooMap::GetNbObjects(const CLogicRsc* logic) const {
  int count = 0;
  for (const CGpObject* object : m_Objects) {
    if (object->GetLogic() == logic) ++count;
    if (object->GetType() != CGpObject::GP_ENCLOSURE) continue;
    // Animals held by a pen are reached through it, whatever the pen's own kind.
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
