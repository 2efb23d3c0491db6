#pragma once
// The effects the park's characters and coins show: mood icons, rising action icons, jumping
// coins and footprints, all drawn over one map.
#include "map/drawables/map_character_effects.h"

class CParkEffects : public ICharacterEffects {
 public:
  explicit CParkEffects(const CIsoMap& map) : m_Map(map) {}

  std::unique_ptr<IMapEmoticon> CreateEmoticon() override;
  std::unique_ptr<IMapActionEffect> CreateAction() override;
  std::unique_ptr<IMapCoinsEffect> CreateCoins() override;
  std::unique_ptr<IMapTrail> CreateTrail(Quorvane::CSpriteTexture* texture,
                                         Quorvane::CSpriteAnimRsc* animation) override;

 private:
  const CIsoMap& m_Map;
};
