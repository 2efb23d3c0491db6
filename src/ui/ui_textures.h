#pragma once
// Where the widgets find their pictures: the system's texture manager, or one a test sets.
// Without either a picture is empty, so widgets draw nothing rather than fail.
#include "graphics/sprite_data.h"

namespace Quorvane {

class CSpriteTextureManager;

CSpriteTextureManager* GetUITextureManager();
void SetUITextureManager(CSpriteTextureManager* manager);

// The region of that picture name (an atlas element or a whole picture); empty without a manager
// or a name.
void GetUISpriteData(const char* name, SSpriteData& data);

}  // namespace Quorvane
