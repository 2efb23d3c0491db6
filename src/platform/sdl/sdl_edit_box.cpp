/*
 * Draws and edits one-line text boxes inside the engine, fed with touches, keys and typed text. A
 * box adds itself to a shared list when it is made and takes itself out when it is destroyed. The
 * list offers a touch to the boxes in turn, and sends keys and text to the one with the focus.
 * Gaining focus goes through the list, which takes it from the other boxes first, because SDL has
 * a single text input state for all of them.
 */
#include "platform/sdl/sdl_edit_box.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/sdl_log.h"
#include "platform/utf8.h"

namespace platform {

namespace {

// The caret shows for this long and then hides for as long, so a full blink takes 1.06 seconds.
constexpr int64_t kCaretBlinkNanos = 530'000'000;

// Start of the last code point of a UTF-8 text.
size_t LastCodePointStart(const std::string& s) {
  // Continuation bytes have the form 10xxxxxx, so the walk back stops at the first byte that is
  // not one. For "aé" (61 C3 A9) it passes A9, stops at C3 and answers 1; an empty text gives 0.
  size_t i = s.size();
  while (i > 0) {
    --i;
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) break;
  }
  return i;
}

}  // namespace

void EditBoxes::Remove(SdlEditBox* box) {
  std::erase(m_boxes, box);
  if (m_forget) m_forget(*box);
}

SdlEditBox* EditBoxes::Focused() const {
  for (SdlEditBox* box : m_boxes)
    if (box->HasFocus()) return box;
  return nullptr;
}

void EditBoxes::Focus(SdlEditBox* box) {
  // The others lose the focus first: their SDL_StopTextInput would otherwise end the input that
  // the new box has just started.
  for (SdlEditBox* other : m_boxes)
    if (other != box) other->SetFocused(false);
  if (box) box->SetFocused(true);
}

bool EditBoxes::HandleTouch(TouchPhase phase, const Touch& touch) {
  // A copy: a box may leave the list while it handles the touch.
  const std::vector<SdlEditBox*> boxes = m_boxes;
  // The copy may hold pointers to destroyed boxes, so each is looked up in the live list before it
  // is called.
  for (SdlEditBox* box : boxes)
    if (std::find(m_boxes.begin(), m_boxes.end(), box) != m_boxes.end() && box->OnTouch(phase, touch))
      return true;
  return false;
}

bool EditBoxes::HandleKey(int code, bool pressed, bool paste) {
  SdlEditBox* box = Focused();
  return box && box->OnKey(code, pressed, paste);
}

bool EditBoxes::HandleText(const std::string& utf8) {
  SdlEditBox* box = Focused();
  if (box) box->OnText(utf8);
  return box != nullptr;
}

SdlEditBox::SdlEditBox(EditBoxes& boxes, ITextureCache& textures, SdlText& text, IClock& clock, Size size,
                       const std::string& backgroundImage)
    : m_boxes(boxes),
      m_textService(text),
      m_clock(clock),
      m_background(backgroundImage.empty() ? nullptr : textures.AddImage(backgroundImage)),
      m_size(size) {
  m_boxes.Add(this);
}

SdlEditBox::~SdlEditBox() {
  // Ends SDL's text input if this box had it; the box must still be in one piece when Remove hands
  // it to the forget callback.
  SetFocused(false);
  m_boxes.Remove(this);
}

void SdlEditBox::SetVisible(bool visible) {
  if (visible == m_visible) return;
  m_visible = visible;
  m_capturedTouch = -1;
  // Typing at once is what a desktop user expects when a box appears.
  if (visible)
    m_boxes.Focus(this);
  else
    SetFocused(false);
}

void SdlEditBox::SetFocused(bool focused) {
  // Only a real change reaches SDL. Without this, hiding or destroying an unfocused box would stop
  // the text input of the focused one.
  if (focused == m_focused) return;
  m_focused = focused;
  if (focused) {
    SDL_StartTextInput();
    // SDL measures y down from the top, the box up from the bottom: in a view 640 high, a top edge
    // at 600 becomes 40.
    SDL_Rect rect{static_cast<int>(m_topLeft.x), static_cast<int>(m_boxes.ViewHeight() - m_topLeft.y),
                  static_cast<int>(m_size.w), static_cast<int>(m_size.h)};
    SDL_SetTextInputRect(&rect);
  } else {
    SDL_StopTextInput();
  }
}

bool SdlEditBox::Contains(Vec2 p) const {
  // The left and top edges belong to the box, the right and bottom ones do not, so boxes that
  // share an edge never both claim a point.
  return p.x >= m_topLeft.x && p.x < m_topLeft.x + m_size.w && p.y <= m_topLeft.y &&
         p.y > m_topLeft.y - m_size.h;
}

bool SdlEditBox::OnTouch(TouchPhase phase, const Touch& touch) {
  if (!m_visible) return false;
  if (phase == TouchPhase::Began) {
    if (Contains(touch.location)) {
      m_boxes.Focus(this);
      m_capturedTouch = touch.id;
      return true;
    }
    // A click elsewhere leaves the box and goes on to the game (the dialog's OK button).
    SetFocused(false);
    return false;
  }
  // A touch that began in the box stays with it until it ends, even when it moves outside.
  if (touch.id != m_capturedTouch) return false;
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) m_capturedTouch = -1;
  return true;
}

bool SdlEditBox::OnKey(int code, bool pressed, bool paste) {
  if (!m_focused) return false;
  if (!pressed) return true;
  if (paste) {
    if (char* clip = SDL_GetClipboardText()) {
      Append(clip);
      SDL_free(clip);
    }
  } else if (code == key::Backspace) {
    // Erases from the start of the last code point to the end, so no half character is left
    // behind.
    if (!m_text.empty()) m_text.erase(LastCodePointStart(m_text));
  } else if (code == key::Back) {
    SetFocused(false);
  } else if (code == key::Enter && m_delegate) {
    // The delegate may hide or release the box: nothing of it is touched afterwards.
    m_delegate->EditBoxReturn(*this);
  }
  return true;
}

void SdlEditBox::OnText(const std::string& utf8) {
  if (m_focused) Append(utf8);
}

void SdlEditBox::Append(const std::string& utf8) {
  size_t count = CountCodePoints(m_text);
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t start = i;
    const uint32_t c = NextCodePoint(utf8, i);
    // A real U+FFFD takes three bytes in UTF-8, so one that used up a single byte stands for a
    // byte that could not be decoded.
    const bool malformed = c == 0xFFFD && i - start == 1;
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || malformed) continue;
    // Text already over the limit is not cut; it just takes no more characters.
    if (m_maxLength > 0 && count >= static_cast<size_t>(m_maxLength)) break;
    m_text.append(utf8, start, i - start);
    ++count;
  }
}

std::string SdlEditBox::Shown() const {
  if (m_flag != InputFlag::Password) return m_text;
  return std::string(CountCodePoints(m_text), '*');
}

void SdlEditBox::Render(IRenderer& renderer, const Mat4& parent) {
  if (!m_visible) return;
  const float x0 = m_topLeft.x, x1 = m_topLeft.x + m_size.w, y1 = m_topLeft.y, y0 = m_topLeft.y - m_size.h;
  static const uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  auto quad = [&](float ax, float ay, float bx, float by, Color4B color, ITexture* texture) {
    // The first corner is the top left, with texture coordinates (0, 0). The array lives on the
    // stack, so Submit has to copy it before it returns.
    const Vertex v[4] = {{ax, by, 0, color, 0, 0},
                         {bx, by, 0, color, 1, 0},
                         {bx, ay, 0, color, 1, 1},
                         {ax, ay, 0, color, 0, 1}};
    TrianglesCommand c;
    c.texture = texture;  // the box's own, kept while it shows
    c.vertices = v;
    c.vertexCount = 4;
    c.indices = kQuad;
    c.indexCount = 6;
    c.modelView = parent;
    renderer.Submit(c);
  };
  quad(x0, y0, x1, y1, m_background ? Color4B{} : Color4B{0, 0, 0, 160}, m_background.get());

  const bool placeholder = m_text.empty();
  const float size = placeholder ? m_placeholderSize : m_fontSize;
  const std::string& font = m_textService.FallbackFont();
  IFontBackend& fonts = m_textService.Fonts();
  // A fifth of the height, at most 8: a box 30 high gets 6, one 60 high gets 8.
  const float pad = std::round(std::min(8.f, m_size.h * 0.2f));
  const float room = std::max(0.f, m_size.w - 2 * pad);
  // One line: when the text is wider than the box its end stays in view, as in any text field.
  std::string shown = placeholder ? m_placeholder : Shown();
  // Drops whole code points from the front, and ends at the latest when nothing is left.
  while (!shown.empty() && fonts.Measure(font, size, shown) > room) {
    size_t i = 0;
    NextCodePoint(shown, i);
    shown.erase(0, i);
  }
  const float midY = (y0 + y1) / 2;
  if (!shown.empty()) {
    // The label is made on the first draw that has text and then reused, so whatever may have
    // changed is set again below.
    if (!m_label) m_label = m_textService.CreateSystemFont(shown, font, size, {}, HAlign::Left, VAlign::Top);
    m_label->SetString(shown);
    m_label->SetBmFontSize(size);
    m_label->SetAnchorPoint({0, 0.5f});
    m_label->SetPosition({x0 + pad, midY});
    m_label->SetTextColor(placeholder ? m_placeholderColor : m_color);
    m_label->Draw(renderer, parent);
  }
  if (m_focused && (m_clock.MonotonicNanos() / kCaretBlinkNanos) % 2 == 0) {
    const float x = x0 + pad + (placeholder ? 0 : fonts.Measure(font, size, shown)) + 1;
    // Uses the text's font size even beside a placeholder, so the caret keeps its height when
    // typing starts.
    const float half = fonts.Metrics(font, m_fontSize).lineSkip * 0.45f;
    quad(x, midY - half, x + 2, midY + half, m_color, nullptr);
  }
}

SdlSystemUI::SdlSystemUI(EditBoxes& boxes, ITextureCache& textures, SdlText& text, IClock& clock,
                         SDL_Window* window)
    : m_boxes(boxes), m_textures(textures), m_text(text), m_clock(clock), m_window(window) {}

void SdlSystemUI::MessageBox(const std::string& text, const std::string& title) {
  // Without a desktop (or a dialog tool) SDL fails at once: the message goes to the log.
  if (!m_window ||
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), m_window) != 0)
    SdlLog("%s: %s", title.c_str(), text.c_str());
}

void SdlSystemUI::Log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  SdlLogV(format, args);
  va_end(args);
}

std::unique_ptr<IEditBox> SdlSystemUI::CreateEditBox(Size size, const std::string& backgroundImage) {
  // The box keeps references to the list, text service and clock, so these must outlive it.
  return std::make_unique<SdlEditBox>(m_boxes, m_textures, m_text, m_clock, size, backgroundImage);
}

}  // namespace platform
