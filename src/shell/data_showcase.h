#pragma once
// A strip along the bottom of the first screen that shows the compiled data set at work: its
// pictures, the red panda walking in every direction, and texts of the player's language. Its
// "Play" button asks for the player's nickname and saves the profile, as the game entry does;
// the back key asks before quitting, as the main menu does.
#include <memory>
#include <vector>

#include "graphics/sprite.h"
#include "graphics/sprite_animation.h"
#include "graphics/sprite_sheet.h"
#include "platform/text.h"

namespace Quorvane {
class CUIObject;
struct SDialogInfo;
}  // namespace Quorvane

class CDataShowcase {
 public:
  CDataShowcase();
  ~CDataShowcase();
  void Update();
  void Draw();

  static bool OnPlayReleased(void* self, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnNicknameEntered(void* self, const char* nickname);
  static void OnQuitAnswered(void* self, const Quorvane::SDialogInfo& info, int32_t button);

 private:
  struct SWalker {
    Quorvane::CSpriteAnimation m_Animation;
    Quorvane::CSprite m_Sprite;
    bool m_Mirrored = false;
  };

  Quorvane::CSprite m_Panel;
  Quorvane::CSprite m_Logo;
  Quorvane::CSpriteSheet m_Sheet;
  std::vector<std::unique_ptr<SWalker>> m_Walkers;
  std::unique_ptr<platform::Label> m_TitleLabel;
  std::unique_ptr<platform::Label> m_PlayerLabel;
  Quorvane::CUIObject* m_Root = nullptr;  // one reference; registered with the UI handler
};
