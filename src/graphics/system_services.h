#pragma once
// Starts the framework: the system object with the services of the layers above it (the texture
// manager, which the resource manager also reaches, and the framework's resource classes).

namespace Quorvane {

// g_System.Initialize with the framework's services installed: 0, or -1 as Initialize.
int InitializeSystem();

}  // namespace Quorvane
