/*
 * Turns a folder key or a catalogue path into a texture, giving null when a name or a needed
 * manager is missing.
 */
#include "map/drawables/map_textures.h"

#include <string>

#include "base/system.h"
#include "graphics/sprite_texture_manager.h"
#include "resources/rsc_manager.h"

namespace MapTextures {

Quorvane::CSpriteTexture* FromFolder(uint32_t folderKey, const char* fileName) {
  if (!fileName || !*fileName) return nullptr;
  return g_RscManager.GetTexture(folderKey, fileName);
}

Quorvane::CSpriteTexture* FromPath(const char* catalogPath, bool repeat) {
  Quorvane::CSpriteTextureManager* textures = Quorvane::g_System.GetSpriteTextureManager();
  CFileCatalog* catalog = g_RscManager.GetCatalog();
  if (!textures || !catalog || !catalogPath) return nullptr;
  const std::string path = catalogPath;
  // Splitting at the last slash keeps nested folders whole: "a/b/c" looks for file "c" in folder
  // "a/b". A path without a slash gives null.
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return nullptr;
  const CFileCatalog::CCatalogEntry* file =
      catalog->FindFile(path.substr(0, slash).c_str(), path.substr(slash + 1).c_str());
  return file ? textures->GetTexture(g_RscManager.GetRscPath(*file).c_str(), repeat) : nullptr;
}

}  // namespace MapTextures
