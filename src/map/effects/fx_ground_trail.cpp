/*
 * Lays footprints along a walker's path and removes them once they have faded. Move measures the
 * way from the last print and has Spawn add new ones, while Update deletes the finished ones. The
 * trail owns its prints, but the map lists them too, so they are taken off the map before being
 * deleted.
 */
#include "map/effects/fx_ground_trail.h"

#include <cmath>

#include "base/system.h"
#include "map/drawables/map_ground_fx.h"
#include "map/iso_map.h"

CFXGroundTrail::CFootprint::~CFootprint() {
  // Matters when the map frees the print; Update and Clear null m_Trail first, so that this leaves
  // the list they are walking alone.
  if (m_Trail) m_Trail->m_Footprints.remove(this);
}

CFXGroundTrail::~CFXGroundTrail() {
  Clear();
}

void CFXGroundTrail::SetSpriteAnimation(Quorvane::CSpriteTexture* texture,
                                        const Quorvane::CSpriteAnimRsc* animation, const char* name) {
  Clear();
  m_Texture.SetTexture(texture);
  m_Animation = animation;
  m_AnimationName = name ? name : "";
}

void CFXGroundTrail::SetMap(CIsoMap* map) {
  // Clear must run while m_Map is still the old map, as the prints are taken off that one.
  if (map != m_Map) Clear();
  m_Map = map;
  // Fills in an unset spacing only, so a width set earlier stays; a 128 by 64 tile gives about
  // 71.6.
  if (m_Spacing < 0 && m_Map) {
    const Quorvane::Vec2f tile = m_Map->GetTileSize();
    m_Spacing = 0.5f * std::sqrt(tile.x * tile.x + tile.y * tile.y);
  }
}

void CFXGroundTrail::SetWidth(float width) {
  if (width > 0) m_Spacing = width;
}

void CFXGroundTrail::Move(const Quorvane::Vec2f& mapPosition) {
  if (!m_Map || m_Spacing <= 0) return;
  // By now the last print has faded, so the trail starts afresh here instead of filling the gap.
  if (Quorvane::g_System.GetGameTime() > m_LastTime + kHoldTime + kFadeTime) {
    Spawn(mapPosition);
    return;
  }
  float dx = mapPosition.x - m_LastPosition.x, dy = mapPosition.y - m_LastPosition.y;
  float distance = std::sqrt(dx * dx + dy * dy);
  // Spawn moves m_LastPosition, so the distance shrinks: a spacing of 10 and a way of 25 give
  // prints at 10 and 20, and the remaining 5 count towards the next Move.
  for (int spawned = 0; distance > m_Spacing; ++spawned) {
    // A jump across the map (a moved animal) leaves a few prints, not thousands.
    if (spawned == kMaxFootprintsPerMove) {
      m_LastPosition = mapPosition;
      return;
    }
    Spawn({m_LastPosition.x + dx / distance * m_Spacing, m_LastPosition.y + dy / distance * m_Spacing});
    dx = mapPosition.x - m_LastPosition.x;
    dy = mapPosition.y - m_LastPosition.y;
    distance = std::sqrt(dx * dx + dy * dy);
  }
}

void CFXGroundTrail::Spawn(const Quorvane::Vec2f& mapPosition) {
  auto* print = new CFootprint(this);
  print->SetSpriteAnimation(m_Texture.m_Texture, m_Animation, m_AnimationName.c_str());
  print->SetTimes(kHoldTime, kFadeTime);
  print->Start();
  print->SetPriority(kPriority);
  print->SetMapPosition(mapPosition);
  print->SetBlending(m_BlendMode);
  m_Footprints.push_back(print);
  m_Map->AddGroundDrawable(print);
  print->Update(*m_Map);
  m_LastPosition = mapPosition;
  m_LastTime = Quorvane::g_System.GetGameTime();
}

void CFXGroundTrail::Update() {
  for (auto it = m_Footprints.begin(); it != m_Footprints.end();) {
    if (!(*it)->IsFinished()) {
      ++it;
      continue;
    }
    CFootprint* print = *it;
    it = m_Footprints.erase(it);
    print->m_Trail = nullptr;
    if (m_Map) m_Map->RemoveDrawable(print);
    delete print;
  }
}

void CFXGroundTrail::Clear() {
  for (CFootprint* print : m_Footprints) {
    print->m_Trail = nullptr;
    if (m_Map) m_Map->RemoveDrawable(print);
    delete print;
  }
  m_Footprints.clear();
  m_LastPosition = {};
  m_LastTime = 0;
}
