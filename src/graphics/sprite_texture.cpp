/*
 * Lets the manager unlist a texture on its last reference, before the base class drops the count.
 */
#include "graphics/sprite_texture.h"

#include "graphics/sprite_texture_manager.h"

namespace Quorvane {

void CSpriteTexture::Release() {
  if (m_Manager) m_Manager->ReleaseTexture(this);
  CRefObject::Release();
}

}  // namespace Quorvane
