#pragma once

namespace Quorvane {

// Registers the framework's graphics resource classes with the ITX factory: "CSpriteAnimRsc",
// "CAtlasRsc", "CAtlasElementRsc". Part of starting the system, before any ITX file is loaded.
void RegisterGraphicsResources();

}  // namespace Quorvane
