/*
 * Builds constant tables with one row per attribute (name, kind, two limits, default, a few words
 * of help) and hooks each table to a class record that points to its parent's record. Following
 * those pointers gives a class its full set: CAnimal has no rows of its own, but reaches "texture"
 * and "offset" through kSpriteObjectClass and the grid size through kMapObjectClass. A parent
 * record must stand above the records that take its address.
 */
#pragma once
// The attributes of the map-object resources (how placed things look), as the ITX check, the
// content compiler and the content reference read them.
#include "resources/itx_schema.h"

namespace map_object_attributes {

using Quorvane::EITXKind;
using Quorvane::SITXAttribute;
using Quorvane::SITXClass;

// The limit 255 is the largest value that the uint8_t footprint fields of CMapObject can hold, so
// a higher one needs wider fields. The default 1 repeats their initial value.
inline constexpr SITXAttribute kMapObject[] = {
    {"gridWidth", EITXKind::kInteger, 1, 255, "1", "tiles across"},
    {"gridHeight", EITXKind::kInteger, 1, 255, "1", "tiles down"},
};
inline constexpr SITXClass kMapObjectClass{"CMapObject", &Quorvane::kITXResourceClass, kMapObject,
                                           "what every map object has"};

// The defaults mirror the empty m_Texture and zeroed m_Offset of a new CSpriteMapObject; change
// both places together.
inline constexpr SITXAttribute kSpriteObject[] = {
    {"texture", EITXKind::kString, 0, 0, "none", "the picture, in the object's folder"},
    {"offset", EITXKind::kNumbers, -10000, 10000, "{0, 0}", "x, y of the picture from the tile, in pixels"},
};
inline constexpr SITXClass kSpriteObjectClass{"CSpriteMapObject", &kMapObjectClass, kSpriteObject,
                                              "an object drawn as one picture"};
inline constexpr SITXClass kAnimalClass{
    "CAnimal", &kSpriteObjectClass, {}, "an animal's look (\"drawable\")"};
inline constexpr SITXClass kBuildingClass{
    "CBuilding", &kSpriteObjectClass, {}, "a building's look (\"drawable\")"};
inline constexpr SITXClass kDecorationClass{
    "CDecoration", &kSpriteObjectClass, {}, "a decoration's look (\"drawable\")"};
inline constexpr SITXClass kEmployeeClass{
    "CEmployee", &kSpriteObjectClass, {}, "an employee's look (\"drawable\")"};
inline constexpr SITXClass kVisitorClass{
    "CVisitor", &kSpriteObjectClass, {}, "a visitor's look (\"drawable\")"};

// The defaults repeat CGround's initial values. The limit is wider than the atlas: a count above
// its 9 cells is accepted here.
inline constexpr SITXAttribute kGround[] = {
    {"texturecount", EITXKind::kInteger, 0, 1000, "0", "pictures of the ground"},
    {"textureprefix", EITXKind::kString, 0, 0, "texture", "their file name before the number"},
};
inline constexpr SITXClass kGroundClass{"CGround", &kMapObjectClass, kGround, "a ground (\"drawable\")"};

// "offset" is listed again because this class descends from kMapObjectClass, not from the sprite
// class that also has one.
inline constexpr SITXAttribute kFence[] = {
    {"offset", EITXKind::kNumbers, -10000, 10000, "{0, 0}", "x, y of the pictures from the tile"},
    {"textureW", EITXKind::kString, 0, 0, "none", "fence piece facing west"},
    {"textureE", EITXKind::kString, 0, 0, "none", "facing east"},
    {"textureS", EITXKind::kString, 0, 0, "none", "facing south"},
    {"textureN", EITXKind::kString, 0, 0, "none", "facing north"},
    {"textureWS", EITXKind::kString, 0, 0, "none", "the west-south corner"},
    {"textureWN", EITXKind::kString, 0, 0, "none", "the west-north corner"},
    {"textureES", EITXKind::kString, 0, 0, "none", "the east-south corner"},
    {"textureEN", EITXKind::kString, 0, 0, "none", "the east-north corner"},
};
inline constexpr SITXClass kFenceClass{"CFence", &kMapObjectClass, kFence, "a pen's fence (\"drawable\")"};

// Four sides give 16 combinations and 11 have a row: six pairs, four triples and "center". The
// lone tile and the four dead ends have none.
inline constexpr SITXAttribute kRoad[] = {
    {"north_south", EITXKind::kString, 0, 0, "none", "the piece joining north and south"},
    {"west_east", EITXKind::kString, 0, 0, "none", "west and east"},
    {"north_east", EITXKind::kString, 0, 0, "none", "north and east"},
    {"north_west", EITXKind::kString, 0, 0, "none", "north and west"},
    {"south_east", EITXKind::kString, 0, 0, "none", "south and east"},
    {"west_south", EITXKind::kString, 0, 0, "none", "west and south"},
    {"north_east_south", EITXKind::kString, 0, 0, "none", "north, east and south"},
    {"north_west_south", EITXKind::kString, 0, 0, "none", "north, west and south"},
    {"west_north_east", EITXKind::kString, 0, 0, "none", "west, north and east"},
    {"west_south_east", EITXKind::kString, 0, 0, "none", "west, south and east"},
    {"center", EITXKind::kString, 0, 0, "none", "all four sides"},
};
inline constexpr SITXClass kRoadClass{"CRoad", &kMapObjectClass, kRoad, "a road's pieces (\"drawable\")"};

}  // namespace map_object_attributes
