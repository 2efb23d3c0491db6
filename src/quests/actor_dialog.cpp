/*
 * Parses marked-up text into at most eight pages, each with its speaker and icons, and leads the
 * player through them. Show picks the speaker, runs SetText and opens page 0; taps then arrive in
 * the static callbacks and reach Advance. Labels and placed words belong to one layout of the
 * current page, so a change of page, page part or zone drops them. Icons are raw pointers holding
 * a reference, released before their page is overwritten.
 */
#include "quests/actor_dialog.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/system.h"
#include "quests/quest_log.h"
#include "resources/rsc_manager.h"
#include "ui/dialog_style.h"
#include "ui/ui_button.h"

using Quorvane::CUIDisplayParam;
using Quorvane::CUIObject;

float CUIActorDialog::s_TextScale = 1.0f;

namespace {

// The dialog's children on a 512 x 256 grid of the dialog.
CUIDisplayParam Grid(float x, float y, float width, float height) {
  return CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, x / 512, y / 256, width / 512, height / 256, true);
}

// The reset lets a node be placed again, as ApplyYesNoLayout does with the zone and the arrow,
// without keeping its earlier parameters.
void Place(CUIObject& node, const CUIDisplayParam& param) {
  node.ResetDisplayParam();
  node.AddDisplayParam(param);
  node.Invalidate(true);
}

// Indexed by EActor, so the order must stay eva 0, alan 1, alan_happy 2.
constexpr const char* kPortraits[] = {"ui/ingame/eva", "ui/ingame/alan", "ui/ingame/alan_happy"};

}  // namespace

CUIActorDialog::CUIActorDialog() {
  SetName("actordlg");
  SetTexture(g_RscManager.GetRscPath("ui/ingame/bg_dialog").c_str());
  // At the bottom of the screen, 700 x 182 of the 800 x 480 reference, until the HUD places it.
  AddDisplayParam(
      CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, 50.f / 800, 298.f / 480, 700.f / 800, 182.f / 480, false));
  m_Actor = Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, "spactor");
  Place(*m_Actor, Grid(8, 17, 116, 240));
  m_Zone = Quorvane::AddNamedChild<CUIObject>(*this, "zone");
  m_Next = Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, "spnext");
  m_Next->SetTexture(g_RscManager.GetRscPath("ui/ingame/ico_dialnext").c_str());
  m_Next->SetVisible(false);
  m_Yes = Quorvane::AddNamedChild<Quorvane::CUIButton>(*this, "btyes");
  m_Yes->SetTexture(Quorvane::CUIButton::STATE_ON, g_RscManager.GetRscPath("ui/dialog/bt_accept_on").c_str());
  m_Yes->SetTexture(Quorvane::CUIButton::STATE_PRESSED,
                    g_RscManager.GetRscPath("ui/dialog/bt_accept_p").c_str());
  Place(*m_Yes, Grid(158, 168, 42, 72));
  m_No = Quorvane::AddNamedChild<Quorvane::CUIButton>(*this, "btno");
  m_No->SetTexture(Quorvane::CUIButton::STATE_ON, g_RscManager.GetRscPath("ui/dialog/bt_refuse_on").c_str());
  m_No->SetTexture(Quorvane::CUIButton::STATE_PRESSED,
                   g_RscManager.GetRscPath("ui/dialog/bt_refuse_p").c_str());
  Place(*m_No, Grid(382, 168, 42, 72));
  for (Quorvane::CUIButton* button : {m_Yes, m_No}) button->RegisterOnRelease(this, &OnReleaseCB);
  // Needs the zone, the arrow and both buttons, so it runs after all four exist.
  ApplyYesNoLayout(false);
  RegisterOnTouch(this, &OnTouchCB);
  RegisterOnRelease(this, &OnReleaseCB);
  RegisterOnLongTouch(this, &OnLongTouchCB);
  // The member starts as ACTOR_EVA, and SetActor returns early for an unchanged actor; without
  // this line the first portrait would get no texture.
  m_CurrentActor = ACTOR_NONE;
  SetActor(ACTOR_EVA);
  SetVisible(false);
}

CUIActorDialog::~CUIActorDialog() {
  ReleaseIcons();
}

void CUIActorDialog::ApplyYesNoLayout(bool withButtons) {
  m_Yes->SetVisible(withButtons);
  m_No->SetVisible(withButtons);
  // With buttons the zone ends at row 68 + 100 = 168, where they begin; without them it reaches
  // 242. The arrow moves up too, since at row 198 it would overlap the refuse button.
  Place(*m_Zone, withButtons ? Grid(128, 68, 326, 100) : Grid(128, 68, 326, 174));
  Place(*m_Next, withButtons ? Grid(392, 100, 52, 52) : Grid(392, 198, 52, 52));
}

void CUIActorDialog::Show(int32_t actor, const char* text) {
  ReleaseIcons();
  // Comes before SetText, which takes the current actor as speaker for text ahead of the first
  // speaker tag.
  SetActor(actor);
  SetText(text);
  // Set before SetPage, which can hide the arrow on the last page but never shows it.
  m_Next->SetVisible(m_PageCount > 1);
  SetPage(0);
  SetVisible(true);
  m_BlockTimer = kBlockSeconds;
}

// The visibility check makes the end callback run once per showing, while the dialog is still
// visible. The yes/no callback is dropped here, so each question must register its own.
void CUIActorDialog::Hide() {
  if (!m_Visible) return;
  if (m_End) m_End(m_EndUser, this, 0);
  RegisterYesNoCB(nullptr, nullptr);
  SetVisible(false);
  ReleaseIcons();
  m_Touched = false;
}

void CUIActorDialog::SetActor(int32_t actor) {
  if (actor == m_CurrentActor) return;
  m_CurrentActor = actor;
  const bool known = actor >= 0 && actor < int32_t(std::size(kPortraits));
  m_Actor->SetTexture(known ? g_RscManager.GetRscPath(kPortraits[actor]).c_str() : nullptr);
}

// An empty buffer makes no page, so "{p}{p}" leaves no blank one. The slot may already hold a
// speaker and icons stored during parsing; the given actor fills in only when no tag set one.
void CUIActorDialog::AddPage(std::string& buffer, int32_t actor) {
  if (buffer.empty()) return;
  // Beyond the last page the text is dropped (with its icons).
  if (m_PageCount < kMaxPages) {
    SPage& page = m_Pages[m_PageCount++];
    page.m_Text = std::move(buffer);
    if (page.m_Actor == ACTOR_NONE) page.m_Actor = actor;
  }
  buffer.clear();
}

void CUIActorDialog::SetText(const char* text) {
  // Must precede the reset of the pages below, which would otherwise lose the icon pointers with
  // their references unreleased.
  ReleaseIcons();
  ReleaseCCLabels();
  for (SPage& page : m_Pages) page = SPage{};
  m_PageCount = 0;
  m_CurrentPage = 0;
  int32_t actor = m_CurrentActor;
  if (!text || !*text) return;

  std::string buffer;
  // The page being written: the one the buffer becomes (none once all eight are used).
  auto writing = [this]() -> SPage* { return m_PageCount < kMaxPages ? &m_Pages[m_PageCount] : nullptr; };
  for (const char* c = text; *c; ++c) {
    if (*c != '{') {
      buffer += *c;
      continue;
    }
    const char* close = std::strchr(c, '}');
    if (!close) {
      // A brace left open: the rest is shown as it stands.
      QuestLog("Advisor dialog: an unclosed \"{\" in \"%.40s\"; the rest is shown as plain text", text);
      buffer += c;
      break;
    }
    const std::string tag(c + 1, close);
    if (strcasecmp(tag.c_str(), "p") == 0) {
      AddPage(buffer, actor);
    } else if (strcasecmp(tag.c_str(), "eva") == 0 || strcasecmp(tag.c_str(), "alan") == 0 ||
               strcasecmp(tag.c_str(), "alan_happy") == 0) {
      const int32_t speaker = strcasecmp(tag.c_str(), "eva") == 0    ? ACTOR_EVA
                              : strcasecmp(tag.c_str(), "alan") == 0 ? ACTOR_ALAN
                                                                     : ACTOR_ALAN_HAPPY;
      // A new speaker never finishes the last one's page: what was said so far keeps its portrait.
      if (speaker != actor) {
        // "Hi{alan}Hello" begun by eva gives two pages, "Hi" with her portrait and "Hello" with
        // alan's. Mere spaces or newlines between a page break and a speaker tag are discarded, so
        // they make no blank page.
        if (buffer.find_first_not_of(" \n") != std::string::npos) AddPage(buffer, actor);
        buffer.clear();
      }
      actor = speaker;
      if (SPage* page = writing()) page->m_Actor = actor;
    } else if (strncasecmp(tag.c_str(), "ico", 3) == 0) {
      // The tag stays in the text to mark the icon's place; the sprites are listed in the same
      // order as their tags.
      buffer.append(c, close + 1);
      // For "ico: lion", index 3 is the colon; stepping over it and the space leaves 5, and the
      // name is "lion".
      size_t at = 3;
      while (at < tag.size() && tag[at] == ' ') ++at;
      if (at < tag.size()) ++at;  // the separator
      while (at < tag.size() && tag[at] == ' ') ++at;
      const size_t end = tag.find_first_of(" \n", at);
      const std::string name = tag.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (SPage* page = writing()) page->m_Icons.push_back(CreateIcon(name.c_str()));
    }
    // The loop's own increment then passes the closing brace. An unknown tag matches no branch and
    // so vanishes from the text.
    c = close;
  }
  AddPage(buffer, actor);
  // An icon made for a page that never came (a text ending in "{p}" after it) is dropped.
  if (SPage* page = writing()) {
    for (Quorvane::CUISprite* icon : page->m_Icons) icon->Release();
    *page = SPage{};
  }
}

// A page out of range still drops the labels but leaves the current page and portrait alone.
void CUIActorDialog::SetPage(unsigned page) {
  ReleaseCCLabels();
  if (page >= m_PageCount) return;
  m_CurrentPage = page;
  SetActor(m_Pages[page].m_Actor);
  if (page + 1 == m_PageCount) m_Next->SetVisible(false);
}

void CUIActorDialog::RegisterYesNoCB(void* userData, YesNoCallback callback) {
  ApplyYesNoLayout(callback != nullptr);
  m_YesNo = callback;
  m_YesNoUser = userData;
  // The zone's height has just changed, so the old line layout no longer fits it.
  ReleaseCCLabels();
  Invalidate(true);
}

void CUIActorDialog::ReleaseIcons() {
  for (SPage& page : m_Pages) {
    for (Quorvane::CUISprite* icon : page.m_Icons) icon->Release();
    // Emptying the list makes a second call harmless: Show releases the icons and SetText does so
    // again.
    page.m_Icons.clear();
  }
}

void CUIActorDialog::ReleaseCCLabels() {
  for (SPage& page : m_Pages) page.m_Labels.clear();
  m_Placed.clear();
}

void CUIActorDialog::UpdateBeforeChildren() {
  CUISprite::UpdateBeforeChildren();
  const float step = Quorvane::g_System.GetFrameStep();
  m_Clock += step;
  if (m_BlockTimer > 0) m_BlockTimer -= step;
  // A page with text left over needs the arrow even when it is the last, where SetPage has hidden
  // it.
  if (m_PageCount > 0 && m_Pages[m_CurrentPage].m_Continuation) m_Next->SetVisible(true);
  // The alpha swings between 0.4 and 1.0 about every 1.26 seconds (2 pi / 5); the clamp catches
  // rounding past 1.
  if (m_Next->GetVisible()) m_Next->SetSpriteAlpha(std::clamp(0.7f + 0.3f * std::sin(5 * m_Clock), 0.f, 1.f));
}

// What is left of the current page comes first, then the next page, then hiding. Two pages, the
// first needing two parts, take three taps to close.
void CUIActorDialog::Advance() {
  if (m_PageCount == 0) {
    Hide();
    return;
  }
  SPage& page = m_Pages[m_CurrentPage];
  if (page.m_Continuation) {
    page.m_LayoutStart = *page.m_Continuation;
    page.m_Continuation.reset();
    ReleaseCCLabels();
    // The arrow comes back if this part too is longer than the zone.
    m_Next->SetVisible(m_CurrentPage + 1 < m_PageCount);
  } else if (m_CurrentPage + 1 < m_PageCount) {
    SetPage(m_CurrentPage + 1);
  } else {
    Hide();
  }
}

bool CUIActorDialog::OnTouchCB(void* dialog, CUIObject*, int32_t, int32_t) {
  static_cast<CUIActorDialog*>(dialog)->m_Touched = true;
  return true;
}

bool CUIActorDialog::OnReleaseCB(void* user, CUIObject* node, int32_t, int32_t) {
  auto& self = *static_cast<CUIActorDialog*>(user);
  if (node == self.m_Yes || node == self.m_No) {
    if (self.m_YesNo) self.m_YesNo(self.m_YesNoUser, node, node == self.m_Yes);
    self.m_Touched = false;
    self.Hide();
    return false;
  }
  // A tap counts when the opening block is over, the touch began on the dialog and no question is
  // pending; an ignored tap is forgotten, not kept for later.
  const bool ignored = self.m_BlockTimer > 0 || !self.m_Touched || self.m_YesNo;
  self.m_Touched = false;
  if (!ignored) self.Advance();
  return true;
}

// Skips all remaining pages at once, but not a question, which needs its button. Hide clears
// m_Touched, so the release that follows does not count as a tap.
bool CUIActorDialog::OnLongTouchCB(void* user, CUIObject*, int32_t, int32_t) {
  auto& self = *static_cast<CUIActorDialog*>(user);
  if (self.m_Touched && !self.m_YesNo) self.Hide();
  return true;
}
