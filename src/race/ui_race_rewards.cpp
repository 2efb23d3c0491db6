/*
 * Fills a column with one row per prize, each made of a picture, a label or both depending on the
 * prize's type. The constructor places the column, and Fill adds the rows as children, keeping
 * plain pointers to them in m_Rows.
 */
#include "race/ui_race_rewards.h"

#include "race/race_ui_common.h"
#include "ui/ui_adapt.h"
#include "ui/ui_label.h"

namespace {

constexpr uint32_t kAll = Quorvane::CUIDisplayParam::ALL_FLAGS;

}  // namespace

CUIRaceRewards::CUIRaceRewards() {
  SetTexture(RaceUI::Picture("gotcha/bg_rewards").c_str());
  Quorvane::CUIDisplayParam param(kAll, 0.85f, 0.15f, 0.16f, 0.85f, true);
  Quorvane::UIDP_ADAPT_VC(param);
  AddDisplayParam(param);
}

void CUIRaceRewards::Fill(const std::vector<SGotchaReward>& rewards) {
  // An empty list leaves m_Rows empty, so a later call can still fill the column.
  if (!m_Rows.empty()) return;
  for (size_t i = 0; i < rewards.size(); ++i) {
    const SGotchaReward& reward = rewards[i];
    // Rows are 0.16796875 apart: the first starts at 0.0703125, the fifth at 0.7421875.
    const float y = 0.0703125f + float(i) * (0.015625f + 0.15234375f);
    SRow row;
    const bool item = reward.m_Type == SGotchaReward::TYPE_ITEM;
    const char* icon = RaceRules::RewardColumnIcon(reward);
    // A prize that is no item and has no column icon gets no picture, but still its label.
    if (item || icon) {
      row.m_Picture = new Quorvane::CUISprite;
      row.m_Picture->SetTexture(item ? RaceUI::ShopIcon(reward.m_Value.GetData()).c_str()
                                     : RaceUI::Picture(icon).c_str());
      row.m_Picture->AddDisplayParam(
          Quorvane::CUIDisplayParam(kAll, 0.25f, y, 0.640625f, item ? 0.22851563f : 0.15234375f, true));
      AddChild(row.m_Picture);
      row.m_Picture->Release();
    }
    if (!item) {
      row.m_Label = new Quorvane::CUILabel;
      RaceUI::SetLabelFont(*row.m_Label, 2);
      row.m_Label->m_ShrinkToFit = true;
      row.m_Label->SetText(reward.m_Value.GetData());
      // The label covers the picture's lower edge and ends at y + 0.1676, just before the next
      // row.
      row.m_Label->AddDisplayParam(
          Quorvane::CUIDisplayParam(kAll, 0.25f, y + 0.13710937f, 0.640625f, 0.03046875f, true));
      AddChild(row.m_Label);
      row.m_Label->Release();
    }
    m_Rows.push_back(row);
  }
  Invalidate(true);
}
