/*
 * Constant tables that describe three resource classes to the ITX code. Each class entry joins the
 * class name to its parent's description, a table of attributes and a line of documentation, and
 * RegisterGraphicsResources hands these entries to the factory. A table stands before the class
 * entry that refers to it, and inline constexpr lets several source files include the definitions
 * without clashing.
 */
#pragma once
// The attributes of the sprite animations and atlases, as the ITX check, the content compiler and
// the content reference read them.
#include "resources/itx_schema.h"

namespace Quorvane::graphics_attributes {

inline constexpr SITXAttribute kSpriteAnim[] = {
    {"texture", EITXKind::kString, 0, 0, "none", "the sheet's picture"},
    {"slices", EITXKind::kIntegers, 1, 32767, "{0, 0}", "columns and rows of the sheet"},
    {"blending", EITXKind::kWordAnyCase, 0, 0, "normal", "add and sub draw additively", "normal|add|sub"},
    {"default", EITXKind::kString, 0, 0, "none", "the sequence shown first"},
    {"anim", EITXKind::kGroup, 0, 0, "none", "{ name, {frames}, {milliseconds} }; repeats"},
};
inline constexpr SITXClass kSpriteAnimClass{
    "CSpriteAnimRsc", &kITXResourceClass, kSpriteAnim,
    "a sprite sheet's sequences (\"animation\", \"anim\", \"groundfx\")"};

inline constexpr SITXAttribute kAtlas[] = {
    {"texture", EITXKind::kString, 0, 0, "none", "the atlas picture"},
};
// Children are named by string, so this must stay equal to the name in kAtlasElementClass below.
inline constexpr const char* kAtlasChildren[] = {"CAtlasElementRsc"};
inline constexpr SITXClass kAtlasClass{
    "CAtlasRsc", &kITXResourceClass, kAtlas, "an atlas; its elements are blocks", false, kAtlasChildren};

inline constexpr SITXAttribute kAtlasElement[] = {
    {"uv", EITXKind::kNumbers, 0, 1, "{0, 0, 0, 0}", "u0, v0, u1, v1 of the region"},
};
inline constexpr SITXClass kAtlasElementClass{"CAtlasElementRsc", &kITXResourceClass, kAtlasElement,
                                              "a named region of an atlas"};

}  // namespace Quorvane::graphics_attributes
