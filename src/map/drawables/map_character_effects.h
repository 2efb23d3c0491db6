#pragma once
// The effects the drawables of characters and coins show, beyond what a placed drawable needs:
// the mood icon over a head, the rising icon of an action (fed, healed, a visitor's mood), the
// jumping coins of a watched pen and an animal's footprints. The effects module makes them; a
// drawable without one simply shows none.
#include <cstdint>
#include <memory>

#include "map/drawables/map_effect.h"

class CIsoMap;

namespace Quorvane {
class CSpriteAnimRsc;
class CSpriteTexture;
}  // namespace Quorvane

// Mood icons by number; higher numbers than the pictures show nothing.
class IMapEmoticon : public IMapEffect {
 public:
  virtual void SetEmo(uint32_t type) = 0;
  // Visible for that many seconds.
  virtual void Show(float seconds) = 0;
  virtual bool IsVisible() const = 0;
};

// A rising icon of one of a few kinds, started with Start.
class IMapActionEffect : public IMapEffect {
 public:
  virtual void SetType(int32_t type) = 0;
};

// Coins that jump and fade; done once every coin has faded.
class IMapCoinsEffect : public IMapEffect {
 public:
  virtual bool IsDone() const = 0;
};

// Footprints left on the ground behind a walking animal, owned by the map's ground list while
// they show.
class IMapTrail {
 public:
  virtual ~IMapTrail() = default;
  virtual void SetMap(CIsoMap* map) = 0;
  // The distance between two footprints, in map units.
  virtual void SetWidth(float width) = 0;
  // The animal's map position while it walks.
  virtual void Move(const Quorvane::Vec2f& mapPosition) = 0;
  virtual void Update() = 0;
  virtual void Clear() = 0;
};

class ICharacterEffects {
 public:
  virtual ~ICharacterEffects() = default;
  virtual std::unique_ptr<IMapEmoticon> CreateEmoticon() = 0;
  virtual std::unique_ptr<IMapActionEffect> CreateAction() = 0;
  virtual std::unique_ptr<IMapCoinsEffect> CreateCoins() = 0;
  // The footprints of an animal's "groundfx" animation (texture and resource of its folder).
  virtual std::unique_ptr<IMapTrail> CreateTrail(Quorvane::CSpriteTexture* texture,
                                                 Quorvane::CSpriteAnimRsc* animation) = 0;
};
