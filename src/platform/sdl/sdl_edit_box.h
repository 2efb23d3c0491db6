#pragma once
// The engine-drawn edit box (a desktop has no native one), and the system UI that makes it.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/renderer.h"
#include "platform/sdl/ttf_fonts.h"
#include "platform/system_ui.h"

namespace platform {

class SdlEditBox;

// The live edit boxes, which hear input before the game's listeners.
class EditBoxes {
 public:
  // forget is called for a box that goes away, so that the engine never draws it again.
  EditBoxes(float viewHeight, std::function<void(INode&)> forget)
      : m_viewHeight(viewHeight), m_forget(std::move(forget)) {}
  void Add(SdlEditBox* box) { m_boxes.push_back(box); }
  void Remove(SdlEditBox* box);
  // Each answers whether a box consumed the input.
  bool HandleTouch(TouchPhase phase, const Touch& touch);
  bool HandleKey(int code, bool pressed, bool paste);
  bool HandleText(const std::string& utf8);
  // Gives the focus to one box and takes it from the others; null takes it from all.
  void Focus(SdlEditBox* box);
  float ViewHeight() const { return m_viewHeight; }

 private:
  SdlEditBox* Focused() const;

  std::vector<SdlEditBox*> m_boxes;
  float m_viewHeight;
  std::function<void(INode&)> m_forget;
};

class SdlEditBox : public IEditBox {
 public:
  SdlEditBox(EditBoxes& boxes, ITextureCache& textures, SdlText& text, IClock& clock, Size size,
             const std::string& backgroundImage);
  ~SdlEditBox() override;
  SdlEditBox(const SdlEditBox&) = delete;
  SdlEditBox& operator=(const SdlEditBox&) = delete;

  void Render(IRenderer& renderer, const Mat4& parent) override;
  void SetText(const std::string& text) override { m_text = text; }
  std::string Text() const override { return m_text; }
  void SetPlaceholder(const std::string& text) override { m_placeholder = text; }
  void SetMaxLength(int characters) override { m_maxLength = characters; }
  void SetInputMode(InputMode mode) override { m_mode = mode; }
  void SetInputFlag(InputFlag flag) override { m_flag = flag; }
  void SetReturnType(ReturnType) override {}
  void SetFont(float size, Color4B color) override { m_fontSize = size, m_color = color; }
  void SetPlaceholderFont(float size, Color4B color) override {
    m_placeholderSize = size, m_placeholderColor = color;
  }
  void SetFrame(Vec2 topLeftYUp, Size size) override { m_topLeft = topLeftYUp, m_size = size; }
  void SetVisible(bool visible) override;
  bool IsVisible() const override { return m_visible; }
  bool HasFocus() const override { return m_focused; }
  void SetDelegate(IEditBoxDelegate* delegate) override { m_delegate = delegate; }

  // Input, from EditBoxes.
  bool OnTouch(TouchPhase phase, const Touch& touch);
  // A focused box swallows every key; Return calls the delegate, Escape leaves the box.
  bool OnKey(int code, bool pressed, bool paste);
  void OnText(const std::string& utf8);
  void SetFocused(bool focused);

 private:
  bool Contains(Vec2 p) const;
  // Appends typed or pasted text without control characters, up to the maximum length.
  void Append(const std::string& utf8);
  std::string Shown() const;

  EditBoxes& m_boxes;
  SdlText& m_textService;
  IClock& m_clock;
  std::shared_ptr<ITexture> m_background;
  std::unique_ptr<Label> m_label;

  std::string m_text, m_placeholder;
  int m_maxLength = 0;  // code points; 0 = no limit
  InputMode m_mode = InputMode::Any;
  InputFlag m_flag = InputFlag::InitialCapsSentence;
  float m_fontSize = 20, m_placeholderSize = 20;
  Color4B m_color{255, 255, 255, 255}, m_placeholderColor{160, 160, 160, 255};
  Vec2 m_topLeft;
  Size m_size;
  bool m_visible = true, m_focused = false;
  int m_capturedTouch = -1;
  IEditBoxDelegate* m_delegate = nullptr;
};

class SdlSystemUI : public ISystemUI {
 public:
  // window is null when headless: message boxes are then logged.
  SdlSystemUI(EditBoxes& boxes, ITextureCache& textures, SdlText& text, IClock& clock, SDL_Window* window);
  void MessageBox(const std::string& text, const std::string& title) override;
  void Log(const char* format, ...) override __attribute__((format(printf, 2, 3)));
  std::unique_ptr<IEditBox> CreateEditBox(Size size, const std::string& backgroundImage) override;

 private:
  EditBoxes& m_boxes;
  ITextureCache& m_textures;
  SdlText& m_text;
  IClock& m_clock;
  SDL_Window* m_window;
};

}  // namespace platform
