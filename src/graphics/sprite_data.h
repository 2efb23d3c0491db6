#pragma once
// The region of a texture that a sprite or an animation frame shows, and how it is blended.
#include <cstdint>

namespace Quorvane {

class CSpriteTexture;

enum EBlendMode : uint32_t {
  BLEND_OPAQUE = 0,
  BLEND_ALPHA = 1,
  BLEND_ADDITIVE = 2,
  BLEND_ALPHA_TEST = 3,
};

// Holds one reference on its texture: copies add one, destruction releases it.
struct SSpriteData {
  SSpriteData() = default;
  // The whole texture, alpha-blended when it has alpha; adds a reference for this value.
  explicit SSpriteData(CSpriteTexture* texture);
  SSpriteData(const SSpriteData& other);
  SSpriteData(SSpriteData&& other) noexcept;
  SSpriteData& operator=(const SSpriteData& other);
  SSpriteData& operator=(SSpriteData&& other) noexcept;
  ~SSpriteData();

  // Holds texture instead (one new reference), releasing the one held before.
  void SetTexture(CSpriteTexture* texture);
  void ReleaseTexture();

  CSpriteTexture* m_Texture = nullptr;
  // Texture coordinates 0..1, v growing downwards.
  float m_Left = 0, m_Top = 0;
  float m_Right = 1, m_Bottom = 1;
  EBlendMode m_BlendMode = BLEND_OPAQUE;
};

}  // namespace Quorvane
