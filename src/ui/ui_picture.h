#pragma once
// The pictures of the widgets: a sprite of a named picture, optionally narrowed to a part of it.
#include <memory>
#include <optional>

#include "graphics/sprite.h"

namespace Quorvane {

// A part of a picture in fractions of its region: (a, b) the top-left corner, (c, d) the size.
struct SUISubRect {
  float a = 0, b = 0, c = 1, d = 1;
};

void NarrowRegion(SSpriteData& data, const SUISubRect& sub);

// A sprite of that picture sized by its node (auto-size off); one that draws nothing when the
// picture cannot be found.
std::unique_ptr<CSprite> MakeUISprite(const char* name, const std::optional<SUISubRect>& sub);

}  // namespace Quorvane
