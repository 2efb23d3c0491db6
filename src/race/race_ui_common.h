#pragma once
// What the race's screens share: the game's texts and fonts (left at their defaults when the game
// scene is not running, as in the tests), a named picture's path, and the shop icon of an item.
#include <string>

#include "platform/text.h"

namespace Quorvane {
class CSprite;
class CUILabel;
struct SUISubRect;
}  // namespace Quorvane

namespace RaceUI {

// The localised text of the key; the key itself without a text table.
const char* Text(const char* key);
// The localised text with the tag "cost" set, then cleared again.
std::string TextWithCost(const char* key, const char* cost);
// The game's font setting (0 smallest .. 3, above 3 the largest); the widgets' font without a
// game scene.
platform::TtfConfig Font(int setting);
void SetLabelFont(Quorvane::CUILabel& label, int setting);
// The data set's path of a picture such as "gotcha/icons".
std::string Picture(const char* name);
// The "shopicon" of the item's catalogue folder.
std::string ShopIcon(const char* uid);
// One of "/sounds" by name, when the options let sound play.
void PlaySound(const char* name);
// A screen or map sprite sized by its picture: the whole picture, or the part at (a, b) of size
// (c, d) in fractions of it.
void SetSpritePicture(Quorvane::CSprite& sprite, const char* name,
                      const Quorvane::SUISubRect* part = nullptr);
// A line of the log, prefixed "Race: ".
void Log(const std::string& text);

}  // namespace RaceUI
