/*
 * Holds a rectangle of the map locked by clearing the unlocked flag of its tiles. Lock collects
 * the tiles and clears their flags; Unlock sets the flags again and drops the tiles. Tile types
 * are left alone, and the record stores the locked flag after the base part, whose tiles it needs.
 */
#include "objects/gp_locked_zone.h"

#include <algorithm>

#include "base/chunk_fast_parser.h"
#include "map/grid.h"
#include "map/iso_map.h"
#include "objects/gp_record_rows.h"

CGpLockedZone::CGpLockedZone(CIsoMap* map) : CGpObject(map) {
  m_Type = GP_LOCKED_ZONE;
}

void CGpLockedZone::SetTilesUnlocked(bool unlocked) {
  for (const CGridElement* tile : m_Tiles)
    if (CGridElement* writable = GridTile(tile)) writable->m_Unlocked = unlocked;
}

void CGpLockedZone::Lock(uint32_t x, uint32_t width, uint32_t y, uint32_t height) {
  if (m_Map) {
    // Past 256 the wrapped coordinates only repeat.
    const uint32_t across = std::min(width, 256u), down = std::min(height, 256u);
    for (uint32_t i = 0; i < across; ++i) {
      for (uint32_t j = 0; j < down; ++j) {
        // The mask wraps coordinates: x = 250 with a width of 10 takes columns 250 to 255, then 0
        // to 3. On a smaller grid the lookup can give null.
        CGridElement* tile = m_Map->GetGrid().GetElementAt((x + i) & 0xFF, (y + j) & 0xFF);
        if (!tile) continue;
        tile->m_Unlocked = false;
        AddGridElement(tile);
      }
    }
  }
  m_Locked = true;
}

void CGpLockedZone::Unlock() {
  m_Locked = false;
  // Must come before the clear, as it finds the tiles through m_Tiles.
  SetTilesUnlocked(true);
  m_Tiles.clear();
  TilesChanged();
}

const TGpClassRecord<CGpLockedZone>& CGpLockedZone::ClassRecord() {
  using Record = TGpClassRecord<CGpLockedZone>;
  static const Record record{
      // A zone read as locked locks its tiles again.
      {"locked", Record::SCustom{[](const CGpLockedZone& zone, Quorvane::CChunkFastParser& parser) {
                                   parser.Bool(zone.m_Locked);
                                 },
                                 [](CGpLockedZone& zone, Quorvane::CChunkFastParser& parser, bool) {
                                   zone.m_Locked = parser.Bool();
                                   // The base part has already filled m_Tiles; with skipTiles
                                   // there are none to lock. A zone read as unlocked leaves the
                                   // flags untouched.
                                   if (zone.m_Locked) zone.SetTilesUnlocked(false);
                                   return Quorvane::EFieldRead::Whole;
                                 }}},
  };
  return record;
}

void CGpLockedZone::Serialize(Quorvane::CChunkFastParser& parser) const {
  CGpObject::Serialize(parser);
  ClassRecord().Write(*this, parser);
}

bool CGpLockedZone::Deserialize(Quorvane::CChunkFastParser& parser, bool skipTiles) {
  return CGpObject::Deserialize(parser, skipTiles) && ClassRecord().Read(*this, parser, skipTiles);
}
