#pragma once
// What the park's effects share about their sprites: where the pictures come from and whether a
// sprite as last placed shows on the screen at all.
#include "graphics/sprite.h"
#include "graphics/sprite_data.h"

namespace FXSprites {

// The picture of a catalogue path such as "fx/fx_coin"; an empty region (no texture) when it is
// missing, so the effect simply shows nothing.
Quorvane::SSpriteData Picture(const char* catalogPath);
// The rectangle (position, size) overlaps the screen, strictly on all four sides.
bool IsOnScreen(const Quorvane::CSprite& sprite);
// Puts the centre of the sprite, at its current size, on the point.
void Centre(Quorvane::CSprite& sprite, float x, float y);

}  // namespace FXSprites
