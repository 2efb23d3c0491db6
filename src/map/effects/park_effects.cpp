/*
 * Creates the concrete effects behind the character effect interfaces, passing the coins a
 * reference to the map, which must therefore outlive them.
 */
#include "map/effects/park_effects.h"

#include "map/effects/emoticon.h"
#include "map/effects/fx_action.h"
#include "map/effects/fx_coins.h"
#include "map/effects/fx_ground_trail.h"

std::unique_ptr<IMapEmoticon> CParkEffects::CreateEmoticon() {
  return std::make_unique<CEmoticon>();
}

std::unique_ptr<IMapActionEffect> CParkEffects::CreateAction() {
  return std::make_unique<CFXAction>();
}

std::unique_ptr<IMapCoinsEffect> CParkEffects::CreateCoins() {
  return std::make_unique<CFXCoins>(m_Map);
}

std::unique_ptr<IMapTrail> CParkEffects::CreateTrail(Quorvane::CSpriteTexture* texture,
                                                     Quorvane::CSpriteAnimRsc* animation) {
  // The trail has no map yet, and its Move does nothing until SetMap gives it one.
  auto trail = std::make_unique<CFXGroundTrail>();
  trail->SetSpriteAnimation(texture, animation, "");
  return trail;
}
