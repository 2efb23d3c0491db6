/*
 * Ties each concrete map-object class to the attribute record that describes it, in a single call.
 */
#include "objects/map_object_resources.h"

#include "objects/fence_rsc.h"
#include "objects/ground_rsc.h"
#include "objects/map_object_attributes.h"
#include "objects/road_rsc.h"
#include "objects/sprite_object_rsc.h"
#include "resources/itx_factory.h"

// The template argument and the record must describe the same class. CMapObject and
// CSpriteMapObject are left out, as they serve here only as parents of the registered ones.
void RegisterMapObjectResources() {
  using Quorvane::CITXFactory;
  CITXFactory::Register<CGround>(map_object_attributes::kGroundClass);
  CITXFactory::Register<CFence>(map_object_attributes::kFenceClass);
  CITXFactory::Register<CRoad>(map_object_attributes::kRoadClass);
  CITXFactory::Register<CDecoration>(map_object_attributes::kDecorationClass);
  CITXFactory::Register<CBuilding>(map_object_attributes::kBuildingClass);
  CITXFactory::Register<CAnimal>(map_object_attributes::kAnimalClass);
  CITXFactory::Register<CVisitor>(map_object_attributes::kVisitorClass);
  CITXFactory::Register<CEmployee>(map_object_attributes::kEmployeeClass);
}
