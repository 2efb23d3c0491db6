/*
 * Pairs each graphics resource type with its entry in the attribute tables, so the factory
 * receives the C++ class and its ITX description together.
 */
#include "graphics/graphics_resources.h"

#include "graphics/atlas_rsc.h"
#include "graphics/graphics_attributes.h"
#include "graphics/sprite_anim_rsc.h"
#include "resources/itx_factory.h"

namespace Quorvane {

void RegisterGraphicsResources() {
  CITXFactory::Register<CSpriteAnimRsc>(graphics_attributes::kSpriteAnimClass);
  CITXFactory::Register<CAtlasRsc>(graphics_attributes::kAtlasClass);
  CITXFactory::Register<CAtlasElementRsc>(graphics_attributes::kAtlasElementClass);
}

}  // namespace Quorvane
