/*
 * Holds constant tables of the attributes that quest and achievement entries can carry. Each class
 * descriptor ties a class name and a pointer to the general resource class to one attribute table
 * and a line of help text, so a reader goes from the descriptor to its rows. The tables are inline
 * constants, so sources that include this header share one copy of them.
 */
#pragma once
// The attributes of quests and achievements, as the ITX check, the content compiler and the
// content reference read them.
#include "resources/itx_schema.h"

namespace quest_attributes {

using Quorvane::EITXKind;
using Quorvane::SITXAttribute;
using Quorvane::SITXClass;

// Integer rows give their lowest and highest value before the default, so a cash reward runs from
// 0 to 1000000; rows of the other kinds leave both at 0. The two word rows end with their words,
// split by "|".
inline constexpr SITXAttribute kQuest[] = {
    {"weak", EITXKind::kInteger, 0, 1000000, "0", "cash reward"},
    {"strong", EITXKind::kInteger, 0, 1000000, "0", "AP reward"},
    {"popularity", EITXKind::kInteger, 0, 1000000, "0", "popularity reward"},
    {"unlock", EITXKind::kString, 0, 0, "none", "item uid unlocked at the end"},
    {"item", EITXKind::kString, 0, 0, "none", "item uid given at the end"},
    {"available", EITXKind::kString, 0, 0, "none", "a trigger that makes the quest available; repeats"},
    {"trigger", EITXKind::kString, 0, 0, "none", "a trigger that completes the quest; repeats"},
    {"nextQuest", EITXKind::kString, 0, 0, "none", "a quest started at the end; repeats"},
    {"sisterQuest", EITXKind::kString, 0, 0, "none", "a quest that runs beside it; repeats"},
    {"dialogStart", EITXKind::kString, 0, 0, "none", "text key of the opening dialog"},
    {"dialogEnd", EITXKind::kString, 0, 0, "none", "text key of the closing dialog"},
    {"dialogStop", EITXKind::kString, 0, 0, "none", "the same as dialogEnd"},
    {"dialogHelp", EITXKind::kString, 0, 0, "none", "text key of the help dialog"},
    {"dialogForced", EITXKind::kBool, 0, 0, "false", "the dialog opens by itself"},
    {"icon", EITXKind::kWordAnyCase, 0, 0, "none", "who speaks", "eva|alan|animal|plant"},
    {"type", EITXKind::kWordAnyCase, 0, 0, "none", "tutorial, warning or automatic", "tuto|warn|auto"},
    {"startdelay", EITXKind::kInteger, 0, 100000, "0", "seconds before it starts (read as a whole number)"},
    {"flurryloggable", EITXKind::kBool, 0, 0, "false", "reported to the statistics service"},
};
inline constexpr SITXClass kQuestClass{"CQuestRsc", &Quorvane::kITXResourceClass, kQuest,
                                       "a quest (\"quests/...\")"};

// Values are matched by position, so the uid row has to pass nullptr for the word list to reach
// the flag behind it.
inline constexpr SITXAttribute kAchievement[] = {
    {"uid", EITXKind::kString, 0, 0, "none", "the achievement's id", nullptr, true},
    {"gpgid", EITXKind::kString, 0, 0, "none", "its id at the first games service"},
    {"gcid", EITXKind::kString, 0, 0, "none", "its id at the second games service"},
    {"trigger", EITXKind::kString, 0, 0, "none", "a trigger that grants it; at most two"},
};
inline constexpr SITXClass kAchievementClass{"CAchievementRsc", &Quorvane::kITXResourceClass, kAchievement,
                                             "an achievement (\"achievements/...\")"};

}  // namespace quest_attributes
