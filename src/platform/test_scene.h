#pragma once
// The engine's own test picture: alpha and additive blending, a rotated and a mirrored shape, an
// outlined label and debug lines, drawn through the engine interfaces only. A run can show it
// before the game has content; a screenshot of it checks a renderer.
#include <memory>

#include "platform/renderer.h"
#include "platform/text.h"

namespace platform {

class EngineTestScene {
 public:
  EngineTestScene();
  ~EngineTestScene();
  // Uses the installed services (P()) for the window size, textures and labels.
  void Draw(IRenderer& renderer, float timeSeconds);

 private:
  std::shared_ptr<ITexture> m_picture;  // a package picture, when one exists
  bool m_pictureTried = false;
  std::unique_ptr<Label> m_title;
  std::unique_ptr<Label> m_caption;
};

}  // namespace platform
