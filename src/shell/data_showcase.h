#pragma once
// A strip along the bottom of the first screen that shows the compiled data set at work: its
// pictures, the red panda walking in every direction, and texts of the player's language.
#include <memory>
#include <vector>

#include "graphics/sprite.h"
#include "graphics/sprite_animation.h"
#include "graphics/sprite_sheet.h"
#include "platform/text.h"

class CDataShowcase {
 public:
  CDataShowcase();
  ~CDataShowcase();
  void Update();
  void Draw();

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
  std::vector<std::unique_ptr<platform::Label>> m_Labels;
};
