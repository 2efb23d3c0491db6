#pragma once
// What an enclosure asks of the animals it holds. Animals are walking characters made by their own
// module, which installs this once at start (CGpEnclosure::SetPenAnimals).
class CGpEnclosure;
class CGpObject;
class CIsoMap;

class IPenAnimals {
 public:
  virtual ~IPenAnimals() = default;

  // A new animal of the map, empty, to read a stored record into; owned by the caller.
  virtual CGpObject* CreateAnimal(CIsoMap* map) = 0;
  // The share of its enclosure's tiles the animal takes.
  virtual float GetOccupationRate(const CGpObject& animal) const = 0;
  // Moves the animal into pen (null: out of any), keeping both sides consistent.
  virtual void SetEnclosure(CGpObject& animal, CGpEnclosure* pen) = 0;
};
