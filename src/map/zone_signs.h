#pragma once
// The "for sale" signs of the locked zones: a wooden board with the zone's price at the middle of
// each zone, drawn over the park. Zones the player can buy now show the board in full colour;
// the others a paler one, so that the land still reads as for sale.
#include <cstdint>
#include <vector>

namespace Quorvane {
class CUIObject;
class CUIPrice;
class CUISprite;
}  // namespace Quorvane

class CGpLockedZone;
class CZooMap;

class CZoneSigns {
 public:
  static constexpr float kSignWidth = 112.f, kSignHeight = 96.f;  // reference pixels at zoom 1

  CZoneSigns();
  ~CZoneSigns();
  CZoneSigns(const CZoneSigns&) = delete;
  CZoneSigns& operator=(const CZoneSigns&) = delete;

  // Follows the camera and the zones: one sign per locked zone, at its middle tile.
  void Update(CZooMap& map);
  void Draw();

  struct SSign {
    const CGpLockedZone* m_Zone = nullptr;
    bool m_ForSale = false;  // the player can buy it now
    int32_t m_Price = 0;
    Quorvane::CUISprite* m_Board = nullptr;  // held by the root
    Quorvane::CUIPrice* m_Tag = nullptr;     // held by the board
  };
  const std::vector<SSign>& GetSigns() const { return m_Signs; }

 private:
  void Rebuild(CZooMap& map);

  Quorvane::CUIObject* m_Root = nullptr;  // one reference
  std::vector<SSign> m_Signs;
  // What the signs were made for: rebuilt when the zones, their price or the quests change.
  int32_t m_BuiltPrice = -1;
  int m_BuiltZones = -1;
  bool m_BuiltClosed = false;
};
