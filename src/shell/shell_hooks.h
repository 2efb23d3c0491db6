#pragma once
// What the shell's states need of parts built later; each is null until its part fills it, and
// the states then skip the step.

// The announcement manager, as the loading screen waits for it after the textures.
class IShellAnnouncements {
 public:
  virtual ~IShellAnnouncements() = default;
  // Starts a new fetch.
  virtual void Reset() = 0;
  virtual void Update() = 0;
  // The fetch and its banners ended, well or not.
  virtual bool IsFinished() const = 0;
  // The wait ran out: the pending requests are cancelled and the manager counts as finished.
  virtual void GiveUp() = 0;
};
