/*
 * Shows the bonus lines one after another, with the child list as the queue. ShowBonus appends a
 * hidden line; UpdateBeforeChildren removes finished lines and, when none is visible and the park
 * is shown, reveals the one at the front. A revealed line then runs its own pop and fade from the
 * frame step, and counts as done once kLineSeconds have passed. A hidden line's time stands still,
 * so waiting costs it nothing.
 */
#include "hud/bonus.h"

#include <algorithm>

#include "base/system.h"
#include "hud/hud_text.h"
#include "ui/screen.h"
#include "ui/ui_label.h"
#include "ui/ui_sprite.h"

using Quorvane::CUIDisplayParam;

namespace {

struct SBonusDef {
  const char* m_Key;
  const char* m_Icon;  // null: text only
  float m_Color[4];
};

// Indexed by EBonusType, so the rows must keep the order of the enum.
constexpr SBonusDef kBonuses[CUIBonus::BONUS_COUNT] = {
    {"bonus_Variety", nullptr, {0.3f, 1.0f, 0.2f, 1.0f}},
    {"bonus_Variety_Neg", nullptr, {1.0f, 0.3f, 0.3f, 1.0f}},
    {"bonus_Quest_Cash", "ui/shop/ico_money", {1.0f, 1.0f, 0.3f, 1.0f}},
    {"bonus_Quest_AP", "ui/shop/ico_points", {1.0f, 1.0f, 0.3f, 1.0f}},
    {"bonus_Item_Available", nullptr, {0.4f, 0.9f, 1.0f, 1.0f}},
    {"bonus_Item_Stored", nullptr, {0.4f, 0.9f, 1.0f, 1.0f}},
    {"bonus_Achievement", nullptr, {1.0f, 0.8f, 0.3f, 1.0f}},
};

constexpr uint32_t kAll = CUIDisplayParam::ALL_FLAGS;
constexpr platform::Color4B kOutline{0x3b, 0x2a, 0x1e, 255};
constexpr float kPopEnd = 0.35f, kPopPeak = 0.2625f, kFadeStart = 1.2f;

uint8_t Byte(float value) {
  return uint8_t(std::clamp(value, 0.f, 1.f) * 255.f);
}

}  // namespace

CUIBonus::CUIBonusLine::CUIBonusLine(int type, int32_t amount, float delay) : m_Type(type), m_Delay(delay) {
  const SBonusDef& def = kBonuses[type];
  std::copy(std::begin(def.m_Color), std::end(def.m_Color), m_Color);
  m_Alpha = m_Color[3];
  AddDisplayParam(CUIDisplayParam::FillParent(kAll));
  // At least 1, as both are divided by below.
  const float W = std::max(1.f, CScreen::s_ScreenSizeF.width);
  const float H = std::max(1.f, CScreen::s_ScreenSizeF.height);
  const float g = def.m_Icon ? 62.f : 0.f;
  if (def.m_Icon) {
    m_IconH = 62.f / 480.f;
    // Sizes are fractions of the screen, so the height is converted to keep the icon square: on a
    // 960 by 480 screen, 62/480 of the height and 62/960 of the width are both 62 pixels.
    m_IconW = m_IconH * H / W;
  }
  const float e = (g + 190.f) / 480.f;
  const TDynString<> text = HudTextWithValue(def.m_Key, amount);
  auto label = [&](float x, float y, float w, platform::Color4B color) {
    auto* node = new Quorvane::CUILabel();
    SetHudLabelFont(*node, 3);
    node->m_Color = color;
    node->m_Scale = 0.3f;
    node->SetText(text.GetData());
    node->AddDisplayParam(CUIDisplayParam(kAll, x, y, w, 0.06666667f, true));
    node->SetVisible(m_Delay <= 0);
    AddChild(node);
    node->Release();
    return node;
  };
  m_Shadow = label(1.f / W, e + 1.f / H, 1.f - 1.f / W, {0, 0, 0, 160});
  m_Label = label(0, e, 1, {255, 255, 255, 255});
  // A dark outline keeps the coloured line readable over grass, sand and sky alike.
  if (platform::Label* engine = m_Label->GetEngineLabel())
    engine->SetOutline(std::max(2, int(3 * CScreen::GetResizeRatio())), kOutline);
  if (def.m_Icon) {
    m_Icon = new Quorvane::CUISprite();
    m_Icon->SetTexture(HudPicture(def.m_Icon).c_str());
    m_Icon->AddDisplayParam(CUIDisplayParam(kAll, 0, 0, 0, 0, true));
    m_Icon->SetVisible(m_Delay <= 0);
    AddChild(m_Icon);
    m_Icon->Release();
    PlaceIcon(0.2f);
  }
}

// Sizes the icon about a fixed centre, so that it grows evenly to all sides.
void CUIBonus::CUIBonusLine::PlaceIcon(float factor) {
  if (!m_Icon) return;
  const float w = m_IconW * factor, h = m_IconH * factor;
  m_Icon->SetDisplayPosition({0.5f - w / 2, m_CentreY - h / 2});
  m_Icon->SetDisplaySize({w, h});
}

void CUIBonus::CUIBonusLine::Update() {
  if (!m_Visible) return;
  const float dt = Quorvane::g_System.GetFrameStep();
  if (m_Delay > 0) {
    m_Delay -= dt;
    if (m_Delay <= 0)
      for (Quorvane::CUIObject* child : GetChildren()) child->SetVisible(true);
  }
  if (m_Delay <= 0 && m_Elapsed < kLineSeconds) {
    m_Elapsed += dt;
    float scale = 1.2f, factor = 1.f;
    if (m_Elapsed <= kPopEnd) {
      // Grows past its size, then settles back.
      const float b = m_Elapsed <= kPopPeak ? m_Elapsed : kPopPeak - (m_Elapsed - kPopPeak);
      scale = 0.3f + 4.8f * b;
      factor = 0.2f + 4.571429f * b;
    }
    m_Shadow->m_Scale = m_Label->m_Scale = scale;
    PlaceIcon(factor);
    // From 1.2 s on, 1.25 a second takes a full alpha to 0 in 0.8 s, just as the line is done at 2
    // s.
    m_Alpha = m_Elapsed > kFadeStart ? std::max(0.f, m_Alpha - 1.2500001f * dt) : m_Color[3];
    if (m_Icon) m_Icon->SetSpriteAlpha(m_Alpha);
    m_Label->m_Color = {Byte(m_Color[0]), Byte(m_Color[1]), Byte(m_Color[2]), Byte(m_Alpha)};
    m_Shadow->m_Color = {0, 0, 0, Byte(m_Alpha)};
    Invalidate(true);
  }
  CUIObject::Update();
}

CUIBonus::CUIBonus() {
  AddDisplayParam(CUIDisplayParam(kAll, 0, 0, 1, 1, false));
}

void CUIBonus::ShowBonus(int type, int32_t amount) {
  if (type < 0 || type >= BONUS_COUNT) return;
  if ((type == BONUS_QUEST_CASH || type == BONUS_QUEST_AP) && amount < 1) return;
  auto* line = new CUIBonusLine(type, amount, 0);
  // Hidden until its turn, which also holds its animation at the start.
  line->SetVisible(false);
  AddChild(line);
  line->Release();
}

void CUIBonus::Clear() {
  RemoveAllChildren();
}

void CUIBonus::UpdateBeforeChildren() {
  // Gathered first, since removing a child while walking the child list would disturb the loop.
  std::vector<Quorvane::CUIObject*> done;
  for (Quorvane::CUIObject* child : GetChildren())
    if (static_cast<CUIBonusLine*>(child)->IsDone()) done.push_back(child);
  for (Quorvane::CUIObject* child : done) RemoveChild(child);
  const auto& lines = GetChildren();
  if (lines.empty() || std::any_of(lines.begin(), lines.end(), [](auto* l) { return l->GetVisible(); }))
    return;
  // The line stays queued and is tried again at the next update. Without a callback the park
  // counts as shown.
  if (m_ParkShown && !m_ParkShown(m_UserData)) return;
  auto* oldest = static_cast<CUIBonusLine*>(lines.front());
  oldest->SetVisible(true);
  oldest->Invalidate(true);
  // Told for every type, not for cash and AP alone; the receiver has to look at the type.
  if (m_LineShown) m_LineShown(m_UserData, oldest->GetType());
}
