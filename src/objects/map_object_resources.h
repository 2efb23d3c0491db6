#pragma once

// Registers the map-object resource classes with the ITX factory: "CGround", "CFence", "CRoad",
// "CDecoration", "CBuilding", "CAnimal", "CVisitor", "CEmployee". Called once at start, before the
// data set is loaded.
void RegisterMapObjectResources();
