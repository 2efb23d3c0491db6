#pragma once
// A text table: every word is a key followed by its text.
#include "resources/itx_schema.h"

namespace Quorvane {

inline constexpr SITXClass kLocalisedRscClass{
    "CLocalisedRsc", &kITXResourceClass, {}, "a text table (\"text/default_NNN\"): key \"text\" pairs", true};

}  // namespace Quorvane
