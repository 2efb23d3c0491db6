#pragma once
// What a drawable needs of an effect drawn with it (a decoration's watering, a building's
// emoticon). The effects module makes them; a drawable without one simply shows none.
#include "graphics/anim_channel_values.h"

class IMapEffect {
 public:
  virtual ~IMapEffect() = default;

  virtual void Start() = 0;
  // Screen position of the effect's centre, and its scale.
  virtual void Place(const Quorvane::Vec2f& position, float scale) = 0;
  virtual void Update(float dt) = 0;
  virtual void Draw() = 0;
  // Drawn height on screen, to stand it above a picture.
  virtual float GetHeight() const = 0;
};
