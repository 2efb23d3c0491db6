#pragma once
// What the item catalogue asks of the running park: the popularity and quest flags its locks
// follow, the park objects it rebuilds from the inventory's records, and the day that ends loans.
#include <cstdint>

class CGpObject;

class ICatalogPark {
 public:
  virtual ~ICatalogPark() = default;
  virtual int32_t GetPopularity() const = 0;
  virtual uint32_t GetQuestFlags() const = 0;
  // A new, unplaced park object of that type (CGpObject::GpType) for the inventory; null for a
  // type the inventory does not keep.
  virtual CGpObject* CreateStoredObject(uint32_t gpType) = 0;
  // The simulator's fractional day, against which a borrowed animal's loan ends.
  virtual float GetCurrentDate() const = 0;
};
