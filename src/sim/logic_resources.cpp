/*
 * Ties each logic resource class to the attribute table that describes it, in the ITX factory.
 */
#include "sim/logic_resources.h"

#include "resources/itx_factory.h"
#include "sim/animal_logic_rsc.h"
#include "sim/building_logic_rsc.h"
#include "sim/employee_logic_rsc.h"
#include "sim/logic_attributes.h"
#include "sim/logic_rsc.h"
#include "sim/pen_logic_rsc.h"
#include "sim/sim_config_rsc.h"

void RegisterLogicResources() {
  using Quorvane::CITXFactory;
  // Class and table are named separately in each call, so a new resource kind needs both, and they
  // must describe the same class.
  CITXFactory::Register<CAnimalLogicRsc>(logic_attributes::kAnimalLogicClass);
  CITXFactory::Register<CPenLogicRsc>(logic_attributes::kPenLogicClass);
  CITXFactory::Register<CBuildingLogicRsc>(logic_attributes::kBuildingLogicClass);
  CITXFactory::Register<CLogicRsc>(logic_attributes::kLogicClass);
  CITXFactory::Register<CEmployeeLogicRsc>(logic_attributes::kEmployeeLogicClass);
  CITXFactory::Register<CSimConfigRsc>(logic_attributes::kSimConfigClass);
}
