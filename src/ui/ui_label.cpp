/*
 * Shows a node's text through an engine label kept matched to the node's rectangle. SetFont makes
 * the label from the stored text and alignment, so these may be set before or after it; without a
 * label the setters just store their values. Draw hands scale, colour, box and position to the
 * label, so changes to the public fields need no further call.
 */
#include "ui/ui_label.h"

#include <strings.h>

#include <string>

#include "base/file_utils.h"
#include "base/system.h"
#include "platform/platform.h"

namespace Quorvane {

float CUILabel::s_GlobalScale = 1.0f;

namespace {

// When both files exist, the .ttf wins. A name that already holds a dot is returned without
// looking for files.
std::string ResolveFontName(const char* fontName) {
  std::string name = fontName ? fontName : "";
  if (name.find('.') != std::string::npos) return name;
  if (CFileUtils::Exists((name + ".ttf").c_str())) return name + ".ttf";
  if (CFileUtils::Exists((name + ".bmfont").c_str())) return name + ".bmfont";
  return name;
}

}  // namespace

void CUILabel::SetFont(const char* fontName, float size) {
  m_Label.reset();
  // Draw requires a positive size, so this box never matches and the new label gets its dimensions
  // and overflow there.
  m_LabelBox = {-1, -1};
  m_FontSize = size;
  platform::IText* text = platform::P().text;
  if (!text) return;
  const std::string name = ResolveFontName(fontName);
  const size_t dot = name.rfind('.');
  const char* extension = dot == std::string::npos ? nullptr : name.c_str() + dot;
  if (!extension) {
    m_Label = text->CreateSystemFont(m_Text.GetData(), name, size, {}, m_HAlign, m_VAlign);
  } else if (strcasecmp(extension, ".ttf") == 0) {
    m_Label = text->CreateTtf({name, size}, m_Text.GetData(), m_HAlign, 0);
    if (m_Label) m_Label->SetAlignment(m_HAlign, m_VAlign);
  } else if (strcasecmp(extension, ".bmfont") == 0) {
    m_Label = text->CreateBmFont(name, m_Text.GetData(), m_HAlign, 0, {});
    if (m_Label) m_Label->SetBmFontSize(size);
  }
  if (m_Label) m_Label->SetAnchorPoint({0, 1});
}

void CUILabel::SetText(const char* text) {
  m_Text = text ? text : "";
  if (m_Label) m_Label->SetString(m_Text.GetData());
}

void CUILabel::SetTextAlign(platform::HAlign horizontal, platform::VAlign vertical) {
  m_HAlign = horizontal;
  m_VAlign = vertical;
  if (m_Label) m_Label->SetAlignment(horizontal, vertical);
}

int CUILabel::GetLinesCount() {
  return m_Label ? m_Label->LinesCount() : 1;
}

void CUILabel::Draw() {
  platform::IRenderer* renderer = g_System.GetRenderer();
  // An engine label without a box has no limit: a node without area shows nothing instead.
  if (m_Visible && m_Label && renderer && m_Width > 0 && m_Height > 0 && IntersectScreen()) {
    // With s 1.2 a 100 x 50 box grows by 20 x 10. A node at (30, 40) on a 480 high screen then
    // puts the label's top left at x 30 - 10 = 20 and y 480 - (40 - 5) = 445, as the label's y
    // counts upwards.
    const float s = m_Scale * s_GlobalScale;
    const float width = static_cast<float>(m_Width), height = static_cast<float>(m_Height);
    m_Label->SetAnchorPoint({0, 1});
    m_Label->SetScale(s);
    m_Label->SetTextColor(m_Color);
    const platform::Overflow overflow =
        m_ShrinkToFit ? platform::Overflow::Shrink : platform::Overflow::Clamp;
    if (width != m_LabelBox.w || height != m_LabelBox.h || overflow != m_LabelOverflow) {
      m_Label->SetDimensions(width, height);
      m_Label->SetOverflow(overflow);
      m_LabelBox = {width, height};
      m_LabelOverflow = overflow;
    }
    // Scaled about the node's centre.
    m_Label->SetPosition(
        {static_cast<float>(m_X) - (width * s - width) * 0.5f,
         g_System.GetScreenHeightF() - (static_cast<float>(m_Y) - (height * s - height) * 0.5f)});
    m_Label->Draw(*renderer, platform::Mat4::Identity());
  }
  // Outside the condition, so children are drawn even when the text is not.
  CUIObject::Draw();
}

}  // namespace Quorvane
