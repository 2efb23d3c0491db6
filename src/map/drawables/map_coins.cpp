#include "map/drawables/map_coins.h"

#include "base/system.h"
#include "map/iso_map.h"
#include "ui/screen.h"

CMapCoins::CMapCoins() : CMapDrawable(KIND_COINS) {}

void CMapCoins::Spawn(const CIsoMap& map, const CGridElement& tile) {
  // Set here rather than through SetMapPosition: coins are placed every frame anyway, and a change
  // from outside an update would make the map update every drawable once.
  const Vec2f at = map.MapToScreen(tile);
  m_MapPosition = {at.x + map.GetLogicTileSize().x, at.y};
  SetPriority(uint32_t(map.GetPriority(tile)));
  StartFX();
}

void CMapCoins::StartFX() {
  if (m_Effect) m_Effect->Start();
  m_Running = true;
}

bool CMapCoins::IsDone() const {
  return m_Running && (!m_Effect || m_Effect->IsDone());
}

void CMapCoins::Update(CIsoMap& map) {
  if (!m_Running || !m_Effect) return;
  m_Effect->Place(map.ToScreen(m_MapPosition), map.GetZoom() * CScreen::GetScaleRatio());
  m_Effect->Update(Quorvane::g_System.GetGameStep());
}

void CMapCoins::Draw() {
  if (m_Running && m_Effect) m_Effect->Draw();
}
