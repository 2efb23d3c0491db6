/*
 * Turns the credits file into lines, with a label for each line that has text, and scrolls them by
 * lowering one shared offset. SetVisible drives it: showing loads the lines, hiding drops them.
 * While the panel is shown, UpdateBeforeChildren moves the offset and DrawAfterChildren places the
 * lines from it, over the black child sprite, and hides the panel at the end.
 */
#include "shell/ui_credits.h"

#include "base/file_utils.h"
#include "base/system.h"
#include "platform/platform.h"
#include "resources/rsc_manager.h"
#include "shell/game.h"
#include "ui/dialog_style.h"
#include "ui/ui_label.h"
#include "ui/ui_sprite.h"

using Quorvane::g_System;

namespace {

// The whole credits file, or an empty text when it is missing or unreadable.
std::string ReadCreditsFile() {
  Quorvane::MemoryFile* file =
      Quorvane::CFileUtils::Open(g_RscManager.GetRscPath(CUICredits::kCreditsFile).c_str(), "rb");
  if (!file) return {};
  std::string text(Quorvane::CFileUtils::GetSize(file), '\0');
  // Cut to the bytes actually read, so a short read leaves no zero bytes at the end of the text.
  text.resize(Quorvane::CFileUtils::Read(text.data(), text.size(), file));
  Quorvane::CFileUtils::Close(file);
  return text;
}

float ScreenHeight() {
  return g_System.GetScreenHeightF();
}

}  // namespace

CUICredits::CUICredits() {
  AddDisplayParam(Quorvane::CUIDisplayParam(Quorvane::CUIDisplayParam::ALL_FLAGS, 0, 0, 1, 1, false));
  RegisterOnTouch(this, &OnTouchCB);
  RegisterOnRelease(this, &OnReleaseCB);
  m_Visible = false;
}

void CUICredits::SetVisible(bool visible) {
  const bool was = m_Visible;
  CUIObject::SetVisible(visible);
  // Only a change of visibility loads or drops the credits; showing a panel that is already
  // visible does not restart the scroll.
  if (visible && !was) InitCredits();
  if (!visible && was) ShutCredits();
}

void CUICredits::InitCredits() {
  ShutCredits();
  platform::IText* text = platform::P().text;
  for (SCreditsLine& line : ReadCredits(ReadCreditsFile())) {
    SLine shown{line, nullptr};
    if (!line.m_Text.empty() && text && g_GamePtr) {
      const SCreditsStyle style = CreditsStyle(line.m_Type);
      // Font settings count from 1, the font list from 0.
      shown.m_Label = text->CreateTtf(g_GamePtr->GetFonts()[style.m_FontSetting - 1], line.m_Text,
                                      platform::HAlign::Center);
      if (shown.m_Label) {
        // The engine's labels count up from the bottom: a line hangs from its top.
        shown.m_Label->SetAnchorPoint({0.5f, 1.f});
        shown.m_Label->SetTextColor({style.m_Red, style.m_Green, style.m_Blue, 255});
      }
    }
    m_Lines.push_back(std::move(shown));
  }
  m_Offset = 0.55f * ScreenHeight();
  m_Speed = kSpeed;
  // A finger still down when the panel last hid may not have reported its release here.
  m_Touched = false;
  Quorvane::CUISprite* black = Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, "black");
  black->SetTexture(g_RscManager.GetRscPath("black").c_str());
  black->AddDisplayParam(Quorvane::CUIDisplayParam::FillParent(Quorvane::CUIDisplayParam::ALL_FLAGS));
  Invalidate(true);
  EnableTouch(true);
}

void CUICredits::ShutCredits() {
  EnableTouch(false);
  m_Lines.clear();
  RemoveAllChildren();
}

void CUICredits::UpdateBeforeChildren() {
  m_Speed = m_Touched ? kTouchedSpeed : kSpeed;
  // On a screen 480 pixels high the first line starts at 264 and rises 48 pixels a second, or 120
  // while touched.
  m_Offset -= g_System.GetGameStep() * m_Speed * ScreenHeight();
  if (m_Lines.empty()) SetVisible(false);
}

void CUICredits::DrawAfterChildren() {
  platform::IRenderer* renderer = g_System.GetRenderer();
  const float height = ScreenHeight(), width = g_System.GetScreenWidthF();
  const float scale = Quorvane::CUILabel::s_GlobalScale;
  float y = m_Offset;
  for (SLine& line : m_Lines) {
    // Leaving here keeps y at or beyond the screen height, so the end test after the loop cannot
    // pass while lines are still to come.
    if (y >= height) break;
    const SCreditsStyle style = CreditsStyle(line.m_Line.m_Type);
    if (line.m_Label) {
      line.m_Label->SetScale(scale);
      // y is measured down from the top and the renderer's axis runs up: at height 480, a line at
      // y = 100 is placed at 380.
      line.m_Label->SetPosition({width * 0.5f, height - y});
      if (renderer) line.m_Label->Draw(*renderer, platform::Mat4::Identity());
      y += style.m_Spacing * scale + line.m_Label->LineHeight() * scale;
    } else {
      // A line without a label still takes up room, which keeps the gaps between the blocks of
      // text.
      y += (style.m_Spacing + 12) * scale;
    }
  }
  // Every line has left the top (or there were none to show): the credits are over.
  if (y < -40) SetVisible(false);
}

bool CUICredits::OnTouchCB(void* credits, Quorvane::CUIObject*, int32_t, int32_t) {
  static_cast<CUICredits*>(credits)->m_Touched = true;
  return true;
}

bool CUICredits::OnReleaseCB(void* credits, Quorvane::CUIObject*, int32_t, int32_t) {
  static_cast<CUICredits*>(credits)->m_Touched = false;
  return true;
}
