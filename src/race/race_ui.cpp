/*
 * Builds the race page, keeps its counters current and takes payment for a race. Opening the page
 * goes through SetVisible to Prepare, which has the prizes drawn, collects a due token and shows
 * the price; UpdateBeforeChildren then refreshes the token count, the countdown and, once, the
 * first prize's picture. Pressing start calls Start, which tries the same means of payment in the
 * same order as Prepare shows them: a token, a rewarded video, then AP. Both the back button and a
 * started race only set m_WantsClose, which the page's host reads through WantsClose.
 */
#include "race/race_ui.h"

#include <string>
#include <utility>

#include "race/race_hooks.h"
#include "race/race_rules.h"
#include "race/race_ui_common.h"
#include "shell/player.h"
#include "sim/simulator.h"
#include "ui/dialog_style.h"
#include "ui/ui_adapt.h"
#include "ui/ui_button.h"
#include "ui/ui_label.h"
#include "ui/ui_layout.h"

namespace {

constexpr uint32_t kAll = Quorvane::CUIDisplayParam::ALL_FLAGS;

// Adds the reference that lets a member pointer stay valid apart from the child link. A node
// passed through here needs its Release in the destructor.
template <class T>
T* Keep(T* node) {
  node->AddRef();
  return node;
}

Quorvane::CUILabel* AddLabel(Quorvane::CUIObject& parent, const char* name, int font) {
  auto* label = Quorvane::AddNamedChild<Quorvane::CUILabel>(parent, name);
  RaceUI::SetLabelFont(*label, font);
  return label;
}

}  // namespace

// The layout entries are tied to the children by name, so a renamed child needs the same change in
// the layout, in the adapt list and in the FindChild calls of Prepare.
CRaceUI::CRaceUI(IRacePrizes& race, IRaceHooks* hooks) : CUIMenuFrame(true), m_Race(race), m_Hooks(hooks) {
  GetPicture()->SetTexture(RaceUI::Picture("gotcha/bg_gotcha").c_str());
  Quorvane::CUILayout layout(800, 480);
  layout.Add("title_lbl", kAll, 238, 0, 480, 40, false);
  layout.Add("price_bg", kAll, 258, 33, 473, 236, false);
  layout.Add("reward", kAll, 380, 63, 216, 234, false);
  layout.Add("back", kAll, 736, 0, 64, 64, false);
  // The play button stays on the screen; each count has its name above it.
  layout.Add("start", kAll, 566, 141, 220, 115, false);
  layout.Add("currency", kAll, 714, 176, 44, 44, false);
  layout.Add("price", kAll, 605, 176, 89, 44, false);
  layout.Add("bgap", kAll, 527, 297, 200, 99, false);
  layout.Add("apcaption", kAll, 583, 304, 130, 18, false);
  layout.Add("apcount", kAll, 593, 322, 109, 34, false);
  layout.Add("bgtoken", kAll, 263, 297, 200, 99, false);
  layout.Add("tokencaption", kAll, 319, 304, 130, 18, false);
  layout.Add("tokencount", kAll, 329, 322, 109, 34, false);
  layout.Add("tokentimer", kAll, 368, 358, 75, 18, false);

  m_Title = Keep(AddLabel(*this, "title_lbl", 3));
  m_Title->m_ShrinkToFit = true;
  Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, "price_bg")
      ->SetTexture(RaceUI::Picture("gotcha/bg_1stprize").c_str());
  m_Reward = Keep(Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, "reward"));
  Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, "bgtoken")
      ->SetTexture(RaceUI::Picture("gotcha/bg_token").c_str());
  Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, "bgap")
      ->SetTexture(RaceUI::Picture("gotcha/bg_gotcha_bills").c_str());
  m_Back = Keep(Quorvane::AddNamedChild<Quorvane::CUIButton>(*this, "back"));
  m_Back->SetTexture(Quorvane::CUIButton::STATE_ON, RaceUI::Picture("ui/shop/bt_cancel").c_str());
  // The page itself is handed over as the context, which the static handlers cast back to CRaceUI.
  m_Back->RegisterOnRelease(this, &OnBackRelease);
  m_TokenCount = Keep(AddLabel(*this, "tokencount", 4));
  // Taken without Keep, so it relies on the child link alone and is not in the destructor's list.
  m_APCount = AddLabel(*this, "apcount", 4);
  // No member holds the captions; Prepare finds them again by name to set their text.
  for (const char* name : {"tokencaption", "apcaption"}) AddLabel(*this, name, 2)->m_ShrinkToFit = true;
  m_TokenTimer = Keep(AddLabel(*this, "tokentimer", 3));
  m_TokenTimer->m_ShrinkToFit = true;
  m_TokenTimer->SetTextAlign(platform::HAlign::Right, platform::VAlign::Center);
  m_Start = Keep(Quorvane::AddNamedChild<Quorvane::CUIButton>(*this, "start"));
  m_Start->SetTexture(Quorvane::CUIButton::STATE_ON, RaceUI::Picture("ui/onlineshop/bt_freecoins").c_str());
  m_Start->RegisterOnRelease(this, &OnStartRelease);
  m_Currency = Keep(Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, "currency"));
  m_Price = Keep(AddLabel(*this, "price", 4));
  m_Price->SetTextAlign(platform::HAlign::Right, platform::VAlign::Center);
  m_Price->m_ShrinkToFit = true;

  // Comes after the children are created, since the layout and the FindChild calls below look them
  // up in this node.
  layout.Apply(this);
  Quorvane::UIDP_ADAPT_VT_OBJ(m_Back);
  for (const char* name : {"price_bg", "reward", "start", "currency", "price", "bgap", "apcaption", "apcount",
                           "bgtoken", "tokencaption", "tokencount", "tokentimer"})
    Quorvane::UIDP_ADAPT_VC_OBJ(FindChild(name));
  Invalidate(true);
}

// The list has to match the members set through Keep: a missing one would leak its node, an extra
// one would release a reference the page does not own.
CRaceUI::~CRaceUI() {
  for (Quorvane::CUIObject* node : std::initializer_list<Quorvane::CUIObject*>{
           m_Title, m_Reward, m_Back, m_Start, m_TokenCount, m_TokenTimer, m_Currency, m_Price})
    node->Release();
}

// Without hooks or a park the count is 0, so a result of 1 or more implies that a simulator
// exists.
int32_t CRaceUI::Tokens() const {
  const CSimulator* simulator = m_Hooks ? m_Hooks->GetSimulator() : nullptr;
  return simulator ? simulator->GetRaceTokens() : 0;
}

// Preparing comes before the base class shows the page, so old prices and counts do not appear
// first. Hiding prepares nothing.
void CRaceUI::SetVisible(bool visible) {
  if (visible) Prepare();
  CUIMenuFrame::SetVisible(visible);
}

// The due token is released before Tokens() is read, so that it already counts in the price: a
// player with 0 tokens and one due sees a price of one token, not 10 AP.
void CRaceUI::Prepare() {
  // The texts are read at each opening: the page is made before the text tables load.
  m_Title->SetText(RaceUI::Text("race_title"));
  for (const auto& [name, key] :
       {std::pair{"tokencaption", "race_tokens_caption"}, std::pair{"apcaption", "race_ap_caption"}})
    if (auto* caption = dynamic_cast<Quorvane::CUILabel*>(FindChild(name)))
      caption->SetText(RaceUI::Text(key));
  // The prizes are drawn here at the latest, so that the page shows the first prize before any race.
  m_Race.PreparePrizes();
  // A free token that has come due is collected as the page opens.
  if (CSimulator* simulator = m_Hooks ? m_Hooks->GetSimulator() : nullptr;
      simulator && simulator->TokenReady())
    simulator->ReleaseToken();
  // This choice must stay in step with Start, or the page would show one price and take another.
  if (Tokens() >= 1) {
    m_Currency->SetTexture(RaceUI::Picture("gotcha/ico_coin").c_str());
    m_Price->SetText(RaceUI::TextWithCost("race_play_cost", "1").c_str());
  } else if (m_Hooks && m_Hooks->IsRewardedVideoReady()) {
    m_Currency->SetTexture(RaceUI::Picture("ui/onlineshop/offer_adcolony").c_str());
    m_Price->SetText(RaceUI::TextWithCost("offer_adcolony_title", "1").c_str());
  } else {
    m_Currency->SetTexture(RaceUI::Picture("ui/shop/ico_points").c_str());
    m_Price->SetText(
        RaceUI::TextWithCost("race_play_cost", std::to_string(RaceRules::kRacePriceAP).c_str()).c_str());
  }
  // Read again rather than kept from before, so the label includes a token collected above.
  m_TokenCount->SetText(std::to_string(Tokens()).c_str());
  const CPlayer* player = m_Hooks ? m_Hooks->GetPlayer() : nullptr;
  m_APCount->SetText(std::to_string(player ? player->GetAP() : 0).c_str());
  Invalidate(true);
}

// Setting m_HasReward stops UpdateBeforeChildren from loading the icon again at each update.
void CRaceUI::SetReward(const char* itemUid) {
  m_Reward->SetTexture(RaceUI::ShopIcon(itemUid).c_str());
  m_HasReward = true;
  Invalidate(true);
}

// Polls for the first prize because it may be drawn after the page is built. The price and the AP
// count are not refreshed here; they change in Prepare.
void CRaceUI::UpdateBeforeChildren() {
  if (const SGotchaReward* first = m_Race.GetFirstPrize(); first && !m_HasReward)
    SetReward(first->m_Value.GetData());
  m_TokenCount->SetText(std::to_string(Tokens()).c_str());
  const CSimulator* simulator = m_Hooks ? m_Hooks->GetSimulator() : nullptr;
  // Without a simulator the time is 0 and shows as 00:00:00; 3725.9 seconds would show as
  // 01:02:05.
  m_TokenTimer->SetText(RaceRules::FormatCountdown(simulator ? simulator->GetNextTokenTime() : 0).c_str());
  m_TokenCount->Invalidate(false);
  m_TokenTimer->Invalidate(false);
  CUIMenuFrame::UpdateBeforeChildren();
}

// The close request is cleared first, so that one left from the last visit does not close the page
// at once.
void CRaceUI::OnPageOpen(int /*arg*/) {
  m_WantsClose = false;
  SetVisible(true);
}

void CRaceUI::OnPageClose() {
  m_WantsClose = false;
}

// Payment is taken before the race starts, by one means only. False does not always mean that
// nothing happened: the video branch also returns it, after asking for the video, and leaves the
// page open with no race started.
bool CRaceUI::Start() {
  // A configuration that cannot race leaves the prizes unset: start does nothing then.
  if (!m_Race.GetFirstPrize() || !m_Hooks) return false;
  CSimulator* simulator = m_Hooks->GetSimulator();
  if (Tokens() >= 1 && simulator) {
    simulator->AddGotchaToken(-1);
  } else if (m_Hooks->IsRewardedVideoReady()) {
    m_Hooks->ShowRewardedVideo();
    return false;
  } else {
    // Too little AP is refused before anything is taken: 9 AP returns false and stays 9, while 10
    // AP is enough and leaves 0.
    CPlayer* player = m_Hooks->GetPlayer();
    if (!player || player->GetAP() < RaceRules::kRacePriceAP) return false;
    player->AddAP(-RaceRules::kRacePriceAP);
  }
  // Set only once the race is paid for, so a refused start keeps the page open.
  m_WantsClose = true;
  m_Hooks->StartRace();
  return true;
}

// Reports the release as handled even when Start refuses; its result is dropped here.
bool CRaceUI::OnStartRelease(void* page, Quorvane::CUIObject*, int32_t, int32_t) {
  static_cast<CRaceUI*>(page)->Start();
  return true;
}

bool CRaceUI::OnBackRelease(void* page, Quorvane::CUIObject* node, int32_t, int32_t) {
  auto* self = static_cast<CRaceUI*>(page);
  if (node == self->m_Back) self->m_WantsClose = true;
  return true;
}
