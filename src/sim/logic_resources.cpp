/*
 * Ties each logic resource class to the name under which the ITX factory knows it.
 */
#include "sim/logic_resources.h"

#include "resources/itx_factory.h"
#include "sim/animal_logic_rsc.h"
#include "sim/building_logic_rsc.h"
#include "sim/employee_logic_rsc.h"
#include "sim/logic_rsc.h"
#include "sim/pen_logic_rsc.h"
#include "sim/sim_config_rsc.h"

void RegisterLogicResources() {
  using Quorvane::CITXFactory;
  CITXFactory::Register<CAnimalLogicRsc>("CAnimalLogicRsc");
  CITXFactory::Register<CPenLogicRsc>("CPenLogicRsc");
  CITXFactory::Register<CBuildingLogicRsc>("CBuildingLogicRsc");
  // The common base is registered too, beside the classes derived from it, so it can be created on
  // its own.
  CITXFactory::Register<CLogicRsc>("CLogicRsc");
  CITXFactory::Register<CEmployeeLogicRsc>("CEmployeeLogicRsc");
  CITXFactory::Register<CSimConfigRsc>("CSimConfigRsc");
}
