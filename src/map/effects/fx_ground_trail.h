#pragma once
// The footprints an animal leaves while it walks: one every spacing along its way, each held on
// the ground a second and faded out in half a second, then taken off the map.
#include <list>
#include <string>

#include "graphics/sprite_data.h"
#include "map/drawables/map_character_effects.h"
#include "map/drawables/map_ground_fx.h"

class CFXGroundTrail : public IMapTrail {
 public:
  static constexpr float kHoldTime = 1.0f, kFadeTime = 0.5f;
  static constexpr int kMaxFootprintsPerMove = 16;
  // Drawn after every ground tile: the bit pattern of the footprints' depth of -2.
  static constexpr uint32_t kPriority = uint32_t(-2);

  // A footprint the map may free on its own (a park shut frees the ground first): it then leaves
  // its trail's list.
  class CFootprint : public CMapGroundFX {
   public:
    explicit CFootprint(CFXGroundTrail* trail) : m_Trail(trail) {}
    ~CFootprint() override;

   private:
    friend class CFXGroundTrail;
    CFXGroundTrail* m_Trail;
  };

  CFXGroundTrail() = default;
  ~CFXGroundTrail() override;
  CFXGroundTrail(const CFXGroundTrail&) = delete;
  CFXGroundTrail& operator=(const CFXGroundTrail&) = delete;

  // Clears the trail, then holds a reference to the texture; an empty name plays the default.
  void SetSpriteAnimation(Quorvane::CSpriteTexture* texture, const Quorvane::CSpriteAnimRsc* animation,
                          const char* name);
  void SetBlending(Quorvane::EBlendMode mode) { m_BlendMode = mode; }

  // A different map clears the trail first; the spacing defaults to half the tile-size vector.
  void SetMap(CIsoMap* map) override;
  void SetWidth(float width) override;
  void Move(const Quorvane::Vec2f& mapPosition) override;
  void Update() override;
  void Clear() override;

  float GetSpacing() const { return m_Spacing; }
  const std::list<CFootprint*>& GetFootprints() const { return m_Footprints; }

 private:
  void Spawn(const Quorvane::Vec2f& mapPosition);

  CIsoMap* m_Map = nullptr;
  std::list<CFootprint*> m_Footprints;  // owned; also in the map's ground list
  float m_Spacing = -1.f;
  Quorvane::EBlendMode m_BlendMode = Quorvane::BLEND_ALPHA;
  Quorvane::SSpriteData m_Texture;  // holds the one reference
  const Quorvane::CSpriteAnimRsc* m_Animation = nullptr;
  std::string m_AnimationName;
  Quorvane::Vec2f m_LastPosition;
  double m_LastTime = 0;
};
