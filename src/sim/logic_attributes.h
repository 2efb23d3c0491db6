/*
 * Describes, as constant tables, which attributes each kind of logic file may hold, with the kind
 * of value, range, default text and meaning of each. Every class entry pairs one table with a
 * pointer to its base class entry, so a reader collects a class's full attribute set by walking up
 * the bases. Animals, pens, buildings and employees extend the common logic entry, while the
 * simulator's constants hang directly off the resource base. The tables parse nothing themselves:
 * the ParseAttribute methods of the resource classes do, so names, words and limits here have to
 * stay in step with them.
 */
#pragma once
// The attributes of the logic resources and of the simulator's constants, as the ITX check, the
// content compiler and the content reference read them.
#include "resources/itx_schema.h"

namespace logic_attributes {

using Quorvane::EITXKind;
using Quorvane::SITXAttribute;
using Quorvane::SITXClass;

// The same six words as the keyword table behind CLogicRsc::FindPenType, which leaves the type
// unchanged for any other word. A new landscape has to be added in both places and to EPenType.
inline constexpr const char* kPenTypes = "plain|savanna|mountain|polar|jungle|swamp";
// 2^31 - 1, the limit ReadPrice clamps to: a file's 3000000000 would load as 2147483647. A double
// holds this value exactly.
inline constexpr double kMaxPrice = 2147483647;

// The parser is looser than the lock words: it takes anything starting with "friend" or "cross",
// and turns "limited", "reserved" and unknown words alike into LOCK_LIMITED. A lock_start
// containing "/" is read as a date, otherwise as a number, so 5000 is a popularity threshold.
inline constexpr SITXAttribute kLogic[] = {
    {"uid", EITXKind::kString, 0, 0, "none", "item uid, type prefix \"_\" name (animals_goat)", nullptr,
     true},
    {"priceweak", EITXKind::kInteger, 0, kMaxPrice, "0", "price in cash"},
    {"pricestrong", EITXKind::kInteger, 0, kMaxPrice, "0", "price in AP"},
    {"pricedaily", EITXKind::kInteger, 0, kMaxPrice, "0", "upkeep or salary per day"},
    {"popularity", EITXKind::kInteger, 0, 1000000, "0", "popularity granted when placed"},
    {"alive", EITXKind::kBool, 0, 0, "false", "a plant that needs a gardener"},
    {"lock", EITXKind::kWordAnyCase, 0, 0, "none", "how the item becomes available",
     "none|pop|popularity|quest|daily|friend|cross|date|limited|reserved"},
    {"lock_start", EITXKind::kDateOrInteger, 0, 1000000000, "0",
     "a \"date\" lock's first day, or a \"pop\" lock's popularity"},
    {"lock_stop", EITXKind::kDate, 0, 0, "none", "a \"date\" lock's last day"},
};
inline constexpr SITXClass kLogicClass{"CLogicRsc", &Quorvane::kITXResourceClass, kLogic,
                                       "rules and prices of a decoration or road (\"logic\")"};

// Each "pen" adds a liked landscape, hence the repeats: savanna and jungle give suitability 100 in
// those two pens and 0 in the other four.
inline constexpr SITXAttribute kAnimalLogic[] = {
    {"size", EITXKind::kInteger, 0, 100, "0", "room the animal takes (read as a whole number)"},
    {"fertility", EITXKind::kInteger, 0, 1000, "0", "stored only"},
    {"auth_slots", EITXKind::kInteger, 0, 1000, "0", "stored only"},
    {"predator", EITXKind::kBool, 0, 0, "false", "frightens the other animals of its pen"},
    {"pen", EITXKind::kWordAnyCase, 0, 0, "none", "a pen type it likes; may repeat", kPenTypes},
    {"alan", EITXKind::kWordAnyCase, 0, 0, "plain", "the second advisor's portrait shown with it", kPenTypes,
     false, true},
};
inline constexpr SITXClass kAnimalLogicClass{"CAnimalLogicRsc", &kLogicClass, kAnimalLogic,
                                             "an animal species' rules (\"logic\")"};

// Without a type the pen stays PEN_NONE (-1), not plain.
inline constexpr SITXAttribute kPenLogic[] = {
    {"type", EITXKind::kWordAnyCase, 0, 0, "none", "the pen's landscape", kPenTypes},
};
inline constexpr SITXClass kPenLogicClass{"CPenLogicRsc", &kLogicClass, kPenLogic,
                                          "a pen type's rules (\"logic\")"};

// Income is the one signed value, so a building may cost money per customer. The type is matched
// exactly: "Shop" would leave the building at BUILDING_UNTYPED.
inline constexpr SITXAttribute kBuildingLogic[] = {
    {"income", EITXKind::kInteger, -1000000, 1000000, "0", "money per customer served"},
    {"capacity", EITXKind::kInteger, 0, 1000000, "0", "customers served per day"},
    {"needs", EITXKind::kInteger, 0, 100, "0", "percentage of visitors who want it"},
    {"bonus", EITXKind::kInteger, 0, 1000000, "0", "stored only"},
    {"type", EITXKind::kWord, 0, 0, "none", "the kind of building",
     "road|shop|salty|sweet|toilets|hospital|entrance|ad"},
};
inline constexpr SITXClass kBuildingLogicClass{"CBuildingLogicRsc", &kLogicClass, kBuildingLogic,
                                               "a building's rules (\"logic\")"};

// The job words become park-object types 6, 8 and 9; without one the type stays kNoGpType, 11.
inline constexpr SITXAttribute kEmployeeLogic[] = {
    {"capacity", EITXKind::kInteger, 0, 1000000, "0", "what one employee looks after"},
    {"gptype", EITXKind::kWord, 0, 0, "none", "the employee's job", "guide|guardian|gardener"},
};
inline constexpr SITXClass kEmployeeLogicClass{"CEmployeeLogicRsc", &kLogicClass, kEmployeeLogic,
                                               "an employee's rules (\"logic\")"};

// Read as whole numbers: a constant whose default has a fraction is left out of the content.
constexpr SITXAttribute SimConstant(const char* name, const char* fallback, const char* meaning) {
  // The fallback is text, so it can show a fraction such as 0.2 that the whole-number kind cannot
  // express in a file.
  return {name, EITXKind::kInteger, 0, 1000000, fallback, meaning};
}
// One row per static constant of CSimConfigRsc, 25 in all. Order matters to readers: "as above"
// and the empty meanings lean on the mood_decos rows before them.
inline constexpr SITXAttribute kSimConfig[] = {
    SimConstant("decos_visitors_coeff", "3", "decorations' attraction per visitor"),
    SimConstant("decos_variety_coeff", "10", "popularity per decoration kind"),
    SimConstant("animals_visitors_coeff", "50", "animals' attraction per visitor"),
    SimConstant("animals_variety_coeff", "10", "popularity per species"),
    SimConstant("buildings_variety_coeff", "20", "popularity per building kind"),
    SimConstant("buildings_needs_margin", "0.2", "spread of a building's daily demand"),
    SimConstant("mood_update_percent", "0.1", "share of visitors at which the mood is judged again"),
    SimConstant("mood_decos_need", "0", "visitors below which decorations are not missed"),
    SimConstant("mood_decos_min", "0.5", "satisfaction below which missing decorations cost"),
    SimConstant("mood_decos_pop", "1", "weight of that cost"),
    SimConstant("mood_toilets_need", "0", "as above, for toilets"),
    SimConstant("mood_toilets_min", "0.8", ""),
    SimConstant("mood_toilets_popularity", "2", ""),
    SimConstant("mood_salty_need", "0", "as above, for salty food"),
    SimConstant("mood_salty_min", "0.6", ""),
    SimConstant("mood_salty_popularity", "2", ""),
    SimConstant("mood_sweet_need", "0", "as above, for sweet food"),
    SimConstant("mood_sweet_min", "0.6", ""),
    SimConstant("mood_sweet_popularity", "2", ""),
    SimConstant("mood_animals_popularity", "2", "weight of missing animals"),
    SimConstant("mood_popularity_limit", "0.1", "cap of the mood's popularity"),
    SimConstant("visitors_popularity_coeff", "12", "stored only"),
    SimConstant("loan_length", "10", "days an animal stays on loan"),
    SimConstant("pen_crowded_warning", "0.9", "occupation at which a pen counts as crowded"),
    SimConstant("pen_wrong_warning", "0.6", "satisfaction below which a pen is wrong"),
};
// Based on the plain resource, so uid, prices and locks do not belong in the simulator's file.
inline constexpr SITXClass kSimConfigClass{"CSimConfigRsc", &Quorvane::kITXResourceClass, kSimConfig,
                                           "the simulator's constants (\"config/simulator\")"};

}  // namespace logic_attributes
