#pragma once
// A locked zone: a rectangle of the park not yet bought. Its tiles are kept off limits (their
// unlocked flag cleared) until the zone is unlocked.
#include <cstdint>

#include "objects/gp_object.h"

class CGpLockedZone : public CGpObject {
 public:
  explicit CGpLockedZone(CIsoMap* map);

  // The base record, then the locked flag.
  void Serialize(Quorvane::CChunkFastParser& parser) const override;
  // A zone read as locked locks its tiles again.
  bool Deserialize(Quorvane::CChunkFastParser& parser, bool skipTiles) override;

  // Takes and locks the rectangle x..x+width-1 by y..y+height-1; coordinates wrap at 256 and
  // positions outside the grid are skipped.
  void Lock(uint32_t x, uint32_t width, uint32_t y, uint32_t height);
  // Frees every tile and lets go of them.
  void Unlock();
  bool IsLocked() const { return m_Locked; }

 private:
  // The locked flag.
  static const Quorvane::TFastRecord<CGpLockedZone, bool>& ClassRecord();
  // Sets the unlocked flag of every tile.
  void SetTilesUnlocked(bool unlocked);

  bool m_Locked = true;
};
