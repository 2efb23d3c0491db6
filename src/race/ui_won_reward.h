#pragma once
// The panel that announces the prize: the place badge, the prize's picture bobbing, its amount or
// name, and six sparkles once it has slid in. A tap anywhere closes it, and the race ends.
#include <array>
#include <functional>

#include "race/race_rules.h"
#include "race/ui_race_panel.h"

class CUIFXShine;
namespace Quorvane {
class CUILabel;
}

class CUIWonReward : public CUIRacePanel {
 public:
  static constexpr int32_t PANEL_CLOSED = 5;
  static constexpr int kSparkleCount = 6;

  CUIWonReward() = default;

  void BuildUI();
  // Also drops its call-backs.
  void ReleaseUI();
  void SetReward(int place, const SGotchaReward& reward);
  void Show() override;
  void Hide() override;
  void Update() override;
  bool IsItemWon() const { return m_ItemWon; }
  // The badge's slice of "gotcha/icons": from x to x + 0.2 across the top 0.375.
  static float PlaceSliceX(int place);
  // Told once, when an item was won and the panel has slid in (the HUD's bonus display).
  void SetOnItemShown(std::function<void()> callback) { m_OnItemShown = std::move(callback); }

  static bool OnReleaseCB(void* panel, Quorvane::CUIObject* node, int32_t x, int32_t y);

 protected:
  ~CUIWonReward() override = default;
  void OnHidden() override { m_PanelState = PANEL_CLOSED; }

 private:
  Quorvane::CUISprite* m_RewardIcon = nullptr;
  Quorvane::CUILabel* m_RewardValue = nullptr;
  std::array<CUIFXShine*, kSparkleCount> m_Sparkles{};
  Quorvane::CUISprite* m_PlaceIcon = nullptr;
  bool m_ItemWon = false;
  bool m_SparklesOn = false;
  std::function<void()> m_OnItemShown;
};
