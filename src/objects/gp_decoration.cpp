/*
 * Runs a plant's water and health against the length of the park's day. Update drains the water
 * and then raises or lowers health by whether water is left; Water refills it and raises a signal
 * that TakeJustWatered hands out once. GetArgus turns the health into the sale value, and the
 * record carries both levels but not the signal.
 */
#include "objects/gp_decoration.h"

#include <algorithm>

#include "base/chunk_fast_parser.h"
#include "base/system.h"
#include "map/grid.h"
#include "map/iso_map.h"
#include "objects/gp_park_hooks.h"
#include "objects/gp_record_rows.h"
#include "sim/logic_rsc.h"

CGpDecoration::CGpDecoration(CIsoMap* map) : CGpObject(map) {
  m_Type = GP_DECORATION;
}

void CGpDecoration::Update() {
  const IGpParkHooks* hooks = GetHooks();
  if (!hooks || !hooks->IsSimulating() || !m_Logic || !m_Logic->IsAlive()) return;
  const float dayLength = hooks->GetDayLength();
  // Written this way round so that NaN is turned away along with zero and negative lengths, before
  // the division below.
  if (!(dayLength > 0)) return;
  const float dt = Quorvane::g_System.GetGameStep();
  const float share = dt / dayLength;
  m_Water = std::clamp(m_Water - share, 0.f, 1.f);
  // With a day of 100 and a step of 1, full water lasts about 100 steps and full health about 100
  // more. A watered plant gains 0.5 a step, so it recovers in 2.
  if (m_Water > 0) {
    m_Health += dt * 0.5f;
  } else {
    m_Health -= share;
  }
  m_Health = std::clamp(m_Health, 0.f, 1.f);
}

void CGpDecoration::Water() {
  m_Water = 1.f;
  m_JustWatered = true;
}

bool CGpDecoration::TakeJustWatered() {
  const bool watered = m_JustWatered;
  m_JustWatered = false;
  return watered;
}

bool CGpDecoration::AddGridElement(const CGridElement* tile) {
  const bool present = CGpObject::AddGridElement(tile);
  // The type is written even when the tile was already held; a tile outside the map's grid gets
  // none.
  if (CGridElement* writable = GridTile(tile)) m_Map->GetGrid().SetType(*writable, CGrid::TILE_DECORATION);
  return present;
}

void CGpDecoration::AcquireOccupation() {
  SetTileTypes(CGrid::TILE_DECORATION);
}

// (0.1 + 0.7 h) P, written so that exact shares (h = 0.5: 45 of 100) are not truncated a unit low.
int CGpDecoration::GetArgus() const {
  return GetLivingArgus(m_Health);
}

void CGpDecoration::Copy(const CGpObject& source) {
  CGpObject::Copy(source);
  if (const auto* decoration = dynamic_cast<const CGpDecoration*>(&source)) {
    m_Water = decoration->m_Water;
    m_Health = decoration->m_Health;
    m_JustWatered = decoration->m_JustWatered;
  }
}

const TGpClassRecord<CGpDecoration>& CGpDecoration::ClassRecord() {
  static const TGpClassRecord<CGpDecoration> record{
      {"health", StoredLevel<CGpDecoration, &CGpDecoration::m_Health, 1>()},
      {"water", StoredLevel<CGpDecoration, &CGpDecoration::m_Water, 1>()},
  };
  return record;
}

void CGpDecoration::Serialize(Quorvane::CChunkFastParser& parser) const {
  CGpObject::Serialize(parser);
  ClassRecord().Write(*this, parser);
}

bool CGpDecoration::Deserialize(Quorvane::CChunkFastParser& parser, bool skipTiles) {
  return CGpObject::Deserialize(parser, skipTiles) && ClassRecord().Read(*this, parser, skipTiles);
}
