#pragma once
// The attributes of the race's settings, as the ITX check, the content compiler and the content
// reference read them.
#include "resources/itx_schema.h"

namespace race_config_attributes {

inline constexpr Quorvane::SITXAttribute kRaceConfig[] = {
    {"runner", Quorvane::EITXKind::kString, 0, 0, "none", "an animal uid that may run; repeats"},
    {"reward", Quorvane::EITXKind::kString, 0, 0, "none", "an item the first place may win; repeats"},
};
inline constexpr Quorvane::SITXClass kRaceConfigClass{
    "CRaceConfigRsc", &Quorvane::kITXResourceClass, kRaceConfig,
    "the race's runners and rewards (\"gotcha/race_config\")"};

}  // namespace race_config_attributes
