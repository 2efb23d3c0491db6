#pragma once
// The one drawing primitive: a textured, tinted, possibly rotated and mirrored rectangle that
// queues one triangles command per draw, so that drawing order is call order.
#include <cstdint>
#include <memory>
#include <optional>

#include "graphics/sprite_data.h"
#include "platform/renderer.h"

namespace Quorvane {

class CSprite {
 public:
  enum EFlags : uint32_t {
    FLAG_AUTO_SIZE = 1u << 0,  // size = region x texture's logical size, else the explicit size
    FLAG_MIRROR_X = 1u << 1,
    FLAG_MIRROR_Y = 1u << 2,
    FLAG_DIRTY = 1u << 31,  // the quad is rebuilt at the next draw
  };

  CSprite() = default;
  // Copies share the texture (one more reference) but keep their own quad and command.
  CSprite(const CSprite&) = default;
  CSprite& operator=(const CSprite&) = default;

  // A new texture is held in place of the old one; a new blend mode drops the program state.
  void SetData(const SSpriteData& data);
  const SSpriteData& GetData() const { return m_Data; }
  void SetAlpha(float alpha);
  float GetAlpha() const { return m_Alpha; }
  // Leaves the quad alone: only the program state is made again.
  void SetBlending(EBlendMode mode);
  EBlendMode GetBlending() const { return m_BlendMode; }

  // Geometry: each setter marks the quad for rebuilding.
  void SetPosition(float x, float y);
  void SetSize(float x, float y);
  void SetScale(float x, float y);
  void SetAngle(float radians);
  void SetColor(platform::Color4B color);
  void SetAutoSize(bool on) { SetFlag(FLAG_AUTO_SIZE, on); }
  void SetMirrorX(bool on) { SetFlag(FLAG_MIRROR_X, on); }
  void SetMirrorY(bool on) { SetFlag(FLAG_MIRROR_Y, on); }
  void SetDirty() { m_Flags |= FLAG_DIRTY; }

  platform::Vec2 GetPosition() const { return {m_PosX, m_PosY}; }
  platform::Vec2 GetScale() const { return {m_ScaleX, m_ScaleY}; }
  float GetAngle() const { return m_Angle; }
  platform::Color4B GetColor() const { return m_Color; }
  uint32_t GetFlags() const { return m_Flags; }
  bool IsDirty() const { return (m_Flags & FLAG_DIRTY) != 0; }

  // The drawn size before rotation: the base size cut to whole signed 16-bit values, times the
  // scale; (0, 0) without an engine texture.
  platform::Size GetSize() const;
  // A new sprite with this one's data, geometry, colour, blending and flags; dirty, and with a
  // program state of its own made at its first draw.
  std::unique_ptr<CSprite> Clone() const;
  // Queues the command on renderer, or on the frame's renderer when null.
  void Draw(platform::IRenderer* renderer = nullptr);
  // Chooses the program and the blend function for the blend mode, alpha and texture.
  void ApplyBlending();

 private:
  void SetFlag(uint32_t flag, bool on);
  const platform::ITexture* EngineTexture() const;
  void Rebuild();

  SSpriteData m_Data;
  float m_ScaleX = 1, m_ScaleY = 1;
  // Top-left corner of the unrotated rectangle, screen units, y down.
  float m_PosX = 0, m_PosY = 0;
  float m_SizeX = 0, m_SizeY = 0;
  float m_Angle = 0;  // radians, clockwise on screen about the centre
  float m_Alpha = 1;
  platform::Color4B m_Color;
  uint32_t m_Flags = FLAG_DIRTY;
  EBlendMode m_BlendMode = BLEND_OPAQUE;
  platform::Mat4 m_Transform = platform::Mat4::Identity();
  platform::Vertex m_Quad[4];  // top-left, bottom-left, top-right, bottom-right
  platform::TrianglesCommand m_Command;
  std::optional<platform::ProgramState> m_Program;  // made lazily at the first draw
  platform::BlendFunc m_BlendFunc = platform::BlendFunc::Disabled;
};

}  // namespace Quorvane
