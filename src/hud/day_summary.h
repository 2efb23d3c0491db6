#pragma once
// The day summary, page 1 of the park HUD: the ended day's incomes and costs by kind, the balance
// and its trend, the change of popularity, and charts of the last ten days (income and expenses on
// one scale, popularity on its own). A tap anywhere on it asks the HUD to close it.
#include <cstdint>
#include <string>

#include "hud/hud_page.h"
#include "resources/localised_text_language.h"
#include "ui/ui_object.h"

class CStats;
class CUILineChart;

namespace Quorvane {
class CLocalisedText;
class CUISprite;
}  // namespace Quorvane

class CUIDaySum : public Quorvane::CUIObject, public IHudPage {
 public:
  static constexpr int kChartDays = 10;
  // Money in is green and money out red, dark enough to read on the cream page.
  static constexpr uint32_t kIncomeColor = 0xFF209A20u;
  static constexpr uint32_t kExpenseColor = 0xFFD02828u;
  static constexpr uint32_t kPopularityColor = 0xFF2020FFu;
  // The arrows' turns: up (better), sideways (about the same), down (worse).
  static constexpr float kUp = 0.f, kLevel = 1.5707963f, kDown = 3.1415927f;

  // Texts and fonts may be null (then labels stay empty); both must outlive the page.
  CUIDaySum(Quorvane::CLocalisedText* texts, const TFontSettings* fonts);

  // Writes the ended day: call before the statistics pass into the histories.
  void Fill(const CStats& stats);

  // What Fill computed, for the HUD and the tests.
  int32_t GetBalance() const { return m_Balance; }
  int32_t GetPopularityChange() const { return m_PopularityChange; }
  float GetBalanceTurn() const { return m_BalanceTurn; }
  float GetPopularityTurn() const { return m_PopularityTurn; }
  CUILineChart* GetChart(int which) const { return which >= 0 && which < 3 ? m_Charts[which] : nullptr; }
  // The text of "txt_" + placeholder, or "" without it.
  const char* GetLabelText(const char* placeholder);

  // The HUD page.
  Quorvane::CUIObject& GetPageUI() override { return *this; }
  void OnPageOpen(int arg) override;
  void OnPageClose() override;
  bool WantsClose() const override { return m_WantsClose; }

  static bool OnTouchCB(void* page, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnReleaseCB(void* page, Quorvane::CUIObject* node, int32_t x, int32_t y);

 protected:
  ~CUIDaySum() override;

 private:
  void Build();
  // "9 days ago": what the charts' first point stands for.
  std::string FirstDayName();
  void SetLabel(const char* placeholder, const char* text, int font = 3);
  void SetFigure(const char* placeholder, int64_t value);
  void AddSprite(const char* placeholder, const char* picture, const char* name = nullptr);
  void Turn(const char* spriteName, float radians);

  Quorvane::CLocalisedText* m_Texts;
  const TFontSettings* m_Fonts;
  Quorvane::CUIObject* m_Dashboard = nullptr;  // one reference
  CUILineChart* m_Charts[3] = {};              // income, expenses, popularity; children
  int32_t m_Balance = 0;
  int32_t m_PopularityChange = 0;
  float m_BalanceTurn = kLevel;
  float m_PopularityTurn = kLevel;
  bool m_WantsClose = false;
};
