// The day summary's dashboard: built from its scene once, filled at every day change.
#include "hud/day_summary.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "graphics/sprite.h"
#include "hud/chart.h"
#include "resources/localised_text.h"
#include "resources/rsc_manager.h"
#include "sim/stats.h"
#include "ui/ui_adapt.h"
#include "ui/ui_display_param.h"
#include "ui/ui_label.h"
#include "ui/ui_scene.h"
#include "ui/ui_sprite.h"

namespace {

constexpr uint32_t kAll = Quorvane::CUIDisplayParam::ALL_FLAGS;

// Unpacks 0xAARRGGBB by shifting each byte down and letting the uint8_t cast drop the rest, so
// 0xFF209A20 becomes red 0x20, green 0x9A, blue 0x20 and alpha 0xFF.
platform::Color4B FromArgbColour(uint32_t argb) {
  return {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
}

// Figures of two unsigned counters shown as one signed number: held to what "%d" can write.
int32_t Difference(uint32_t a, uint32_t b) {
  // The subtraction runs in 64 bits because the unsigned one would wrap below zero: 500 - 800
  // gives -300, and 0 - 4000000000 is held at -2147483648.
  const int64_t d = int64_t(a) - int64_t(b);
  return int32_t(
      std::clamp<int64_t>(d, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The captions beside the figures: placeholder and text key.
struct SCaption {
  const char* m_Placeholder;
  const char* m_Key;
};
// Build writes these once, since they do not change with the day. Both totals share one text key
// but have their own placeholders.
constexpr SCaption kCaptions[] = {
    {"dummy_cap_ticket", "daysum_ticket"},
    {"dummy_cap_buildings", "daysum_buildings"},
    {"dummy_cap_sell", "daysum_sell"},
    {"dummy_cap_income_total", "daysum_total"},
    {"dummy_cap_animal", "daysum_animals"},
    {"dummy_cap_construction", "daysum_construction"},
    {"dummy_cap_decorations", "daysum_decorations"},
    {"dummy_cap_employee", "daysum_employees"},
    {"dummy_cap_expense_total", "daysum_total"},
    {"dummy_cap_balance", "daysum_balance"},
    {"dummy_cap_pophappy", "daysum_popularity"},
};

}  // namespace

// Builds the whole tree up front and leaves it hidden until OnPageOpen. The page registers itself
// as the callbacks' user data, which is what OnReleaseCB casts back.
CUIDaySum::CUIDaySum(Quorvane::CLocalisedText* texts, const TFontSettings* fonts)
    : m_Texts(texts), m_Fonts(fonts) {
  SetName("daysum");
  AddDisplayParam(Quorvane::CUIDisplayParam::FillParent(kAll));
  RegisterOnTouch(this, &OnTouchCB);
  RegisterOnRelease(this, &OnReleaseCB);
  Build();
  SetVisible(false);
}

// Gives back the reference kept from LoadScene. The charts need no release here, as Build already
// gave up its own references to them.
CUIDaySum::~CUIDaySum() {
  if (m_Dashboard) m_Dashboard->Release();
}

// Loads the scene, then hangs pictures, charts and texts on its named placeholders. Without a
// scene it stops at once and m_Charts stays null; a single missing placeholder only loses the
// picture or chart meant for it.
void CUIDaySum::Build() {
  m_Dashboard =
      Quorvane::LoadScene("ui/ingame/bg_dashboard_scene", "ui/ingame/bg_dashboard_layout", "ui/ingame");
  if (!m_Dashboard) return;
  m_Dashboard->ResetDisplayParam();
  Quorvane::CUIDisplayParam fill = Quorvane::CUIDisplayParam::FillParent(kAll);
  Quorvane::UIDP_ADAPT_VC(fill);
  m_Dashboard->AddDisplayParam(fill);
  AddChild(m_Dashboard);

  AddSprite("dummy_tabup", "ui/ingame/bg_tab");
  AddSprite("dummy_tabdown", "ui/ingame/bg_tab");
  AddSprite("dummy_bgdialbox", "ui/dialog/bg_dialbox");
  AddSprite("dummy_tab_money", "ui/ingame/tab_money");
  AddSprite("dummy_tab_pop", "ui/ingame/tab_pop");
  AddSprite("dummy_arrow_balance", "ui/ingame/whitearrow", "arrow_balance");
  AddSprite("dummy_arrow_pophappy", "ui/ingame/whitearrow", "arrow_pophappy");

  struct SChart {
    const char* m_Placeholder;
    const char* m_Name;
    uint32_t m_Color;
    bool m_Axis;
  };
  // Income and expenses share one frame, each on its own range: each writes its range in its
  // colour, the expenses' just inside the income's.
  const SChart charts[3] = {{"dummy_curveup", "inc_chart", kIncomeColor, true},
                            {"dummy_curveup", "exp_chart", kExpenseColor, true},
                            {"dummy_curvedown", "pop_chart", kPopularityColor, true}};
  // The index is also the chart's place in m_Charts, and Fill pairs it with the statistic at the
  // same index, so the order income, expenses, popularity must match in both.
  for (int i = 0; i < 3; ++i) {
    Quorvane::CUIObject* holder = m_Dashboard->FindChild(charts[i].m_Placeholder);
    if (!holder) continue;
    auto* chart = new CUILineChart(kChartDays);
    chart->SetName(charts[i].m_Name);
    chart->SetColor(charts[i].m_Color);
    chart->SetCount(kChartDays);
    chart->AddDisplayParam(Quorvane::CUIDisplayParam::FillParent(kAll));
    if (m_Fonts) chart->SetLabels((*m_Fonts)[1], charts[i].m_Axis);
    chart->SetPointNames(FirstDayName().c_str(), m_Texts ? m_Texts->Get("daysum_last_day") : "");
    holder->AddChild(chart);
    // Drops the creating reference once the holder has the chart as its child; m_Charts then keeps
    // a plain pointer that is good only while the chart stays in the tree.
    chart->Release();
    m_Charts[i] = chart;
  }
  // The first two charts lie in the same holder, so the expenses' chart is told of the income's to
  // keep their range labels apart. This needs both to exist.
  if (m_Charts[0] && m_Charts[1]) m_Charts[1]->SetLabelNeighbour(m_Charts[0]);

  SetLabel("dummy_income_title", m_Texts ? m_Texts->Get("inc_title") : "");
  SetLabel("dummy_expense_title", m_Texts ? m_Texts->Get("exp_title") : "");
  // The titles double as the chart's legend.
  for (const char* title : {"dummy_income_title", "dummy_expense_title"})
    if (Quorvane::CUILabel* label = Quorvane::InsertTextDummy(m_Dashboard, title))
      label->m_Color = FromArgbColour(title[6] == 'i' ? kIncomeColor : kExpenseColor);
  for (const SCaption& caption : kCaptions)
    SetLabel(caption.m_Placeholder, m_Texts ? m_Texts->Get(caption.m_Key) : "", 2);
}

// Sets the tag "value" to kChartDays - 1, here 9, for the tagged text to pick up. The result is
// copied into a string before the tag is cleared, and clearing keeps the number from leaking into
// other texts that use the same tag.
std::string CUIDaySum::FirstDayName() {
  if (!m_Texts) return "";
  m_Texts->SetTag("value", std::to_string(kChartDays - 1).c_str());
  std::string name = m_Texts->GetTagged("daysum_days_ago").GetData();
  m_Texts->ClearTag("value");
  return name;
}

// Fills a placeholder with a picture, named after the picture's path unless a name is given. The
// two arrows share one picture, so they need names of their own for Turn to find the right one.
void CUIDaySum::AddSprite(const char* placeholder, const char* picture, const char* name) {
  Quorvane::CUIObject* holder = m_Dashboard ? m_Dashboard->FindChild(placeholder) : nullptr;
  if (!holder) return;
  auto* sprite = new Quorvane::CUISprite;
  sprite->SetName(name ? name : picture);
  sprite->SetTexture(g_RscManager.GetRscPath(picture).c_str());
  sprite->AddDisplayParam(Quorvane::CUIDisplayParam::FillParent(kAll));
  holder->AddChild(sprite);
  sprite->Release();
}

// Serves both the fixed captions and the figures that Fill rewrites, so it can run many times on
// one placeholder. The font is set only while the label has none (size 0): the first call's font
// stays, and a later call with another index does not change it.
void CUIDaySum::SetLabel(const char* placeholder, const char* text, int font) {
  Quorvane::CUILabel* label = Quorvane::InsertTextDummy(m_Dashboard, placeholder);
  if (!label) return;
  if (m_Fonts && label->GetFontSize() == 0) label->SetFont((*m_Fonts)[size_t(font)]);
  label->SetTextAlign(platform::HAlign::Center, platform::VAlign::Center);
  label->m_ShrinkToFit = true;
  label->SetText(text ? text : "");
}

// Takes 64 bits so that a counter above 2147483647 stops at that number instead of turning
// negative. The longest result, "-2147483648", takes 12 bytes with its terminator and fits the
// buffer.
void CUIDaySum::SetFigure(const char* placeholder, int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%d",
                int32_t(std::min<int64_t>(value, std::numeric_limits<int32_t>::max())));
  SetLabel(placeholder, text);
}

const char* CUIDaySum::GetLabelText(const char* placeholder) {
  Quorvane::CUILabel* label = m_Dashboard ? Quorvane::InsertTextDummy(m_Dashboard, placeholder) : nullptr;
  return label ? label->GetText().GetData() : "";
}

// The colour is chosen by comparing floats exactly, which works because Fill passes the constants
// kUp, kDown and kLevel themselves. A computed angle that is merely close to one of them would
// come out grey.
void CUIDaySum::Turn(const char* spriteName, float radians) {
  auto* sprite =
      m_Dashboard ? dynamic_cast<Quorvane::CUISprite*>(m_Dashboard->FindChild(spriteName)) : nullptr;
  if (!sprite || !sprite->GetSprite()) return;
  sprite->GetSprite()->SetAngle(radians);
  // Green for better, red for worse, grey for about the same.
  if (radians == kUp)
    sprite->SetSpriteColor(60, 200, 60, 255);
  else if (radians == kDown)
    sprite->SetSpriteColor(220, 50, 40, 255);
  else
    sprite->SetSpriteColor(150, 150, 150, 255);
}

// Reads the statistics by number, where a statistic's number + 1 is its value for the day before.
// The results are kept in members too, so the getters answer with the last filled day even while
// the page is hidden.
void CUIDaySum::Fill(const CStats& stats) {
  struct SFigure {
    const char* m_Placeholder;
    int m_Statistic;
  };
  static constexpr SFigure kFigures[] = {
      {"dummy_income_ticket", CStats::TICKET_INCOME},
      {"dummy_income_buildings", CStats::BUILDING_INCOME},
      {"dummy_income_sell", CStats::SALES_INCOME},
      {"dummy_income_total", CStats::INCOME},
      {"dummy_expense_animal", CStats::ANIMAL_COSTS},
      {"dummy_expense_buildings", CStats::CONSTRUCTION_COSTS},
      {"dummy_expense_decorations", CStats::DECORATION_COSTS},
      {"dummy_expense_employee", CStats::EMPLOYEE_COSTS},
      {"dummy_expense_total", CStats::EXPENSES},
  };
  for (const SFigure& figure : kFigures) SetFigure(figure.m_Placeholder, stats.Get(figure.m_Statistic));

  m_Balance = Difference(stats.Get(CStats::INCOME), stats.Get(CStats::EXPENSES));
  const int32_t yesterday = Difference(stats.Get(CStats::INCOME + 1), stats.Get(CStats::EXPENSES + 1));
  SetFigure("dummy_balance", m_Balance);
  // The arrow shows the trend and not the sign: a balance of -300 after -400 points up, although
  // the day lost money.
  m_BalanceTurn = m_Balance < yesterday ? kDown : m_Balance > yesterday ? kUp : kLevel;
  Turn("arrow_balance", m_BalanceTurn);

  m_PopularityChange = Difference(stats.Get(CStats::POPULARITY), stats.Get(CStats::POPULARITY + 1));
  SetFigure("dummy_pophappy", m_PopularityChange);
  // Small swings count as level: a change of -2 to 2 keeps the arrow sideways, while 3 turns it up
  // and -3 turns it down.
  m_PopularityTurn = m_PopularityChange < -2 ? kDown : m_PopularityChange > 2 ? kUp : kLevel;
  Turn("arrow_pophappy", m_PopularityTurn);

  // Point 9 is the ended day, point 0 nine days before it.
  const int firsts[3] = {CStats::INCOME, CStats::EXPENSES, CStats::POPULARITY};
  for (int c = 0; c < 3; ++c) {
    if (!m_Charts[c]) continue;
    // Days count backwards from the ended one while points run left to right, hence the mirrored
    // index: f = 9 goes to point 0 and f = 0 to point 9.
    for (int f = kChartDays - 1; f >= 0; --f)
      m_Charts[c]->SetPoint(kChartDays - 1 - f, float(stats.GetDay(firsts[c], f)));
  }
  Invalidate(true);
}

// Clears the wish to close left by the tap that ended the last visit; otherwise the HUD would find
// it still set after its next update and close the page again.
void CUIDaySum::OnPageOpen(int) {
  m_WantsClose = false;
  SetVisible(true);
  Invalidate(true);
}

void CUIDaySum::OnPageClose() {
  SetVisible(false);
}

bool CUIDaySum::OnTouchCB(void*, Quorvane::CUIObject*, int32_t, int32_t) {
  return true;
}

// Only records the wish. The HUD polls WantsClose and does the closing itself, so the page is not
// taken out of the tree in the middle of its own touch handling.
bool CUIDaySum::OnReleaseCB(void* page, Quorvane::CUIObject*, int32_t, int32_t) {
  static_cast<CUIDaySum*>(page)->m_WantsClose = true;
  return true;
}
