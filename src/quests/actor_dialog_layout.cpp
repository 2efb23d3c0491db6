// Laying a page of the advisor's text out in the dialog's zone, word by word with the icons in
// line, and drawing it; and the icons the text names.
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "base/system.h"
#include "platform/platform.h"
#include "quests/actor_dialog.h"
#include "quests/quest_log.h"
#include "resources/rsc_manager.h"

// The rectangles are fractions of the picture, as left, top, right, bottom. The emoticons sit in
// cells 0.2 wide and 0.25 high, and bt_token takes its whole picture. Keep the array size equal to
// the number of rows: CreateIcon walks the full array, and a row left out would hand strcasecmp a
// null name.
const CUIActorDialog::SReservedIcon CUIActorDialog::s_ReservedIcons[10] = {
    {"animal_hungry", "ui/emoticons/emoticons", {0.6f, 0.5f, 0.8f, 0.75f}},
    {"animal_sick", "ui/emoticons/emoticons", {0.0f, 0.75f, 0.2f, 1.0f}},
    {"mood_toilets", "ui/emoticons/emoticons", {0.8f, 0.25f, 1.0f, 0.5f}},
    {"mood_decorations", "ui/emoticons/emoticons", {0.0f, 0.5f, 0.2f, 0.75f}},
    {"mood_ticket", "ui/emoticons/emoticons", {0.2f, 0.5f, 0.4f, 0.75f}},
    {"mood_sweet", "ui/emoticons/emoticons", {0.2f, 0.25f, 0.4f, 0.5f}},
    {"mood_salty1", "ui/emoticons/emoticons", {0.4f, 0.25f, 0.6f, 0.5f}},
    {"mood_salty2", "ui/emoticons/emoticons", {0.6f, 0.25f, 0.8f, 0.5f}},
    {"mood_animals", "ui/emoticons/emoticons", {0.4f, 0.75f, 0.6f, 1.0f}},
    {"bt_token", "gotcha/ico_coin", {0.0f, 0.0f, 1.0f, 1.0f}},
};

namespace {

// Tried in this order; the first folder that holds the name wins.
constexpr const char* kIconFolders[] = {"/", "/ui/", "/ui/shop/", "/ui/ingame/"};

bool InCatalog(const std::string& path) {
  const CFileCatalog* catalog = g_RscManager.GetCatalog();
  return catalog && catalog->FindFile(path.c_str()) != nullptr;
}

}  // namespace

Quorvane::CUISprite* CUIActorDialog::CreateIcon(const char* name) {
  auto* icon = new Quorvane::CUISprite;
  const std::string wanted = name ? name : "";
  for (const SReservedIcon& reserved : s_ReservedIcons) {
    // A reserved name whose picture is not in the catalogue falls through to the folder search
    // below.
    if (strcasecmp(reserved.m_Name, wanted.c_str()) != 0 || !InCatalog(std::string("/") + reserved.m_Picture))
      continue;
    icon->SetTexture(g_RscManager.GetRscPath(reserved.m_Picture).c_str(), reserved.m_Rect);
    return icon;
  }
  std::string lower = wanted;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  for (const char* folder : kIconFolders) {
    const std::string path = folder + lower;
    if (lower.empty() || !InCatalog(path)) continue;
    icon->SetTexture(g_RscManager.GetRscPath(path.c_str()).c_str());
    return icon;
  }
  QuestLog("Advisor dialog: no icon \"%s\"; the \"missing\" picture stands in", wanted.c_str());
  icon->SetTexture("missing.png");
  return icon;
}

// Places words and icons from m_LayoutStart until the text or the zone ends. If text is left over,
// its offset goes into m_Continuation. Without a text engine nothing is placed, and the next draw
// tries again.
void CUIActorDialog::LayOutPage(SPage& page) {
  platform::IText* engine = platform::P().text;
  if (!engine) return;
  const float h = m_Font.fontSize * s_TextScale;
  const float left = float(m_Zone->GetX()), top = float(m_Zone->GetY());
  const float right = left + float(m_Zone->GetWidth()), bottom = top + float(m_Zone->GetHeight());
  float x = left, y = top;
  const std::string& text = page.m_Text;
  size_t at = std::min(page.m_LayoutStart, text.size());
  // Icons of the part already shown stay hidden; the count finds this part's first one.
  size_t icon = 0;
  // If the parts already shown held two icon tags, this part begins with m_Icons[2].
  for (size_t i = 0; i < at; ++i)
    if (text[i] == '{' && strncasecmp(text.c_str() + i + 1, "ico", 3) == 0) ++icon;
  // Zero width marks an icon as not in this part; DrawAfterChildren skips it.
  for (Quorvane::CUISprite* sprite : page.m_Icons) sprite->Resize(0, 0);
  std::string word;
  size_t wordStart = at;
  bool placedAny = false;
  page.m_Continuation.reset();

  // Moves the pen to the next line when width does not fit; false when that line is below the
  // zone (the layout then stops there). Something is always shown, so a zone lower than a line
  // still moves on.
  // Lines beside the "more" arrow end before it.
  // (Where its parameter puts it: a hidden arrow is not laid out.)
  const Quorvane::CUIDisplayParam* arrow = m_Next->FindDisplayParam();
  // In a dialog 700 wide the arrow at 392/512 begins about 536 from the dialog's left, so lines
  // beside it end there and not at the zone's edge near 621.
  const float arrowLeft = arrow ? float(GetX()) + arrow->m_PosX * float(GetWidth()) : right;
  const float arrowTop = arrow ? float(GetY()) + arrow->m_PosY * float(GetHeight()) : bottom;
  auto lineRight = [&](float lineY) { return lineY + h > arrowTop ? std::min(right, arrowLeft) : right; };
  auto makeRoom = [&](float width, float lineHeight) {
    // The pen wraps only when it is not already at the left edge, since a new line would not help
    // an item wider than the zone.
    if (x + width > lineRight(y) && x > left) {
      x = left;
      y += lineHeight;
    }
    // The extra pixel tolerates rounding. Until something is placed the answer is true, so each
    // part moves the text on even when its first item is too large.
    return !(placedAny && (y + h > bottom || x + width > lineRight(y) + 1));
  };
  auto flushWord = [&]() {
    if (word.empty()) return true;
    std::unique_ptr<platform::Label> label = engine->CreateTtf(m_Font, word, platform::HAlign::Left, 0);
    if (!label) {
      word.clear();
      return true;
    }
    const platform::Size size = label->ContentSize();
    // On false the word is kept, and wordStart still points at its first character, where the next
    // part has to begin.
    if (!makeRoom(size.w, label->LineHeight())) return false;
    label->SetTextColor({0, 0, 0, 255});
    label->SetAnchorPoint({0, 1});
    // Labels count y upwards from the bottom, the layout downwards from the top: on a screen 480
    // high, y = 300 becomes 180. The anchor puts the label's top left corner there.
    label->SetPosition({x, Quorvane::g_System.GetScreenHeightF() - y});
    m_Placed.push_back({word, x, y, size.w, size.h});
    x += size.w;
    page.m_Labels.push_back(std::move(label));
    placedAny = true;
    word.clear();
    return true;
  };

  bool full = false;
  while (at < text.size() && !full) {
    const char c = text[at];
    if (word.empty()) wordStart = at;
    if (c == '{') {
      const size_t close = text.find('}', at);
      const size_t next = close == std::string::npos ? text.size() : close + 1;
      const std::string tag = text.substr(at + 1, next - at - 1 - (close == std::string::npos ? 0 : 1));
      if (strncasecmp(tag.c_str(), "ico", 3) == 0) {
        // The word before the icon has to take its place on the line first.
        if (!flushWord()) break;
        if (!makeRoom(h, h)) {
          wordStart = at;
          full = true;
          break;
        }
        if (icon < page.m_Icons.size()) {
          page.m_Icons[icon]->Move(int32_t(x), int32_t(y + 0.25f * h));
          page.m_Icons[icon]->Resize(int32_t(h), int32_t(h));
          m_Placed.push_back({"", x, y + 0.25f * h, h, h});
        }
        // Counted even when no sprite exists, to keep the index in step with the tags.
        ++icon;
        x += h;
        placedAny = true;
      } else {
        word += tag;
      }
      at = next;
    } else if (c == '\n') {
      if (!flushWord()) break;
      // Each newline moves down one line, and a space directly after a newline is dropped so that
      // the next line is not indented.
      while (at < text.size() && (text[at] == '\n' || (text[at] == ' ' && text[at - 1] == '\n'))) {
        if (text[at] == '\n') x = left, y += h;
        ++at;
      }
      // The next part starts after the newlines and so without blank lines on top; newlines that
      // end the text do not ask for another part.
      if (placedAny && y + h > bottom && at < text.size()) {
        wordStart = at;
        full = true;
      }
    } else {
      word += c;
      ++at;
      // A word includes its trailing space, so the space counts in its width.
      if (c == ' ' && !flushWord()) break;
    }
  }
  // The last word may have no space after it and is still waiting here.
  if (!full && at >= text.size() && flushWord()) return;
  page.m_Continuation = wordStart;
}

void CUIActorDialog::DrawAfterChildren() {
  if (!m_Visible || m_PageCount == 0 || !IntersectScreen()) return;
  SPage& page = m_Pages[m_CurrentPage];
  // Both lists are tested because a part made only of icons has placed entries but no labels.
  if (page.m_Labels.empty() && m_Placed.empty()) LayOutPage(page);
  for (Quorvane::CUISprite* icon : page.m_Icons) {
    if (icon->GetWidth() == 0) continue;
    // The icons are not children of the dialog, so they have to be updated and drawn by hand.
    icon->Update();
    icon->Draw();
  }
  platform::IRenderer* renderer = Quorvane::g_System.GetRenderer();
  if (!renderer) return;
  for (const auto& label : page.m_Labels) label->Draw(*renderer, platform::Mat4::Identity());
}
