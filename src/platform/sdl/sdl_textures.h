#pragma once
// Textures decoded by SDL_image from bytes read through the file layer, kept with straight alpha.
#include <SDL.h>

#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/files.h"
#include "platform/renderer.h"
#include "platform/sdl/sdl_handles.h"

namespace platform {

// Shared by the cache and its textures, which the game may release after the renderer is gone.
struct SdlTextureContext {
  SDL_Renderer* renderer = nullptr;  // null once the renderer is destroyed
  IFileSystem* files = nullptr;
  int maxWidth = 0, maxHeight = 0;  // 0: no limit
};

class SdlTexture : public ITexture {
 public:
  SdlTexture(std::shared_ptr<SdlTextureContext> context, std::string path, SDL_Texture* texture, int width,
             int height, PixelFormat format);
  // A picture known by its header only: decoded and uploaded the first time it is drawn, so that
  // the pictures of panels never shown cost neither the time nor the memory.
  SdlTexture(std::shared_ptr<SdlTextureContext> context, std::string path, int width, int height,
             PixelFormat format);
  ~SdlTexture() override;
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  int PixelsWide() const override { return m_width; }
  int PixelsHigh() const override { return m_height; }
  PixelFormat Format() const override { return m_format; }
  bool HasPremultipliedAlpha() const override { return false; }
  void SetParameters(Filter min, Filter mag, Wrap s, Wrap t) override;
  Wrap WrapS() const override { return m_wrapS; }
  Wrap WrapT() const override { return m_wrapT; }
  // Re-decodes both pictures and puts the alpha picture's red channel into this one's alpha.
  void SetAlphaTexture(std::shared_ptr<ITexture> alpha) override;
  const std::string& Path() const override { return m_path; }

  // Null when the picture could not be decoded after all: it draws nothing.
  SDL_Texture* Native();
  // The copy used by the alpha-test program, made on first use; the texture itself if it cannot be.
  SDL_Texture* AlphaTested(float threshold);

 private:
  SurfacePtr DecodeRgba() const;
  void Replace(SDL_Texture* texture);
  void DropVariants();
  void Decode();

  std::shared_ptr<SdlTextureContext> m_context;
  std::string m_path, m_alphaPath;  // as requested; the file layer resolves them
  SDL_Texture* m_texture;
  int m_width, m_height;
  PixelFormat m_format;
  Wrap m_wrapS = Wrap::ClampToEdge, m_wrapT = Wrap::ClampToEdge;
  SDL_ScaleMode m_scaleMode = SDL_ScaleModeLinear;
  std::vector<std::pair<int, SDL_Texture*>> m_alphaTested;  // by threshold in 1/255
  bool m_decoded = true;
};

class SdlTextureCache : public ITextureCache {
 public:
  SdlTextureCache(SDL_Renderer* renderer, IFileSystem& files);
  ~SdlTextureCache() override;
  std::shared_ptr<ITexture> AddImage(const std::string& path) override;
  // Decodes on a worker thread; the upload, which needs the renderer, waits for AddImage.
  void Prefetch(const std::string& path) override;

 private:
  // A texture decoded at its first drawing, or null when the picture is to be decoded now.
  std::shared_ptr<SdlTexture> Announce(const std::string& path, const std::string& full);

  std::shared_ptr<SdlTextureContext> m_context;
  std::unordered_map<std::string, std::future<SurfacePtr>> m_decoding;  // by resolved path
  std::unordered_map<std::string, std::weak_ptr<ITexture>> m_textures;  // by resolved path
  bool m_pkmLogged = false;
};

// Decodes a picture file (TGA rows back in stored bottom-up order) into RGBA32 when it has any
// alpha, RGB24 otherwise; forceRgba always gives RGBA32. Null with a log line when it fails.
SurfacePtr DecodePicture(IFileSystem& files, const std::string& path, bool forceRgba);
// A static texture with the surface's pixels (RGBA32 or RGB24).
SDL_Texture* UploadSurface(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace platform
