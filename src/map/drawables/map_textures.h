#pragma once
// Pictures of the map's drawables, looked up in the catalogue: a file of a resource's folder, or a
// catalogue path such as "skybox/bg_ground".
#include <cstdint>

namespace Quorvane {
class CSpriteTexture;
}

namespace MapTextures {

// One new reference for the caller; null when the folder, the file or the system is missing.
Quorvane::CSpriteTexture* FromFolder(uint32_t folderKey, const char* fileName);
// The last "/" parts folder and file; repeat asks for wrapped addressing.
Quorvane::CSpriteTexture* FromPath(const char* catalogPath, bool repeat);

}  // namespace MapTextures
