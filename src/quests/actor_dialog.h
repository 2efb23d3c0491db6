#pragma once
// The advisor's speech panel at the bottom of the screen: the advisor's portrait on the left, the
// text on the right split into pages the player taps through, small icons inside the text, and
// optionally a yes and a no button. The text's markup: "{p}" a page break, "{eva}", "{alan}",
// "{alan_happy}" the speaker from there on, "{ico: name}" an icon the height of the text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/text.h"
#include "ui/ui_picture.h"
#include "ui/ui_sprite.h"

namespace Quorvane {
class CUIButton;
}

class CUIActorDialog : public Quorvane::CUISprite {
 public:
  enum EActor : int32_t { ACTOR_NONE = -1, ACTOR_EVA = 0, ACTOR_ALAN = 1, ACTOR_ALAN_HAPPY = 2 };
  static constexpr unsigned kMaxPages = 8;
  static constexpr float kBlockSeconds = 0.25f;
  // Multiplies the line height.
  static float s_TextScale;

  struct SReservedIcon {
    const char* m_Name;
    const char* m_Picture;
    Quorvane::SUISubRect m_Rect;
  };
  static const SReservedIcon s_ReservedIcons[10];

  // Called when the dialog hides (the HUD restores its controls).
  using EndCallback = void (*)(void* userData, CUIActorDialog* dialog, int reason);
  using YesNoCallback = void (*)(void* userData, Quorvane::CUIObject* button, bool yes);

  CUIActorDialog();

  // The text font (the game's largest setting); until set, the engine's default size 12 font.
  void SetFont(const platform::TtfConfig& font) { m_Font = font; }
  void Show(int32_t actor, const char* text);
  void Hide();
  void SetActor(int32_t actor);
  void SetText(const char* text);
  void SetPage(unsigned page);
  void RegisterYesNoCB(void* userData, YesNoCallback callback);
  void SetEndCallback(void* userData, EndCallback callback) {
    m_EndUser = userData;
    m_End = callback;
  }

  // A sprite of a reserved icon or of a picture of the catalogue; "missing.png" for an unknown name.
  static Quorvane::CUISprite* CreateIcon(const char* name);
  void ReleaseIcons();
  void ReleaseCCLabels();

  void UpdateBeforeChildren() override;
  void DrawAfterChildren() override;

  static bool OnTouchCB(void* dialog, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnReleaseCB(void* dialog, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnLongTouchCB(void* dialog, Quorvane::CUIObject* node, int32_t x, int32_t y);

  // What the tests and the HUD read.
  unsigned GetPageCount() const { return m_PageCount; }
  // Shown and past the short block that keeps a tap meant for the park from turning its page.
  bool IsReadyForTaps() const { return m_Visible && m_BlockTimer <= 0; }
  unsigned GetCurrentPage() const { return m_CurrentPage; }
  int32_t GetCurrentActor() const { return m_CurrentActor; }
  int32_t GetPageActor(unsigned page) const {
    return page < m_PageCount ? m_Pages[page].m_Actor : ACTOR_NONE;
  }
  const std::string& GetPageText(unsigned page) const { return m_Pages[page < kMaxPages ? page : 0].m_Text; }
  // The current page's laid-out words and icons (screen pixels, y down).
  struct SPlaced {
    std::string m_Text;  // empty for an icon
    float m_X = 0, m_Y = 0, m_Width = 0, m_Height = 0;
  };
  const std::vector<SPlaced>& GetPlaced() const { return m_Placed; }
  const std::vector<Quorvane::CUISprite*>& GetPageIcons(unsigned page) const { return m_Pages[page].m_Icons; }
  bool HasContinuation() const { return m_Pages[m_CurrentPage].m_Continuation.has_value(); }
  Quorvane::CUISprite* GetNextArrow() const { return m_Next; }
  Quorvane::CUIObject* GetZone() const { return m_Zone; }
  Quorvane::CUIButton* GetYesButton() const { return m_Yes; }
  Quorvane::CUIButton* GetNoButton() const { return m_No; }

 protected:
  ~CUIActorDialog() override;

 private:
  struct SPage {
    int32_t m_Actor = ACTOR_NONE;
    std::string m_Text;
    size_t m_LayoutStart = 0;
    std::optional<size_t> m_Continuation;
    std::vector<Quorvane::CUISprite*> m_Icons;  // one reference each
    std::vector<std::unique_ptr<platform::Label>> m_Labels;
  };

  void LayOutPage(SPage& page);
  void ApplyYesNoLayout(bool withButtons);
  void AddPage(std::string& buffer, int32_t actor);
  void Advance();

  SPage m_Pages[kMaxPages];
  unsigned m_PageCount = 0;
  unsigned m_CurrentPage = 0;
  int32_t m_CurrentActor = ACTOR_EVA;
  bool m_Touched = false;
  float m_BlockTimer = 0;
  float m_Clock = 0;
  platform::TtfConfig m_Font;
  std::vector<SPlaced> m_Placed;
  Quorvane::CUISprite* m_Actor = nullptr;
  Quorvane::CUIObject* m_Zone = nullptr;
  Quorvane::CUISprite* m_Next = nullptr;
  Quorvane::CUIButton* m_Yes = nullptr;
  Quorvane::CUIButton* m_No = nullptr;
  EndCallback m_End = nullptr;
  void* m_EndUser = nullptr;
  YesNoCallback m_YesNo = nullptr;
  void* m_YesNoUser = nullptr;
};
