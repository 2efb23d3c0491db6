#pragma once
// The registry of live textures, shared by name, and of the atlases whose elements stand in for
// picture names. The system object owns the one instance of the game.
#include <list>
#include <map>
#include <string>

#include "graphics/sprite_data.h"
#include "graphics/sprite_texture.h"
#include "graphics/texture_keep.h"

namespace Quorvane {

class CAtlasRsc;

// Tried in this order for a name given without extension.
extern const char* const TEXTURE_EXTS[];

class CSpriteTextureManager {
 public:
  using TextureLoadedHook = void (*)(platform::ITexture* texture, const char* name);

  CSpriteTextureManager() = default;
  CSpriteTextureManager(const CSpriteTextureManager&) = delete;
  CSpriteTextureManager& operator=(const CSpriteTextureManager&) = delete;
  // Releases the atlases; textures still held elsewhere stay valid and simply leave no list.
  ~CSpriteTextureManager();

  // One new reference for the caller, never null. A failed load is remembered too: the record has
  // no engine texture and later requests of the same name return it without retrying.
  CSpriteTexture* GetTexture(const char* name, bool repeat);
  // The live record of exactly this name and repeat flag, or null; adds no reference.
  CSpriteTexture* FindTexture(const char* name, bool repeat) const;
  // Called by CSpriteTexture::Release before the count drops: the last reference leaves the list,
  // and its decoded picture is kept (within the budget) for the next record of that picture.
  void ReleaseTexture(CSpriteTexture* texture);
  // Once a frame, in its update: the kept pictures over the budget are let go.
  void TrimKept() { m_Kept.Trim(); }
  CTextureKeep& GetKept() { return m_Kept; }
  // Asks the engine to decode the picture of that name away from the frame, for a panel about to
  // be shown; the record is made, as always, by GetTexture.
  void Prefetch(const char* name);

  // Loads an ITX atlas; a later registration of the same file name replaces the earlier atlas.
  void RegisterAtlas(const char* fileName);
  // The region of that name: an atlas element (searched in file-name order), else the whole
  // picture of that name, in which case the region of data is left as it was.
  void GetSpriteData(const char* name, SSpriteData& data);

  void SetTextureLoadedHook(TextureLoadedHook hook) { m_OnTextureLoaded = hook; }

 private:
  void Load(CSpriteTexture& texture, const char* name, bool repeat);

  std::list<CSpriteTexture*> m_Textures;  // not owned, in order of creation
  TextureLoadedHook m_OnTextureLoaded = nullptr;
  std::map<std::string, CAtlasRsc*> m_Atlases;  // one reference each
  // Enough for the pictures of a screen or two: what leaves with a panel is there when it comes back.
  static constexpr size_t kKeptBudgetBytes = size_t{24} << 20;
  CTextureKeep m_Kept{kKeptBudgetBytes};
};

}  // namespace Quorvane
