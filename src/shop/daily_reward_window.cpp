// The daily gift's window: ten days with their gifts, the days paid ticked off, today's tick mark
// stamped in and today's gift pulsing; a tap anywhere closes it.
#include <cmath>
#include <cstdio>
#include <string>

#include "base/system.h"
#include "graphics/animation_ui.h"
#include "graphics/sprite_data.h"
#include "graphics/sprite_texture_manager.h"
#include "platform/input.h"
#include "resources/localised_text.h"
#include "resources/rsc_manager.h"
#include "shop/daily_reward.h"
#include "shop/daily_reward_hooks.h"
#include "ui/ui_adapt.h"
#include "ui/ui_display_param.h"
#include "ui/ui_handler.h"
#include "ui/ui_label.h"
#include "ui/ui_scene.h"
#include "ui/ui_sprite.h"

namespace {

constexpr uint32_t kAll = Quorvane::CUIDisplayParam::ALL_FLAGS;
constexpr uint32_t kWindowPriority = 1;
constexpr float kStampDelay = 1.25f;
constexpr float kStampSeconds = 1.2f;
constexpr double kPicturesAheadSeconds = 30;
constexpr const char* kScene = "daily/daily_gift_export_scene";
constexpr const char* kFolder = "daily";
// Pictures the window adds to its scene: the days' ticks and today's glow.
constexpr const char* kTick = "daily/daily_check";
constexpr const char* kHighlight = "daily/daily_hightlight";

// Fills the whole holder with the picture; a null holder, from a placeholder the scene lacks,
// gives null. The Release drops the reference from new, leaving the holder to keep the sprite, so
// the returned pointer is borrowed and lasts only as long as the window.
Quorvane::CUISprite* AddFilling(Quorvane::CUIObject* holder, const char* picture) {
  if (!holder) return nullptr;
  auto* sprite = new Quorvane::CUISprite;
  sprite->SetName(picture);
  sprite->SetTexture(g_RscManager.GetRscPath(picture).c_str());
  sprite->AddDisplayParam(Quorvane::CUIDisplayParam(kAll, 0, 0, 1, 1, true));
  holder->AddChild(sprite);
  sprite->Release();
  return sprite;
}

// The format must hold exactly one %d. Names longer than 47 characters would be cut.
std::string Numbered(const char* format, int n) {
  char name[48];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

}  // namespace

// Hide takes the window out of the touch handler before releasing it.
CDailyReward::~CDailyReward() {
  Hide();
}

// Not the same as m_Shown: after a tap the window is invisible while m_Shown stays true until the
// gift is paid.
bool CDailyReward::IsWindowVisible() const {
  return m_Window && m_Window->IsVisible();
}

// day counts from 1 and m_Position from 0. Needs m_Window; a placeholder missing from the scene is
// skipped.
void CDailyReward::FillDay(int day) {
  const SGift& gift = REWARD_SEQUENCE[size_t(day - 1)];
  const TFontSettings* fonts = m_Fonts;
  auto label = [&](const std::string& placeholder, const std::string& text) {
    Quorvane::CUILabel* made = Quorvane::InsertTextDummy(m_Window, placeholder.c_str());
    if (!made) return;
    if (fonts) made->SetFont((*fonts)[3]);
    made->m_ShrinkToFit = true;
    made->SetText(text.c_str());
  };
  // The last of cash, AP and item that the gift holds is what the label says.
  std::string text;
  if (gift.m_Cash != 0) text = std::to_string(gift.m_Cash);
  if (gift.m_AP != 0) text = std::to_string(gift.m_AP);
  if (gift.m_Item[0] != '\0') {
    const char* uid = GetGiftUid(day);
    const char* named = m_Texts ? m_Texts->Get(uid) : nullptr;
    text = named && named[0] ? named : uid;
  }
  label(Numbered("dummy_day%d_gift", day), text);
  std::string dayText;
  if (m_Texts) {
    // The tag is set just for this lookup and cleared afterwards, as the texts object is shared.
    // The result is copied into dayText before that.
    m_Texts->SetTag("value", std::to_string(day).c_str());
    dayText = m_Texts->GetTagged("daily_reward_day").GetData();
    m_Texts->ClearTag("value");
  }
  label(Numbered("dummy_day%d", day), dayText);

  const bool today = day - 1 == m_Position;
  // With m_Position 3, days 1 to 4 get a tick and days 5 to 10 none. Day 4 is today: its tick
  // starts hidden and waits for the stamp.
  if (m_Position >= day - 1) {
    Quorvane::CUISprite* tick =
        AddFilling(m_Window->FindChild(Numbered("dummy_check%d", day).c_str()), kTick);
    if (tick && today) {
      tick->SetVisible(false);
      m_Tick = tick;
      m_StampDelay = kStampDelay;
    }
  }
  if (today) {
    m_Highlight = AddFilling(m_Window->FindChild(Numbered("dummy_highlight%d", day).c_str()), kHighlight);
    if (m_Highlight && m_Highlight->GetSprite())
      m_Highlight->GetSprite()->SetBlending(Quorvane::BLEND_ADDITIVE);
  }
}

// Hide comes first so that an earlier window is released and the pointers into it are cleared
// before FillDay sets new ones.
void CDailyReward::Show() {
  Hide();
  m_Window = Quorvane::LoadScene(kScene, "daily/daily_gift_export_layout", kFolder);
  if (!m_Window) {
    // Without its scene the gift still waits to be shown and paid; nothing is drawn.
    m_Window = new Quorvane::CUIObject();
  }
  m_Window->ResetDisplayParam();
  Quorvane::CUIDisplayParam screen(kAll, 0, 0, 1, 1, false);
  Quorvane::UIDP_ADAPT_VC(screen);
  m_Window->AddDisplayParam(screen);
  m_Window->RegisterOnTouch(this, &OnTouchCB);
  m_Window->RegisterOnRelease(this, &OnReleaseCB);

  if (Quorvane::CUILabel* title = Quorvane::InsertTextDummy(m_Window, "dummy_dailygift")) {
    // The largest of the four text sizes.
    if (m_Fonts) title->SetFont((*m_Fonts)[3]);
    title->m_ShrinkToFit = true;
    title->SetText(m_Texts ? m_Texts->Get("daily_reward_title") : "");
  }
  for (int day = 1; day <= kDays; ++day) FillDay(day);
  AddFilling(m_Window->FindChild("dummy_shopicon"), "daily/shopicon");
  m_Window->Invalidate(true);

  Quorvane::CUIHandler::Get()->RegisterUI(m_Window, kWindowPriority);
  // Opened when no gift is due, the window leaves m_Shown false, and closing it then pays nothing.
  m_Shown = HasReward();
}

void CDailyReward::StartStamp(Quorvane::CUISprite* tick) {
  delete m_Stamp;
  m_Stamp = new Quorvane::CUIAnimColor(tick, {1, 1}, true);
  m_Stamp->SetDuration(kStampSeconds);
  // The mark shrinks onto its place around its centre as it fades in.
  m_Stamp->GetSizeChannel().AddFrame(0.f, {1.5f, 1.5f});
  // Size and position frames belong together: the offset is half of one minus the size, so 1.5
  // needs -0.25 and 0.75 needs 0.125. Changing one alone would move the mark off its centre.
  m_Stamp->GetSizeChannel().AddFrame(0.48f, {0.75f, 0.75f});
  m_Stamp->GetSizeChannel().AddFrame(0.54f, {1.f, 1.f});
  m_Stamp->GetPositionChannel().AddFrame(0.f, {-0.25f, -0.25f});
  m_Stamp->GetPositionChannel().AddFrame(0.48f, {0.125f, 0.125f});
  m_Stamp->GetPositionChannel().AddFrame(0.54f, {0.f, 0.f});
  m_Stamp->GetColorChannel().AddFrame(0.f, {1.f, 1.f, 1.f, 0.1f});
  m_Stamp->GetColorChannel().AddFrame(0.48f, {1.f, 1.f, 1.f, 1.f});
  m_Stamp->Start();
}

void CDailyReward::Update() {
  if (!IsWindowVisible()) return;
  // The window is the innermost panel: back closes it, as a tap does, before it reaches the park.
  if (Quorvane::g_System.GetTouchManager().IsKeyPressedThisFrame(platform::key::Back)) {
    m_Window->SetVisible(false);
    // Only noted here; the next UpdateInPark brings the HUD back and, finding the window closed,
    // goes on to pay the gift.
    m_HudDue = true;
    return;
  }
  const float step = Quorvane::g_System.GetFrameStep();
  if (m_StampDelay > 0) {
    m_StampDelay -= step;
    if (m_StampDelay <= 0 && m_Tick) {
      m_Tick->SetVisible(true);
      StartStamp(m_Tick);
    }
  }
  if (m_Stamp) m_Stamp->Update();
  // One pulse takes two seconds. The sine runs over half a turn, so alpha goes from 0.2 up to 0.6
  // and back to 0.2, and the jump of m_Pulse to 0 isn't seen.
  m_Pulse += 0.5f * step;
  if (m_Pulse > 1) m_Pulse = 0;
  const float alpha = 0.2f + 0.4f * std::sin(m_Pulse * 3.1415927f);
  if (m_Highlight && alpha != m_HighlightAlpha) {
    m_Highlight->SetSpriteAlpha(alpha);
    m_HighlightAlpha = alpha;
  }
  m_Window->Update();
}

void CDailyReward::Draw() {
  if (IsWindowVisible()) m_Window->Draw();
}

// The stamp goes before the window because it animates a sprite inside it. May be called
// repeatedly or without a window. m_Shown is left alone: Collect still needs it.
void CDailyReward::Hide() {
  delete m_Stamp;
  m_Stamp = nullptr;
  m_Highlight = nullptr;
  m_Tick = nullptr;
  m_HighlightAlpha = -1;
  if (!m_Window) return;
  if (Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Peek()) handler->RemoveUI(m_Window);
  m_Window->Release();
  m_Window = nullptr;
}

// Called per frame, it carries a gift through its stages: pictures prefetched, window opened,
// window updated while visible, gift paid on the first call that finds it closed.
void CDailyReward::UpdateInPark(bool hudShowsPark, bool advisorOpen) {
  if (m_HudDue && m_Hooks) m_Hooks->ShowHud(true);
  m_HudDue = false;
  if (IsWindowVisible()) {
    Update();
    return;
  }
  // The window's full-screen picture is decoded away from the frames, in the half minute before
  // the gift is due.
  if (!m_Shown && !m_PicturesAhead && HasRewardWithin(kPicturesAheadSeconds)) {
    Quorvane::PrefetchScene(kScene, kFolder);
    if (Quorvane::CSpriteTextureManager* textures = Quorvane::g_System.GetSpriteTextureManager())
      for (const char* picture : {kTick, kHighlight})
        textures->Prefetch(g_RscManager.GetRscPath(picture).c_str());
    // Never cleared again, so the prefetch happens once in the object's life.
    m_PicturesAhead = true;
  }
  // Without the test of m_Shown, a window just closed would open again instead of being paid.
  if (!m_Shown && HasReward() && !advisorOpen && hudShowsPark) {
    if (m_Hooks) m_Hooks->ShowHud(false);
    Show();
    return;
  }
  if (m_Shown && HasReward()) {
    // Collect clears m_Shown and restarts the wait, so this branch runs once per gift. It also
    // counts a day 10 animal, which CollectStoredItems then hands out, so the order matters.
    Collect();
    CollectStoredItems();
    Hide();
  }
}

bool CDailyReward::OnTouchCB(void*, Quorvane::CUIObject*, int32_t, int32_t) {
  return true;
}

// Only hides the window, as its own callback is still running; releasing it is left to
// UpdateInPark, after payment.
bool CDailyReward::OnReleaseCB(void* user, Quorvane::CUIObject*, int32_t, int32_t) {
  auto* gift = static_cast<CDailyReward*>(user);
  if (gift->m_Window) gift->m_Window->SetVisible(false);
  if (gift->m_Hooks) gift->m_Hooks->ShowHud(true);
  return true;
}
