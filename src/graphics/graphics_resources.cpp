/*
 * Ties each class to a literal name in the ITX factory, so renaming a class leaves its registered
 * name unchanged.
 */
#include "graphics/graphics_resources.h"

#include "graphics/atlas_rsc.h"
#include "graphics/sprite_anim_rsc.h"
#include "resources/itx_factory.h"

namespace Quorvane {

void RegisterGraphicsResources() {
  CITXFactory::Register<CSpriteAnimRsc>("CSpriteAnimRsc");
  CITXFactory::Register<CAtlasRsc>("CAtlasRsc");
  CITXFactory::Register<CAtlasElementRsc>("CAtlasElementRsc");
}

}  // namespace Quorvane
