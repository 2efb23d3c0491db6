/*
 * Turns a sprite's settings into one textured quad and submits it to the renderer. The setters
 * store values and record what has gone stale: the dirty flag stands for quad and transform, an
 * empty m_Program for the blending. Draw renews whichever is stale through Rebuild and
 * ApplyBlending, so several changes between two draws cost one rebuild. Without an engine texture
 * Draw returns early and leaves the stale marks for a later call.
 */
#include "graphics/sprite.h"

#include <cmath>
#include <utility>

#include "base/system.h"
#include "graphics/sprite_texture.h"

namespace Quorvane {

namespace {

// The quad as two triangles.
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 3, 2, 1};
constexpr uint32_t kCommandChanged = 3;  // transform and content changed

// Whole value as a signed 16-bit number; values no integer can hold give 0.
float TruncateToInt16(float value) {
  // The negated test also catches NaN, and it keeps the cast to int32_t within range. Beyond 16
  // bits the value wraps: 40000 becomes -25536.
  if (!(std::fabs(value) < 2147483648.f)) return 0;
  return static_cast<float>(static_cast<int16_t>(static_cast<int32_t>(value)));
}

// Drops the fraction and clamps to a byte: 255 at alpha 0.5 is 127.5 and gives 127. A negative or
// NaN product gives 0.
uint8_t AlphaByte(uint8_t colourAlpha, float alpha) {
  const float value = static_cast<float>(colourAlpha) * alpha;
  if (!(value > 0)) return 0;
  return value >= 255.f ? 255 : static_cast<uint8_t>(value);
}

}  // namespace

const platform::ITexture* CSprite::EngineTexture() const {
  return m_Data.m_Texture ? m_Data.m_Texture->GetEngineTexture().get() : nullptr;
}

void CSprite::SetData(const SSpriteData& data) {
  if (data.m_Texture == m_Data.m_Texture) {
    m_Data.m_Left = data.m_Left;
    m_Data.m_Top = data.m_Top;
    m_Data.m_Right = data.m_Right;
    m_Data.m_Bottom = data.m_Bottom;
    m_Data.m_BlendMode = data.m_BlendMode;
  } else {
    m_Data = data;
  }
  if (data.m_BlendMode != m_BlendMode) {
    m_BlendMode = data.m_BlendMode;
    m_Program.reset();
  }
  SetDirty();
}

void CSprite::SetAlpha(float alpha) {
  if (alpha == m_Alpha) return;
  m_Alpha = alpha;
  // Premultiplied blending holds only at full opacity.
  if (m_BlendMode == BLEND_ALPHA) m_Program.reset();
  SetDirty();
}

// The quad does not depend on the blend mode, so only the program is dropped and the next Draw
// chooses anew.
void CSprite::SetBlending(EBlendMode mode) {
  if (mode == m_BlendMode) return;
  m_BlendMode = mode;
  m_Program.reset();
}

void CSprite::SetPosition(float x, float y) {
  m_PosX = x;
  m_PosY = y;
  SetDirty();
}

void CSprite::SetSize(float x, float y) {
  m_SizeX = x;
  m_SizeY = y;
  SetDirty();
}

void CSprite::SetScale(float x, float y) {
  m_ScaleX = x;
  m_ScaleY = y;
  SetDirty();
}

void CSprite::SetAngle(float radians) {
  m_Angle = radians;
  SetDirty();
}

void CSprite::SetColor(platform::Color4B color) {
  m_Color = color;
  SetDirty();
}

void CSprite::SetFlag(uint32_t flag, bool on) {
  m_Flags = on ? m_Flags | flag : m_Flags & ~flag;
  SetDirty();
}

platform::Size CSprite::GetSize() const {
  if (!EngineTexture()) return {};
  float w = m_SizeX, h = m_SizeY;
  if (m_Flags & FLAG_AUTO_SIZE) {
    w = (m_Data.m_Right - m_Data.m_Left) * static_cast<float>(m_Data.m_Texture->GetWidth());
    h = (m_Data.m_Bottom - m_Data.m_Top) * static_cast<float>(m_Data.m_Texture->GetHeight());
  }
  // Whole pixels are taken before scaling, while Rebuild keeps the fraction: a quarter of a 202
  // pixel texture is 50.5, which at scale 2 reports 100 here and draws 101 wide.
  return {TruncateToInt16(w) * m_ScaleX, TruncateToInt16(h) * m_ScaleY};
}

std::unique_ptr<CSprite> CSprite::Clone() const {
  auto clone = std::make_unique<CSprite>();
  clone->SetData(m_Data);
  clone->m_PosX = m_PosX;
  clone->m_PosY = m_PosY;
  clone->m_ScaleX = m_ScaleX;
  clone->m_ScaleY = m_ScaleY;
  clone->m_SizeX = m_SizeX;
  clone->m_SizeY = m_SizeY;
  clone->m_Alpha = m_Alpha;
  clone->m_Color = m_Color;
  clone->m_Angle = m_Angle;
  // SetData took the blend mode from the data; this restores the one in force, which SetBlending
  // may have changed.
  clone->m_BlendMode = m_BlendMode;
  // The quad and transform are not copied, so the clone must start dirty to build its own.
  clone->m_Flags = m_Flags | FLAG_DIRTY;
  clone->m_Program.reset();
  return clone;
}

void CSprite::ApplyBlending() {
  const platform::ITexture* texture = EngineTexture();
  if (!texture) return;
  m_Program.reset();
  switch (m_BlendMode) {
    case BLEND_OPAQUE:
      m_BlendFunc = platform::BlendFunc::Disabled;
      break;
    case BLEND_ADDITIVE:
      m_BlendFunc = platform::BlendFunc::Additive;
      break;
    default:
      // Premultiplied colours already contain the texture's alpha but not m_Alpha, so a faded
      // sprite takes the other function.
      m_BlendFunc = texture->HasPremultipliedAlpha() && m_Alpha >= 1.0f
                        ? platform::BlendFunc::AlphaPremultiplied
                        : platform::BlendFunc::AlphaNonPremultiplied;
      break;
  }
  platform::ProgramState program;
  program.program = m_BlendMode == BLEND_ALPHA_TEST ? platform::Program::TextureColorAlphaTest
                                                    : platform::Program::TextureColor;
  program.alphaThreshold = 0.5f;
  m_Program = program;
}

void CSprite::Rebuild() {
  const CSpriteTexture& texture = *m_Data.m_Texture;
  float w = m_SizeX, h = m_SizeY;
  if (m_Flags & FLAG_AUTO_SIZE) {
    w = (m_Data.m_Right - m_Data.m_Left) * static_cast<float>(texture.GetWidth());
    h = (m_Data.m_Bottom - m_Data.m_Top) * static_cast<float>(texture.GetHeight());
  }
  const float hw = w * m_ScaleX * 0.5f, hh = h * m_ScaleY * 0.5f;

  // The engine's y axis points up from the bottom of the screen.
  const float screenHeight = static_cast<float>(g_System.GetScreenHeight());
  const float c = std::cos(m_Angle), s = std::sin(m_Angle);
  // The position is the unrotated quad's top left corner, and the transform moves to its centre,
  // so the sprite turns about its middle. With screen height 480, y 100 and drawn height 50, the
  // centre lies at 480 - 100 - 25 = 355.
  m_Transform = platform::Mat4::Translation(m_PosX + hw, screenHeight - m_PosY - hh);
  m_Transform.m[0] = c;
  m_Transform.m[1] = -s;
  m_Transform.m[4] = s;
  m_Transform.m[5] = c;

  // Top left, bottom left, top right, bottom right: kQuadIndices and the us and vs arrays rely on
  // this order.
  const platform::Vec2 corners[4] = {{-hw, hh}, {-hw, -hh}, {hw, hh}, {hw, -hh}};
  platform::Color4B colour = m_Color;
  colour.a = AlphaByte(m_Color.a, m_Alpha);

  float uLeft = m_Data.m_Left * texture.GetUScale(), uRight = m_Data.m_Right * texture.GetUScale();
  float vTop = m_Data.m_Top * texture.GetVScale(), vBottom = m_Data.m_Bottom * texture.GetVScale();
  if (m_Flags & FLAG_MIRROR_X) std::swap(uLeft, uRight);
  // A bottom-up texture needs one vertical swap and mirroring another, so the two together cancel
  // out.
  if (((m_Flags & FLAG_MIRROR_Y) != 0) != texture.IsBottomUp()) std::swap(vTop, vBottom);
  const float us[4] = {uLeft, uLeft, uRight, uRight};
  const float vs[4] = {vTop, vBottom, vTop, vBottom};

  for (int i = 0; i < 4; ++i) m_Quad[i] = {corners[i].x, corners[i].y, 0, colour, us[i], vs[i]};
}

void CSprite::Draw(platform::IRenderer* renderer) {
  if (!EngineTexture()) return;
  // The texture check above ensures that ApplyBlending fills m_Program, which is dereferenced
  // below.
  if (!m_Program) ApplyBlending();
  const bool rebuilt = IsDirty();
  if (rebuilt) Rebuild();

  m_Command = platform::TrianglesCommand{};
  m_Command.globalDepth = 0;
  m_Command.texture = m_Data.m_Texture->GetEngineTexture().get();
  m_Command.program = *m_Program;
  m_Command.blend = m_BlendFunc;
  // The command points at the member quad, so the vertices outlast this call.
  m_Command.vertices = m_Quad;
  m_Command.vertexCount = 4;
  m_Command.indices = kQuadIndices;
  m_Command.indexCount = 6;
  m_Command.modelView = m_Transform;
  m_Command.flags = rebuilt ? kCommandChanged : 0;

  if (!renderer) renderer = g_System.GetRenderer();
  if (renderer) renderer->Submit(m_Command);
  m_Flags &= ~FLAG_DIRTY;
}

}  // namespace Quorvane
