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

// The park's interface (the HUD), as the routing builds it when the park is entered and the race
// and the options reach it.
class IShellHud {
 public:
  virtual ~IShellHud() = default;
  // Made when the park is entered, shown without its side menu.
  virtual void CreateAndShow() = 0;
  virtual void OpenPage(int page) = 0;
  // The park page (7) again, with the cancel sound.
  virtual void BackToPark() = 0;
  // Made and shown: the frame updates the quests, statistics and HUD only then.
  virtual bool IsActive() const = 0;
  // Once per frame while active (the HUD, the quests and the notifications it owns).
  virtual void Update() = 0;
  // Above the current state, below the pause veil and the dialogs.
  virtual void Draw() = 0;
};

// The park's statistics, as the game scene refreshes the balance on resume and ends the social
// map's suspension of the counting.
class IShellStats {
 public:
  virtual ~IShellStats() = default;
  virtual void RefreshBalance() = 0;
  // Once per frame while the park's HUD is active.
  virtual void Update() = 0;
  // Lowers the suspension count by one when it is above 0.
  virtual void EndSuspension() = 0;
};
