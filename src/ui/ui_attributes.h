/*
 * Constant tables that describe the UI resource classes. Each class entry points to the class it
 * builds on and to an array of attributes, where a row gives a name, a value kind, two bounds, a
 * default written as text and a help line. The picture nodes build on the scene node entry, while
 * layouts and their parameters build directly on the general resource class.
 */
#pragma once
// The attributes of the UI resources (scenes and layouts), as the ITX check, the content compiler
// and the content reference read them.
#include "resources/itx_schema.h"

namespace Quorvane::ui_attributes {

// Child classes are listed by name rather than by pointer, so a class can list itself, as here, or
// one defined further down, as kUILayoutChildren does.
inline constexpr const char* kUINodeChildren[] = {"CUIObject_Rsc"};
inline constexpr SITXClass kUIObjectClass{
    "CUIObject_Rsc", &kITXResourceClass, {}, "a scene node; its children are blocks", false, kUINodeChildren};

inline constexpr SITXAttribute kUISprite[] = {
    {"texture", EITXKind::kString, 0, 0, "none", "the picture, after the screen's prefix"},
};
inline constexpr SITXClass kUISpriteClass{"CUISprite_Rsc", &kUIObjectClass, kUISprite, "a picture node"};

inline constexpr SITXAttribute kUIButton[] = {
    {"ontexture", EITXKind::kString, 0, 0, "none", "picture when on"},
    {"offtexture", EITXKind::kString, 0, 0, "none", "picture when off"},
    {"pressedtexture", EITXKind::kString, 0, 0, "none", "picture while pressed"},
    {"highlightedtexture", EITXKind::kString, 0, 0, "none", "picture when highlighted"},
};
inline constexpr SITXClass kUIButtonClass{"CUIButton_Rsc", &kUIObjectClass, kUIButton, "a button node"};

// The zone is two corners, not a corner and a size as in SUIRect: 10, 10, 30, 20 means a middle 20
// wide and 10 high.
inline constexpr SITXAttribute kUINinePatch[] = {
    {"texture", EITXKind::kString, 0, 0, "none", "the picture", nullptr, false, true},
    {"zone", EITXKind::kNumbers, 0, 0, "{0, 0, 0, 0}", "x0, y0, x1, y1 of the stretched middle", nullptr,
     false, true},
};
inline constexpr SITXClass kUINinePatchClass{"CUINinePatch_Rsc", &kUIObjectClass, kUINinePatch,
                                             "a stretchable picture node"};

// The default of 0 is a size that CUILayout::SetReferenceSize refuses.
inline constexpr SITXAttribute kUILayout[] = {
    {"width", EITXKind::kInteger, 0, 100000, "0", "the design's width in pixels"},
    {"height", EITXKind::kInteger, 0, 100000, "0", "the design's height in pixels"},
};
inline constexpr const char* kUILayoutChildren[] = {"CUILayoutParam_Rsc"};
inline constexpr SITXClass kUILayoutClass{"CUILayout_Rsc", &kITXResourceClass,
                                          kUILayout,       "a layout; its parameters are blocks",
                                          false,           kUILayoutChildren};

// Design pixels mean something only against the layout's own size: an x of 200 in a design 800
// wide is the fraction 0.25.
inline constexpr SITXAttribute kUILayoutParam[] = {
    {"parent", EITXKind::kString, 0, 0, "none", "the node it lies in"},
    {"position", EITXKind::kIntegers, 0, 0, "{0, 0}", "x, y in design pixels"},
    {"size", EITXKind::kIntegers, 0, 0, "{0, 0}", "width, height in design pixels"},
};
inline constexpr SITXClass kUILayoutParamClass{"CUILayoutParam_Rsc", &kITXResourceClass, kUILayoutParam,
                                               "one node's place in a layout"};

}  // namespace Quorvane::ui_attributes
