/*
 * Ages a fixed pool of elements and draws the live ones through a matching pool of sprites. Update
 * runs the physics first, then takes the game step off every life and offers the dead elements to
 * the emitter, so a new particle first meets the physics in the next Update. An element the
 * emitter declines stays dead and is offered again next time.
 */
#include "graphics/particles.h"

#include <algorithm>
#include <cstring>

#include "base/system.h"
#include "graphics/sprite_texture.h"
#include "graphics/sprite_texture_manager.h"

namespace NParticles {

namespace {
// A life left at or below this is over.
constexpr float kAlive = 1e-8f;
}  // namespace

void CElement::Reset() {
  *this = CElement{};
}

CParticles::CParticles(size_t elementCount) : m_Elements(elementCount), m_Sprites(elementCount) {
  // The sprites' explicit size starts at 0, so without this they would have no area.
  for (Quorvane::CSprite& sprite : m_Sprites) sprite.SetAutoSize(true);
}

CParticles::~CParticles() {
  for (Quorvane::CSpriteTexture* texture : m_Textures) texture->Release();
}

void CParticles::AddTexture(const char* name) {
  Quorvane::CSpriteTextureManager* manager = Quorvane::g_System.GetSpriteTextureManager();
  if (!manager || !name) return;
  m_Textures.push_back(manager->GetTexture(name, false));
}

void CParticles::RemoveTexture(const char* name) {
  if (!name) return;
  std::erase_if(m_Textures, [name](Quorvane::CSpriteTexture* texture) {
    if (std::strcmp(texture->GetName().GetData(), name) != 0) return false;
    // std::erase_if tests each entry once, so a match is released once.
    texture->Release();
    return true;
  });
}

void CParticles::Update() {
  if (!m_Emitter) return;
  if (m_Physics) {
    m_Physics->Update();
    for (CElement& element : m_Elements)
      if (element.m_LifeLeft > kAlive) m_Physics->MicroApply(element);
    m_Physics->MacroApply(m_Elements);
  }
  m_Emitter->EnterFrame();
  const float dt = Quorvane::g_System.GetGameStep();
  for (CElement& element : m_Elements) {
    element.m_LifeLeft -= dt;
    if (element.m_LifeLeft <= 0) m_Emitter->Emit(element);
  }
  m_Emitter->LeaveFrame();
}

void CParticles::Draw() {
  m_Drawn = 0;
  if (m_Textures.empty()) return;
  Quorvane::SSpriteData data(m_Textures.front());
  if (m_Textures.front()->HasAlpha()) data.m_BlendMode = Quorvane::BLEND_ALPHA;
  const float screenW = Quorvane::g_System.GetScreenWidthF(), screenH = Quorvane::g_System.GetScreenHeightF();
  size_t index = 0;
  for (const CElement& element : m_Elements) {
    // The element vector is handed out by reference and may outgrow the sprites; the surplus is
    // not drawn.
    if (element.m_LifeLeft <= 0 || index >= m_Sprites.size()) continue;
    Quorvane::CSprite& sprite = m_Sprites[index];
    sprite.SetData(data);
    const platform::Size size = sprite.GetSize();
    // On a screen 800 wide, a sprite 40 wide at 0.5 gets its left edge at 390; at 1 the edge is at
    // 780 and half the sprite still shows.
    const float x = element.m_PositionX * (screenW - size.w / 2);
    const float y = element.m_PositionY * (screenH - size.h / 2);
    // Written as a negation so that a NaN position is skipped too. Index does not move, so the
    // next element takes this sprite.
    if (!(x < screenW && x + size.w > 0 && y < screenH && y + size.h > 0)) continue;
    sprite.SetColor(element.m_Color);
    sprite.SetAlpha(element.m_Alpha);
    // Must follow SetData, which sets the sprite's blend mode from the data.
    sprite.SetBlending(element.m_BlendMode);
    sprite.SetScale(element.m_Size * m_DrawScale, element.m_Size * m_DrawScale);
    sprite.SetPosition(x, y);
    sprite.SetAngle(element.m_Angle);
    sprite.Draw();
    ++index;
  }
  m_Drawn = index;
}

void CParticles::Reset() {
  // A life of 0 makes the element due for the emitter at the next Update.
  for (CElement& element : m_Elements) element.Reset();
}

}  // namespace NParticles
