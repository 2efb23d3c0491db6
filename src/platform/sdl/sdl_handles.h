/*
 * Lets std::unique_ptr own SDL surfaces and textures, releasing each through its matching SDL
 * call; an empty pointer calls nothing.
 */
#pragma once
// Owning pointers for SDL objects.
#include <SDL.h>

#include <memory>

namespace platform {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

}  // namespace platform
