#pragma once
// The race page of the park HUD: the first prize, the race tokens with the time to the next free
// one, the player's AP and the price of a race (a token, a rewarded video, or 10 AP), and the
// button that starts a race.
#include "hud/hud_page.h"
#include "ui/menu_frame.h"

class IRaceHooks;
class IRacePrizes;
namespace Quorvane {
class CUIButton;
class CUILabel;
class CUISprite;
}  // namespace Quorvane

class CRaceUI : public Quorvane::CUIMenuFrame, public IHudPage {
 public:
  CRaceUI(IRacePrizes& race, IRaceHooks* hooks);

  // Shown: prepared first.
  void SetVisible(bool visible) override;
  void UpdateBeforeChildren() override;
  // The first prize's shop icon.
  void SetReward(const char* itemUid);
  // A free token come due collected, then the price and the counters as they stand now.
  void Prepare();

  // IHudPage.
  Quorvane::CUIObject& GetPageUI() override { return *this; }
  void OnPageOpen(int arg) override;
  void OnPageClose() override;
  bool WantsClose() const override { return m_WantsClose; }

  static bool OnStartRelease(void* page, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnBackRelease(void* page, Quorvane::CUIObject* node, int32_t x, int32_t y);
  // What pressing start does; false when it did nothing (no prizes, not enough AP).
  bool Start();

  Quorvane::CUILabel* GetPriceLabel() const { return m_Price; }
  Quorvane::CUILabel* GetTokenTimer() const { return m_TokenTimer; }
  Quorvane::CUIButton* GetStartButton() const { return m_Start; }
  Quorvane::CUIButton* GetBackButton() const { return m_Back; }
  Quorvane::CUISprite* GetRewardPicture() const { return m_Reward; }

 protected:
  ~CRaceUI() override;

 private:
  int32_t Tokens() const;

  IRacePrizes& m_Race;
  IRaceHooks* m_Hooks;
  Quorvane::CUILabel* m_Title = nullptr;  // one reference each, besides the child links
  Quorvane::CUISprite* m_Reward = nullptr;
  Quorvane::CUIButton* m_Back = nullptr;
  Quorvane::CUIButton* m_Start = nullptr;
  Quorvane::CUILabel* m_TokenCount = nullptr;
  Quorvane::CUILabel* m_TokenTimer = nullptr;
  Quorvane::CUISprite* m_Currency = nullptr;
  Quorvane::CUILabel* m_Price = nullptr;
  Quorvane::CUILabel* m_APCount = nullptr;
  bool m_HasReward = false;
  bool m_WantsClose = false;
};
