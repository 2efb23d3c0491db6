#pragma once
// What the daily gift asks of the parts around it once it pays: the info bar's blinks, the item
// catalogue's daily animal and inventory, the bonus display, the save, the device's reminder and
// the HUD it covers.
// Unfilled, nothing is shown, stored or scheduled.
#include <cstdint>

class IDailyRewardHooks {
 public:
  virtual ~IDailyRewardHooks() = default;
  virtual void BlinkCash() = 0;
  virtual void BlinkAP() = 0;
  // The uid of the first daily-locked animal of the catalogue, or null without one.
  virtual const char* GetDailyAnimalUid() const = 0;
  // Makes the item available and puts one into the inventory; false for an unknown uid.
  virtual bool StoreItem(const char* uid) = 0;
  // The bonus display: an animal was given (type 5).
  virtual void ShowAnimalBonus() = 0;
  virtual void AutoSave(bool cloud) = 0;
  virtual void ScheduleReminder(double seconds) = 0;
  // The park HUD is hidden while the window is up.
  virtual void ShowHud(bool visible) = 0;
};
