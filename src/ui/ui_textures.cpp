/*
 * Looks up picture data in the manager set here, or else in the system's own.
 */
#include "ui/ui_textures.h"

#include "base/system.h"
#include "graphics/sprite_texture_manager.h"

namespace Quorvane {

namespace {
CSpriteTextureManager* s_Manager = nullptr;
}

CSpriteTextureManager* GetUITextureManager() {
  // Setting a null manager returns to the system's one.
  return s_Manager ? s_Manager : g_System.GetSpriteTextureManager();
}

void SetUITextureManager(CSpriteTextureManager* manager) {
  s_Manager = manager;
}

void GetUISpriteData(const char* name, SSpriteData& data) {
  CSpriteTextureManager* manager = GetUITextureManager();
  // Otherwise the texture is released, so reused data does not keep an earlier picture.
  if (manager && name)
    manager->GetSpriteData(name, data);
  else
    data.ReleaseTexture();
}

}  // namespace Quorvane
