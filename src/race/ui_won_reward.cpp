/*
 * Announces the prize won on a sliding panel and reacts once it is fully in. BuildUI creates the
 * children, SetReward fills them for one place and prize, and Show starts the slide. Update then
 * turns on the sparkles, tells the item call-back and bobs the picture, until a tap calls Hide and
 * the end of that slide sets PANEL_CLOSED.
 */
#include "race/ui_won_reward.h"

#include <algorithm>
#include <cmath>

#include "base/system.h"
#include "race/race_ui_common.h"
#include "race/ui_fx_shine.h"
#include "ui/dialog_style.h"
#include "ui/ui_label.h"
#include "ui/ui_layout.h"

namespace {

constexpr uint32_t kAll = Quorvane::CUIDisplayParam::ALL_FLAGS;
// The sparkles' places on the screen, in 800 x 480 reference pixels.
constexpr std::array<std::array<float, 2>, CUIWonReward::kSparkleCount> kSparkles = {
    {{295, 150}, {435, 160}, {260, 230}, {470, 200}, {290, 280}, {440, 300}}};

bool AcceptTouch(void*, Quorvane::CUIObject*, int32_t, int32_t) {
  return true;
}

// Shared by BuildUI and SetReward, which adds a place for the prize's picture that suits its type
// before applying it.
Quorvane::CUILayout PanelLayout() {
  Quorvane::CUILayout layout(800, 480);
  layout.Add("rewardicon", kAll, 272, 50, 256, 256, true);
  layout.Add("rewardvalue", kAll, 272, 200, 256, 256, true);
  layout.Add("label", kAll, 140, 300, 535, 150, true);
  layout.Add("posicon", kAll, 580, 42, 64, 54, true);
  layout.Add("poptitle", kAll, 40, 42, 530, 54, true);
  return layout;
}

}  // namespace

float CUIWonReward::PlaceSliceX(int place) {
  // The sheet holds five badges side by side: place 2 starts at 0.4, and anything above 4 gives
  // the last one at 0.8.
  return float(std::clamp(place, 0, 4)) / 5.f;
}

void CUIWonReward::BuildUI() {
  // This also clears the item call-back, so SetOnItemShown must be called after BuildUI.
  ReleaseUI();
  BuildPanel();
  m_PlaceIcon = Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, "posicon");
  // Shows the whole strip of badges for now; SetReward cuts out the one for the place.
  m_PlaceIcon->SetTexture(RaceUI::Picture("gotcha/icons").c_str(), Quorvane::SUISubRect{0, 0, 1, 0.375f});
  auto* title = Quorvane::AddNamedChild<Quorvane::CUILabel>(*this, "poptitle");
  RaceUI::SetLabelFont(*title, 3);
  title->SetText(RaceUI::Text("race_reward_title"));
  title->SetTextAlign(platform::HAlign::Right, platform::VAlign::Center);
  title->m_ShrinkToFit = true;
  auto* label = Quorvane::AddNamedChild<Quorvane::CUILabel>(*this, "label");
  RaceUI::SetLabelFont(*label, 3);
  label->SetText(RaceUI::Text("race_your_reward"));
  m_RewardIcon = Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, "rewardicon");
  m_RewardValue = Quorvane::AddNamedChild<Quorvane::CUILabel>(*this, "rewardvalue");
  RaceUI::SetLabelFont(*m_RewardValue, 4);
  m_RewardValue->m_ShrinkToFit = true;
  PanelLayout().Apply(this);
  for (size_t i = 0; i < m_Sparkles.size(); ++i) {
    auto* sparkle = new CUIFXShine;
    sparkle->AddDisplayParam(Quorvane::CUIDisplayParam(kAll, kSparkles[i][0] / 800.f, kSparkles[i][1] / 480.f,
                                                       0.08f, 0.13333334f, false));
    // Hidden until the panel has slid in; Update shows them.
    sparkle->SetVisible(false);
    AddChild(sparkle);
    sparkle->Release();
    m_Sparkles[i] = sparkle;
  }
  RegisterOnTouch(this, &AcceptTouch);
  RegisterOnRelease(this, &OnReleaseCB);
  Invalidate(true);
}

void CUIWonReward::ReleaseUI() {
  ReleasePanel();
  RegisterOnTouch(nullptr, nullptr);
  RegisterOnRelease(nullptr, nullptr);
  EnableTouch(false);
  // The children are gone after ReleasePanel. SetReward and Update test m_RewardIcon to see
  // whether the panel is built.
  m_RewardIcon = m_PlaceIcon = nullptr;
  m_RewardValue = nullptr;
  m_Sparkles.fill(nullptr);
  m_OnItemShown = nullptr;
}

void CUIWonReward::SetReward(int place, const SGotchaReward& reward) {
  if (!m_RewardIcon) return;
  const float x = PlaceSliceX(place);
  // A whole picture's part is given by its corners.
  m_PlaceIcon->SetTexture(RaceUI::Picture("gotcha/icons").c_str(),
                          Quorvane::SUISubRect{x, 0, x + 0.2f, 0.375f});
  Quorvane::CUILayout layout = PanelLayout();
  m_ItemWon = reward.m_Type == SGotchaReward::TYPE_ITEM;
  if (m_ItemWon) {
    m_RewardIcon->SetTexture(RaceUI::ShopIcon(reward.m_Value.GetData()).c_str());
    layout.Add("rewardicon", kAll, 235, 100, 334, 280, true);
    // An item's value is its uid, which also serves as the text key of its name; other prizes show
    // their value as it stands.
    m_RewardValue->SetText(RaceUI::Text(reward.m_Value.GetData()));
  } else {
    const bool cash = reward.m_Type == SGotchaReward::TYPE_CASH;
    m_RewardIcon->SetTexture(RaceUI::Picture(cash ? "gotcha/ico_cash" : "gotcha/ico_bill").c_str());
    layout.Add("rewardicon", kAll, 260, 90, 263, 220, true);
    m_RewardValue->SetText(reward.m_Value.GetData());
  }
  layout.Apply(this);
  Invalidate(true);
}

void CUIWonReward::Show() {
  CUIRacePanel::Show();
  // Rearms the one-time step in Update, so that each showing gets its sparkles and call-back
  // again.
  m_SparklesOn = false;
  for (CUIFXShine* sparkle : m_Sparkles)
    if (sparkle) sparkle->SetVisible(false);
}

void CUIWonReward::Hide() {
  // A further tap would otherwise restart the slide, or bring a closed panel back to PANEL_HIDING.
  // A tap during the slide in is accepted, and then PANEL_SHOWN is never reached.
  if (m_PanelState == PANEL_HIDING || m_PanelState == PANEL_HIDDEN || m_PanelState == PANEL_CLOSED) return;
  CUIRacePanel::Hide();
}

void CUIWonReward::Update() {
  // Runs first because it may switch to PANEL_SHOWN, which the test below then sees in the same
  // update.
  CUIRacePanel::Update();
  if (m_PanelState == PANEL_SHOWN && !m_SparklesOn) {
    m_SparklesOn = true;
    for (CUIFXShine* sparkle : m_Sparkles)
      if (sparkle) sparkle->SetVisible(true);
    if (m_ItemWon && m_OnItemShown) m_OnItemShown();
  }
  if (!m_RewardIcon) return;
  // The prize bobs gently.
  if (Quorvane::CUIDisplayParam* param = m_RewardIcon->FindDisplayParam()) {
    // Each update adds a step of at most 0.005 either way to the current position, so the icon's
    // place is the sum of the steps so far.
    param->m_PosY += float(std::sin(10.0 * Quorvane::g_System.GetGameTime())) * 0.005f;
    m_RewardIcon->Invalidate(false);
  }
}

bool CUIWonReward::OnReleaseCB(void* panel, Quorvane::CUIObject*, int32_t, int32_t) {
  static_cast<CUIWonReward*>(panel)->Hide();
  return true;
}
