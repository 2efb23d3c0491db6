#pragma once

// Registers the logic resource classes with the ITX factory: "CAnimalLogicRsc", "CPenLogicRsc",
// "CBuildingLogicRsc", "CLogicRsc", "CEmployeeLogicRsc" and "CSimConfigRsc". Called once at start,
// before the data set is loaded.
void RegisterLogicResources();
