/*
 * Ties each resource class to its name string; apart from "CGround" these are the names
 * CGpObject::GetMapObjectClass returns, so the two lists must change together.
 */
#include "objects/map_object_resources.h"

#include "objects/fence_rsc.h"
#include "objects/ground_rsc.h"
#include "objects/road_rsc.h"
#include "objects/sprite_object_rsc.h"
#include "resources/itx_factory.h"

void RegisterMapObjectResources() {
  using Quorvane::CITXFactory;
  CITXFactory::Register<CGround>("CGround");
  CITXFactory::Register<CFence>("CFence");
  CITXFactory::Register<CRoad>("CRoad");
  CITXFactory::Register<CDecoration>("CDecoration");
  CITXFactory::Register<CBuilding>("CBuilding");
  CITXFactory::Register<CAnimal>("CAnimal");
  CITXFactory::Register<CVisitor>("CVisitor");
  CITXFactory::Register<CEmployee>("CEmployee");
}
