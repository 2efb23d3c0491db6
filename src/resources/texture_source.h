#pragma once
// How the resource manager reaches the texture manager, which lives in the layer above it.

namespace Quorvane {

class CSpriteTexture;

class ITextureSource {
 public:
  virtual ~ITextureSource() = default;
  // The texture of a package path (the texture manager adds the extension), or null.
  virtual CSpriteTexture* GetTexture(const char* path) = 0;
};

}  // namespace Quorvane
