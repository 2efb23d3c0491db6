/*
 * Keeps the reference count of a texture in step with the values that point at it. Copying goes
 * through SetTexture, which adds a reference, while moving hands the pointer over with the count
 * unchanged and leaves the source without a texture.
 */
#include "graphics/sprite_data.h"

#include <utility>

#include "graphics/sprite_texture.h"

namespace Quorvane {

SSpriteData::SSpriteData(CSpriteTexture* texture) {
  SetTexture(texture);
  m_BlendMode = texture && texture->HasAlpha() ? BLEND_ALPHA : BLEND_OPAQUE;
}

// m_Texture starts null from its default initializer, so SetTexture finds nothing to release.
SSpriteData::SSpriteData(const SSpriteData& other)
    : m_Left(other.m_Left),
      m_Top(other.m_Top),
      m_Right(other.m_Right),
      m_Bottom(other.m_Bottom),
      m_BlendMode(other.m_BlendMode) {
  SetTexture(other.m_Texture);
}

SSpriteData::SSpriteData(SSpriteData&& other) noexcept
    : m_Texture(std::exchange(other.m_Texture, nullptr)),
      m_Left(other.m_Left),
      m_Top(other.m_Top),
      m_Right(other.m_Right),
      m_Bottom(other.m_Bottom),
      m_BlendMode(other.m_BlendMode) {}

SSpriteData& SSpriteData::operator=(const SSpriteData& other) {
  if (this == &other) return *this;
  SetTexture(other.m_Texture);
  m_Left = other.m_Left;
  m_Top = other.m_Top;
  m_Right = other.m_Right;
  m_Bottom = other.m_Bottom;
  m_BlendMode = other.m_BlendMode;
  return *this;
}

SSpriteData& SSpriteData::operator=(SSpriteData&& other) noexcept {
  // Without this test a self-move would release the texture and end up holding null.
  if (this == &other) return *this;
  ReleaseTexture();
  m_Texture = std::exchange(other.m_Texture, nullptr);
  m_Left = other.m_Left;
  m_Top = other.m_Top;
  m_Right = other.m_Right;
  m_Bottom = other.m_Bottom;
  m_BlendMode = other.m_BlendMode;
  return *this;
}

SSpriteData::~SSpriteData() {
  ReleaseTexture();
}

void SSpriteData::SetTexture(CSpriteTexture* texture) {
  // Take the new reference first: texture may be the one held.
  if (texture) texture->AddRef();
  ReleaseTexture();
  m_Texture = texture;
}

void SSpriteData::ReleaseTexture() {
  // The member is cleared before Release runs, since that call may destroy the texture.
  if (m_Texture) std::exchange(m_Texture, nullptr)->Release();
}

}  // namespace Quorvane
