/*
 * Turns picture files into SDL textures and shares them by resolved path. AddImage tries, in
 * order, a texture still held elsewhere, a decode begun by Prefetch, a PNG known by its header
 * alone, and a full decode on the spot. A header-only texture gets its pixels at its first Native
 * call. No pixels are kept in main memory after upload, so merging an alpha picture or building an
 * alpha-tested copy decodes the files again. The cache and its textures share one context, whose
 * renderer pointer the cache clears when it is destroyed.
 */
#include "platform/sdl/sdl_textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/common/picture_check.h"
#include "platform/common/pixel_ops.h"
#include "platform/sdl/sdl_log.h"

namespace platform {

namespace {

// Compares from the last character backwards, lowering the case of s only, so the suffix must be
// given in lower case: "LOGO.PNG" ends with ".png", but nothing ends with ".PNG". The length check
// keeps the comparison from running past the front of s.
bool EndsWith(const std::string& s, const char* suffix) {
  const std::string tail(suffix);
  if (s.size() < tail.size()) return false;
  return std::equal(tail.rbegin(), tail.rend(), s.rbegin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Judges by what the format can hold, not by the pixels: a fully opaque picture with an alpha
// channel still counts. For a palette, one entry below 255 is enough, even if no pixel uses it.
bool HasAnyAlpha(SDL_Surface* s) {
  if (s->format->Amask) return true;
  if (SDL_HasColorKey(s)) return true;
  if (SDL_Palette* palette = s->format->palette)
    for (int i = 0; i < palette->ncolors; ++i)
      if (palette->colors[i].a != 255) return true;
  return false;
}

}  // namespace

// Also runs on Prefetch's worker threads, so it must work on surfaces only and never touch the
// renderer.
SurfacePtr DecodePicture(IFileSystem& files, const std::string& path, bool forceRgba) {
  static_assert(kMaxPictureBytes <= INT_MAX, "SDL takes the size of a picture's bytes as an int");
  std::vector<uint8_t> bytes;
  if (!files.ReadAll(path, bytes, kMaxPictureBytes) || bytes.empty()) {
    SdlLog("can't read picture %s (missing, or larger than %llu bytes)", path.c_str(),
           static_cast<unsigned long long>(kMaxPictureBytes));
    return nullptr;
  }
  // TGA has no signature: it must be named to the decoder.
  const bool tga = EndsWith(path, ".tga");
  // An empty reason means the picture is accepted. This comes before SDL_image sees the bytes, so
  // a refused picture is never decoded.
  if (const std::string why = RefusePicture(bytes.data(), bytes.size(), tga); !why.empty()) {
    SdlLog("can't decode picture %s: %s", path.c_str(), why.c_str());
    return nullptr;
  }
  // The stream reads the vector in place, so the bytes must outlive the decode. The argument 1
  // below makes SDL_image close the stream, on failure too.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SurfacePtr decoded(tga ? IMG_LoadTyped_RW(rw, 1, "TGA") : IMG_Load_RW(rw, 1));
  if (!decoded) {
    SdlLog("can't decode picture %s: %s", path.c_str(), IMG_GetError());
    return nullptr;
  }
  const bool alpha = forceRgba || HasAnyAlpha(decoded.get());
  SurfacePtr out(
      SDL_ConvertSurfaceFormat(decoded.get(), alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0));
  if (!out) {
    SdlLog("can't convert picture %s: %s", path.c_str(), SDL_GetError());
    return nullptr;
  }
  // SDL_image hands TGA rows over top-down; the game mirrors TGA textures itself.
  if (tga) FlipRows(static_cast<uint8_t*>(out->pixels), out->h, out->pitch);
  return out;
}

// The texture takes the surface's own pixel format, because SDL_UpdateTexture copies rows without
// converting them. The surface stays with the caller, who also becomes the owner of the returned
// texture.
SDL_Texture* UploadSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, surface->format->format, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

// Takes over the SDL texture and destroys it later. m_decoded keeps its default of true, so Native
// never decodes for a texture built this way.
SdlTexture::SdlTexture(std::shared_ptr<SdlTextureContext> context, std::string path, SDL_Texture* texture,
                       int width, int height, PixelFormat format)
    : m_context(std::move(context)),
      m_path(std::move(path)),
      m_texture(texture),
      m_width(width),
      m_height(height),
      m_format(format) {
  SDL_SetTextureScaleMode(m_texture, m_scaleMode);
}

SdlTexture::SdlTexture(std::shared_ptr<SdlTextureContext> context, std::string path, int width, int height,
                       PixelFormat format)
    : m_context(std::move(context)),
      m_path(std::move(path)),
      m_texture(nullptr),
      m_width(width),
      m_height(height),
      m_format(format),
      m_decoded(false) {}

// Once the renderer is gone its textures have been freed with it, so destroying them here would
// free them twice.
SdlTexture::~SdlTexture() {
  DropVariants();
  if (m_context->renderer && m_texture) SDL_DestroyTexture(m_texture);
}

SDL_Texture* SdlTexture::Native() {
  if (!m_decoded) Decode();
  return m_texture;
}

void SdlTexture::Decode() {
  // Set before the attempt, so a picture that fails is tried and logged once rather than at every
  // drawing.
  m_decoded = true;
  if (!m_context->renderer) return;
  const bool rgba = m_format == PixelFormat::RGBA8888;
  SurfacePtr pixels = m_alphaPath.empty() ? DecodePicture(*m_context->files, m_path, rgba) : DecodeRgba();
  // The header promised the layout the game was told of; the pixels follow it.
  const Uint32 promised = rgba ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
  // Both decode paths already give RGBA32 when that was promised. This converts the other case: a
  // picture announced as RGB888 that decodes with alpha goes back to RGB24, matching what Format
  // has reported.
  if (pixels && pixels->format->format != promised)
    pixels.reset(SDL_ConvertSurfaceFormat(pixels.get(), promised, 0));
  SDL_Texture* texture = pixels ? UploadSurface(m_context->renderer, pixels.get()) : nullptr;
  if (!texture) {
    SdlLog("can't show picture %s: it no longer decodes", m_path.c_str());
    return;
  }
  m_texture = texture;
  SDL_SetTextureScaleMode(m_texture, m_scaleMode);
}

// The copies are made from the current pixels and alpha path, so they must go whenever the main
// texture is replaced.
void SdlTexture::DropVariants() {
  if (m_context->renderer)
    for (auto& [threshold, texture] : m_alphaTested) SDL_DestroyTexture(texture);
  m_alphaTested.clear();
}

void SdlTexture::Replace(SDL_Texture* texture) {
  DropVariants();
  if (m_context->renderer && m_texture) SDL_DestroyTexture(m_texture);
  m_texture = texture;
  SDL_SetTextureScaleMode(m_texture, m_scaleMode);
}

// SDL keeps one scale mode per texture, so the min filter is ignored and mag decides. The mode is
// remembered for textures created later by Decode, Replace or AlphaTested; the wrap modes are only
// stored for WrapS and WrapT to report.
void SdlTexture::SetParameters(Filter, Filter mag, Wrap s, Wrap t) {
  m_wrapS = s;
  m_wrapT = t;
  m_scaleMode = mag == Filter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  if (m_texture) SDL_SetTextureScaleMode(m_texture, m_scaleMode);
  for (auto& [threshold, texture] : m_alphaTested) SDL_SetTextureScaleMode(texture, m_scaleMode);
}

// If the alpha picture can't be decoded, the colour picture is returned with its own alpha.
SurfacePtr SdlTexture::DecodeRgba() const {
  SurfacePtr colour = DecodePicture(*m_context->files, m_path, true);
  if (!colour || m_alphaPath.empty()) return colour;
  SurfacePtr alpha = DecodePicture(*m_context->files, m_alphaPath, true);
  if (!alpha) return colour;
  MergeAlphaFromRed(static_cast<uint8_t*>(colour->pixels), colour->w, colour->h, colour->pitch,
                    static_cast<const uint8_t*>(alpha->pixels), alpha->w, alpha->h, alpha->pitch);
  return colour;
}

// A null texture or one of another class is ignored. For a decoded texture the merged picture is
// uploaded before Replace destroys the old one, so a failed decode or upload leaves the old one
// drawable.
void SdlTexture::SetAlphaTexture(std::shared_ptr<ITexture> alpha) {
  auto* other = dynamic_cast<SdlTexture*>(alpha.get());
  if (!other || !m_context->renderer) return;
  // Only the path is kept, so the alpha texture itself may be released afterwards.
  m_alphaPath = other->m_path;
  if (!m_decoded) {
    // Merged when first drawn.
    m_format = PixelFormat::RGBA8888;
    return;
  }
  SurfacePtr merged = DecodeRgba();
  if (!merged) return;
  if (SDL_Texture* texture = UploadSurface(m_context->renderer, merged.get())) {
    Replace(texture);
    m_format = PixelFormat::RGBA8888;
  }
}

SDL_Texture* SdlTexture::AlphaTested(float threshold) {
  // Thresholds that fall in the same 1/255 step share one copy: 0.5 gives 127.5 and 0.499 gives
  // 127.2, both key 127. The copy is cut with the exact threshold of the first request.
  const int key = static_cast<int>(std::floor(std::clamp(threshold, 0.f, 1.f) * 255.f));
  for (auto& [k, texture] : m_alphaTested)
    if (k == key) return texture;
  SDL_Texture* variant = nullptr;
  if (SurfacePtr pixels = m_context->renderer ? DecodeRgba() : nullptr) {
    ThresholdAlpha(static_cast<uint8_t*>(pixels->pixels), pixels->w, pixels->h, pixels->pitch, threshold);
    variant = UploadSurface(m_context->renderer, pixels.get());
  }
  // A failure isn't stored, so the next call with this threshold tries again.
  if (!variant) return Native();
  SDL_SetTextureScaleMode(variant, m_scaleMode);
  m_alphaTested.emplace_back(key, variant);
  return variant;
}

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, IFileSystem& files)
    : m_context(std::make_shared<SdlTextureContext>()) {
  m_context->renderer = renderer;
  m_context->files = &files;
  SDL_RendererInfo info;
  // If the query fails, the limits stay 0, which the size checks take as no limit.
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    m_context->maxWidth = info.max_texture_width;
    m_context->maxHeight = info.max_texture_height;
  }
}

// Textures still held by the game stop touching SDL: the renderer goes right after the cache.
SdlTextureCache::~SdlTextureCache() {
  m_decoding.clear();  // waits for the decodes under way: they read through the file layer
  m_context->renderer = nullptr;
}

// Does nothing for a path that doesn't resolve, a .pkm, a decode already started or a texture
// still alive. The result, even a null one, waits in m_decoding until AddImage collects it.
void SdlTextureCache::Prefetch(const std::string& path) {
  const std::string full = m_context->files->FullPath(path);
  if (full.empty() || EndsWith(full, ".pkm") || m_decoding.count(full)) return;
  if (auto it = m_textures.find(full); it != m_textures.end() && !it->second.expired()) return;
  // The worker gets the file layer's pointer and its own copy of the path, nothing of the cache.
  // The file layer must therefore allow reads from several threads and outlive the decode.
  IFileSystem* files = m_context->files;
  m_decoding.emplace(
      full, std::async(std::launch::async, [files, path] { return DecodePicture(*files, path, false); }));
}

std::shared_ptr<SdlTexture> SdlTextureCache::Announce(const std::string& path, const std::string& full) {
  // A PNG is judged and measured by its header now and decoded when first drawn; a picture that
  // fails these checks is left to the decoder, which says why.
  if (!EndsWith(full, ".png")) return nullptr;
  std::vector<uint8_t> bytes;
  if (!m_context->files->ReadAll(path, bytes, kMaxPictureBytes) || bytes.empty()) return nullptr;
  if (!RefusePicture(bytes.data(), bytes.size(), false).empty()) return nullptr;
  const std::optional<PictureSize> size = ReadPictureSize(bytes.data(), bytes.size(), false);
  const std::optional<bool> alpha = PngHasAlpha(bytes.data(), bytes.size());
  if (!size || !alpha) return nullptr;
  // An oversized picture also returns null: AddImage then decodes it, meets the same limit and
  // logs the sizes.
  if ((m_context->maxWidth > 0 && int64_t(size->width) > m_context->maxWidth) ||
      (m_context->maxHeight > 0 && int64_t(size->height) > m_context->maxHeight))
    return nullptr;
  return std::make_shared<SdlTexture>(m_context, path, int(size->width), int(size->height),
                                      *alpha ? PixelFormat::RGBA8888 : PixelFormat::RGB888);
}

std::shared_ptr<ITexture> SdlTextureCache::AddImage(const std::string& path) {
  const std::string full = m_context->files->FullPath(path);
  if (full.empty()) return nullptr;
  // The map holds weak pointers, so the cache keeps no texture alive; an expired entry falls
  // through and the picture is loaded afresh.
  if (auto it = m_textures.find(full); it != m_textures.end())
    if (auto held = it->second.lock()) return held;
  if (EndsWith(full, ".pkm")) {
    if (!m_pkmLogged) SdlLog("ETC1 pictures (.pkm) are not supported yet: %s", full.c_str());
    m_pkmLogged = true;
    return nullptr;
  }
  SurfacePtr pixels;
  if (auto decoding = m_decoding.find(full); decoding != m_decoding.end()) {
    // Blocks until the worker is done. The entry is erased even when the result is null, so a
    // later call starts over instead of repeating the failure.
    pixels = decoding->second.get();
    m_decoding.erase(decoding);
  } else if (auto announced = Announce(path, full)) {
    // Dead entries are swept at each insertion, which keeps the map from growing with every
    // picture ever loaded.
    std::erase_if(m_textures, [](const auto& entry) { return entry.second.expired(); });
    m_textures[full] = announced;
    return announced;
  } else {
    pixels = DecodePicture(*m_context->files, path, false);
  }
  if (!pixels) return nullptr;
  if ((m_context->maxWidth > 0 && pixels->w > m_context->maxWidth) ||
      (m_context->maxHeight > 0 && pixels->h > m_context->maxHeight)) {
    SdlLog("picture %s is %dx%d, more than the renderer's %dx%d", full.c_str(), pixels->w, pixels->h,
           m_context->maxWidth, m_context->maxHeight);
    return nullptr;
  }
  SDL_Texture* native = UploadSurface(m_context->renderer, pixels.get());
  if (!native) {
    SdlLog("can't upload picture %s: %s", full.c_str(), SDL_GetError());
    return nullptr;
  }
  const bool rgba = pixels->format->format == SDL_PIXELFORMAT_RGBA32;
  // The texture keeps the path as requested, since later decodes resolve it again, while the map
  // is keyed by the resolved one.
  auto texture = std::make_shared<SdlTexture>(m_context, path, native, pixels->w, pixels->h,
                                              rgba ? PixelFormat::RGBA8888 : PixelFormat::RGB888);
  std::erase_if(m_textures, [](const auto& entry) { return entry.second.expired(); });
  m_textures[full] = texture;
  return texture;
}

}  // namespace platform
