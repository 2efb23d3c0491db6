// What the park builder asks of the park: selling what stands where a missing entrance goes,
// paying for a road tile cut away, and the gift of a new entrance.
#include "map/zoo_map.h"
#include "objects/gp_road.h"
#include "shell/player.h"
#include "sim/logic_rsc.h"

void CZooMap::Sell(CGpObject& object) {
  SellObject(&object);
}

void CZooMap::PayForRoadTile(const CGpRoad& road) {
  const int32_t value = road.GetArgus();
  GetSimulator().AddIncome(value);
  AddStat(IZooStats::kSales, value);
  if (road.GetLogic()) GetSimulator().AddPopularity(-int32_t(road.GetLogic()->GetPopularity()));
}

void CZooMap::GiveEntranceGift(int amount) {
  if (!m_Player) return;
  m_Player->AddAP(amount);
  AddStat(IZooStats::kStrongReceived, amount);
  if (m_Hud) m_Hud->ShowBonus(IZooHud::BONUS_STRONG, amount);
}
