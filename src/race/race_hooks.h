#pragma once
// What the race asks of the rest of the game. The game scene fills it; a part that does not exist
// yet (the inventory, the HUD's bonus display, the advertising service) answers that it is absent.
#include <cstdint>

class CPlayer;
class CSimulator;
struct SGotchaReward;

// What the race page reads of the race: its prizes.
class IRacePrizes {
 public:
  virtual ~IRacePrizes() = default;
  // Draws the prizes of this run if not done yet; false when the race cannot run (and says why).
  virtual bool PreparePrizes() = 0;
  // The first place's prize (an item), null while there are none.
  virtual const SGotchaReward* GetFirstPrize() const = 0;
};

class IRaceHooks {
 public:
  // The park HUD's bonus display kinds the race shows.
  enum EBonus : int32_t { BONUS_CASH = 2, BONUS_AP = 3, BONUS_ITEM = 5 };

  virtual ~IRaceHooks() = default;
  // The player's profile (cash and AP); null without one.
  virtual CPlayer* GetPlayer() = 0;
  // The park's simulator (race tokens, the pause around a race); null without a park.
  virtual CSimulator* GetSimulator() = 0;
  // A won item into the inventory; false when it could not be stored.
  virtual bool StoreItem(const char* uid) = 0;
  virtual void ShowBonus(EBonus kind, int32_t amount) = 0;
  // The save written at once, so that a prize is credited once even if the game is killed.
  virtual void SaveNow() = 0;
  // A rewarded video instead of the price of a race (the "enable_appodeal_rewarded" switch).
  virtual bool IsRewardedVideoReady() = 0;
  virtual void ShowRewardedVideo() = 0;
  // The HUD back on the park (side menu and notifications hidden), then the race state started.
  virtual void StartRace() = 0;
};
