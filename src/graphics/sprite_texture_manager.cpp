/*
 * Turns picture names into counted texture records and sprite regions. GetSpriteData searches the
 * atlases first and falls back on GetTexture, which returns a live record or has Load fill a new
 * one from an image, its ".meta" file and an optional alpha image. The list of records holds no
 * references: ReleaseTexture takes a record out when its last one goes and hands the engine's
 * picture to m_Kept.
 */
#include "graphics/sprite_texture_manager.h"

#include <cstring>
#include <string>

#include "base/file_utils.h"
#include "graphics/atlas_rsc.h"
#include "graphics/texture_meta.h"
#include "platform/platform.h"
#include "resources/itx_factory.h"

namespace Quorvane {

// The null ends the loops in Load and Prefetch. Both walk the same order, so that what is
// prefetched is the picture Load will ask for first among the existing files.
const char* const TEXTURE_EXTS[] = {".pkm", ".png", ".tga", nullptr};

namespace {

std::shared_ptr<platform::ITexture> AddImage(const std::string& path) {
  platform::ITextureCache* cache = platform::P().textures;
  return cache ? cache->AddImage(path) : nullptr;
}

bool IsTga(const std::string& path) {
  return path.size() >= 4 && path.compare(path.size() - 4, 4, ".tga") == 0;
}

// Consulted only when the ".meta" file does not declare alpha.
bool FormatHasAlpha(platform::PixelFormat format) {
  switch (format) {
    case platform::PixelFormat::RGBA8888:
    case platform::PixelFormat::BGRA8888:
    case platform::PixelFormat::RGBA4444:
    case platform::PixelFormat::RGB5A1:
      return true;
    default:
      return false;
  }
}

}  // namespace

CSpriteTextureManager::~CSpriteTextureManager() {
  for (auto& [fileName, atlas] : m_Atlases) atlas->Release();
  m_Atlases.clear();
  m_Kept.Clear();
  for (CSpriteTexture* texture : m_Textures) texture->m_Manager = nullptr;
  m_Textures.clear();
}

// The repeat flag is part of the key: one name asked for both wrapped and clamped has two records.
CSpriteTexture* CSpriteTextureManager::FindTexture(const char* name, bool repeat) const {
  if (!name) return nullptr;
  for (CSpriteTexture* texture : m_Textures)
    if (texture->IsRepeat() == repeat && std::strcmp(texture->GetName().GetData(), name) == 0) return texture;
  return nullptr;
}

CSpriteTexture* CSpriteTextureManager::GetTexture(const char* name, bool repeat) {
  if (!name) name = "";
  if (CSpriteTexture* found = FindTexture(name, repeat)) {
    found->AddRef();
    return found;
  }
  auto* texture = new CSpriteTexture(this);
  Load(*texture, name, repeat);
  // Runs once per new record, before it is listed, and also after a failed load: the hook then
  // receives a null texture.
  if (m_OnTextureLoaded) m_OnTextureLoaded(texture->m_Texture.get(), texture->m_Name.GetData());
  m_Textures.push_back(texture);
  return texture;
}

void CSpriteTextureManager::Load(CSpriteTexture& texture, const char* name, bool repeat) {
  // A name with an extension is loaded as it is and has no alpha image; without one, the
  // extensions are tried in turn and the alpha image follows the one that loaded.
  const char* dot = std::strrchr(name, '.');
  const std::string base = dot ? std::string(name, dot) : std::string(name);
  std::string loadName = name, alphaName;
  std::shared_ptr<platform::ITexture> image;
  if (dot) {
    image = AddImage(loadName);
  } else {
    // Stops at the first image that loads, with loadName and alphaName still naming its files:
    // "hero" found as "hero.png" pairs with "hero_alpha.png".
    for (const char* const* ext = TEXTURE_EXTS; *ext && !image; ++ext) {
      loadName = base + *ext;
      alphaName = base + "_alpha" + *ext;
      image = AddImage(loadName);
    }
  }

  // Name and repeat flag are set before the early return, since FindTexture needs them to
  // recognise a failed record.
  texture.m_Name = base.c_str();
  if (repeat) texture.m_Flags |= CSpriteTexture::FLAG_REPEAT;
  if (!image) return;

  m_Kept.Take(image.get());
  texture.m_Texture = image;
  if (IsTga(loadName)) texture.m_Flags |= CSpriteTexture::FLAG_BOTTOM_UP;
  const int pixelsWide = image->PixelsWide(), pixelsHigh = image->PixelsHigh();
  texture.m_Width = pixelsWide;
  texture.m_Height = pixelsHigh;

  const STextureMeta meta = ReadTextureMeta((base + ".meta").c_str());
  // A 100 x 60 picture padded into a 128 x 64 image gets scales of 0.78125 and 0.9375. Without a
  // size in the ".meta" file the pixel size stands and both scales stay 1.
  if (meta.m_HasSize && pixelsWide > 0 && pixelsHigh > 0) {
    texture.m_Width = meta.m_Width;
    texture.m_Height = meta.m_Height;
    texture.m_UScale = static_cast<float>(meta.m_Width) / static_cast<float>(pixelsWide);
    texture.m_VScale = static_cast<float>(meta.m_Height) / static_cast<float>(pixelsHigh);
  }

  const platform::Wrap wrap = repeat ? platform::Wrap::Repeat : platform::Wrap::ClampToEdge;
  image->SetParameters(platform::Filter::Linear, platform::Filter::Linear, wrap, wrap);
  if (meta.m_Alpha) {
    texture.m_Flags |= CSpriteTexture::FLAG_ALPHA;
    if (!alphaName.empty() && CFileUtils::Exists(alphaName.c_str()))
      if (std::shared_ptr<platform::ITexture> alpha = AddImage(alphaName)) image->SetAlphaTexture(alpha);
  } else if (FormatHasAlpha(image->Format())) {
    texture.m_Flags |= CSpriteTexture::FLAG_ALPHA;
  }
}

void CSpriteTextureManager::ReleaseTexture(CSpriteTexture* texture) {
  // The count has not dropped yet, so 1 means that the last reference is going; with more holders
  // the record stays listed.
  if (!texture || texture->GetRefCount() != 1) return;
  m_Textures.remove(texture);
  m_Kept.Keep(texture->m_Texture);
}

void CSpriteTextureManager::Prefetch(const char* name) {
  platform::ITextureCache* cache = platform::P().textures;
  // Only the clamped record is looked for; if it is live, its load has already been tried.
  if (!cache || !name || !name[0] || FindTexture(name, false)) return;
  if (std::strrchr(name, '.')) return cache->Prefetch(name);
  for (const char* const* ext = TEXTURE_EXTS; *ext; ++ext) {
    const std::string path = std::string(name) + *ext;
    if (CFileUtils::Exists(path.c_str())) return cache->Prefetch(path);
  }
}

void CSpriteTextureManager::RegisterAtlas(const char* fileName) {
  if (!fileName) return;
  CITXResource* resource = CITXFactory::LoadFromFile(fileName);
  // A file that holds another kind of resource gives null here, and its reference is dropped
  // below.
  auto* atlas = dynamic_cast<CAtlasRsc*>(resource);
  if (!atlas) {
    if (resource) resource->Release();
    return;
  }
  // A new key starts with a null slot. The old atlas is released only once the new one has loaded,
  // so a failed reload keeps it.
  CAtlasRsc*& slot = m_Atlases[fileName];
  if (slot) slot->Release();
  slot = atlas;
}

void CSpriteTextureManager::GetSpriteData(const char* name, SSpriteData& data) {
  data.ReleaseTexture();
  for (const auto& [fileName, atlas] : m_Atlases) {
    const CAtlasElementRsc* element = atlas->Find(name);
    if (!element) continue;
    // Assigned directly because GetTexture already returns a reference for the caller; SetTexture
    // would add a second that nobody releases.
    data.m_Texture = GetTexture(atlas->GetTextureName().GetData(), false);
    // The element stores left, top, width and height: {0.25, 0.5, 0.25, 0.125} gives right 0.5 and
    // bottom 0.625. The blend mode of data is not changed on this path.
    const float* uv = element->GetUV();
    data.m_Left = uv[0];
    data.m_Top = uv[1];
    data.m_Right = uv[0] + uv[2];
    data.m_Bottom = uv[1] + uv[3];
    return;
  }
  data.m_Texture = GetTexture(name, false);
  if (data.m_Texture->HasAlpha()) data.m_BlendMode = BLEND_ALPHA;
}

}  // namespace Quorvane
