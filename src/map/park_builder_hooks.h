#pragma once
// What building the park's drawables and repairing its entrance need of the parts of the park
// made elsewhere: the drawables of animals, employees and locked zones, the sun glow, and the
// sales of clearing the entrance's tiles. The park state fills it in; without it those parts are
// simply left out (and what stands on the entrance's tiles is deleted).
class CGpEnclosure;
class CGpLockedZone;
class CGpObject;
class CGpRoad;
class CGridElement;

class IParkBuilderHooks {
 public:
  virtual ~IParkBuilderHooks() = default;

  // An animal of the pen: footprint from its resource, into the pen, its drawable added.
  virtual void AddAnimalDrawable(CGpEnclosure& pen, CGpObject& animal) = 0;
  // A guide, guardian or gardener: its walking drawable added.
  virtual void AddCharacterDrawable(CGpObject& employee) = 0;
  virtual void RefreshLockedZone(CGpLockedZone& zone) = 0;
  // The locked zones of a new park.
  virtual void BuildLockedZones() = 0;
  virtual void StartSunGlow() = 0;

  // Sells an object standing where the builder must clear: it leaves the map with its drawables
  // and tiles, into the inventory when bought with AP or taken from it, else paid for and deleted.
  virtual void Sell(CGpObject& object) = 0;
  // The same for the one tile just cut out of the road.
  virtual void PayForRoadTile(const CGpRoad& road) = 0;
  // Visitors on or heading for the tile leave; employees on it go to the spawn tile.
  virtual void ClearCharacters(const CGridElement& tile) = 0;
  // The gift of the new entrance: strong currency, its statistic and the bonus display.
  virtual void GiveEntranceGift(int amount) = 0;
};
