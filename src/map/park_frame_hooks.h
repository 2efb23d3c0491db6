#pragma once
// What the park's frame asks of the parts around it that are built elsewhere: the music player,
// the notification manager's loan requests, the HUD's pages and the advisor's dialog. Each is
// filled by its own part; the frame works without any of them (no music, no loans, the back key
// leaves the park).
#include <cstdint>

class CJSONObject;

// The game's music player.
class IZooMusic {
 public:
  virtual ~IZooMusic() = default;
  // Music is switched on in the options and an audio device plays it.
  virtual bool CanPlayMusic() const = 0;
  virtual bool IsMusicPlaying() const = 0;
  // Plays the file of the data set once, not looping; a missing or undecodable file stays silent.
  virtual void PlayMusic(const char* file) = 0;
  virtual void SetMusicVolume(float volume) = 0;
};

// The notification manager's pending loan requests of friends.
class IZooLoanRequests {
 public:
  virtual ~IZooLoanRequests() = default;
  virtual int GetLoanRequestCount() const = 0;
  // The request's JSON object (with its member "data"), owned by the manager; null past the end.
  virtual CJSONObject* GetLoanRequest(int index) const = 0;
  // The request leaves the manager (and is released by it).
  virtual void RemoveLoanRequest(int index) = 0;
};

// The HUD's pages and the advisor's dialog, as the back and menu keys see them.
class IZooFrameHud {
 public:
  static constexpr int kOptionsPage = 5;
  static constexpr int kMapPage = 7;

  virtual ~IZooFrameHud() = default;
  virtual bool IsShown() const = 0;
  virtual int GetPage() const = 0;
  virtual void OpenPage(int page) = 0;
  virtual bool IsAdvisorDialogOpen() const = 0;
  virtual void CloseAdvisorDialog() = 0;
};

// Where the back key leaves the own park for: the game scene flags the loading screen's way back
// to the main menu and starts it.
class IZooExits {
 public:
  virtual ~IZooExits() = default;
  virtual void LeaveToMenu() = 0;
};
