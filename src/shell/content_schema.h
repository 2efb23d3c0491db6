/*
 * Gathers the attribute tables of the content modules into one array and finds a table in it by
 * class name. The array holds addresses, so each table stays defined once, in its own module's
 * header. A class without an entry here is unknown to FindContentClass, even if its table exists.
 */
#pragma once
// Every resource class the game registers, by its attribute table: what the content compiler
// checks the content against and what the content reference (docs/content.md) lists.
#include <cstring>

#include "graphics/graphics_attributes.h"
#include "objects/map_object_attributes.h"
#include "quests/quest_attributes.h"
#include "race/race_config_attributes.h"
#include "resources/localised_text_attributes.h"
#include "shop/shop_item_attributes.h"
#include "sim/logic_attributes.h"
#include "ui/ui_attributes.h"

// The array is inline, so every source file that includes this header shares a single copy.
inline constexpr const Quorvane::SITXClass* kContentClasses[] = {
    &logic_attributes::kLogicClass,
    &logic_attributes::kAnimalLogicClass,
    &logic_attributes::kPenLogicClass,
    &logic_attributes::kBuildingLogicClass,
    &logic_attributes::kEmployeeLogicClass,
    &logic_attributes::kSimConfigClass,
    &map_object_attributes::kGroundClass,
    &map_object_attributes::kFenceClass,
    &map_object_attributes::kRoadClass,
    &map_object_attributes::kDecorationClass,
    &map_object_attributes::kBuildingClass,
    &map_object_attributes::kAnimalClass,
    &map_object_attributes::kVisitorClass,
    &map_object_attributes::kEmployeeClass,
    &shop_item_attributes::kShopItemClass,
    &quest_attributes::kQuestClass,
    &quest_attributes::kAchievementClass,
    &race_config_attributes::kRaceConfigClass,
    &Quorvane::graphics_attributes::kSpriteAnimClass,
    &Quorvane::graphics_attributes::kAtlasClass,
    &Quorvane::graphics_attributes::kAtlasElementClass,
    &Quorvane::kLocalisedRscClass,
    &Quorvane::ui_attributes::kUIObjectClass,
    &Quorvane::ui_attributes::kUILayoutClass,
    &Quorvane::ui_attributes::kUILayoutParamClass,
    &Quorvane::ui_attributes::kUISpriteClass,
    &Quorvane::ui_attributes::kUIButtonClass,
    &Quorvane::ui_attributes::kUINinePatchClass,
};

// The table of a class the game registers, or null.
inline const Quorvane::SITXClass* FindContentClass(const char* className) {
  // Names are compared exactly, case included: "CLocalisedRsc" finds kLocalisedRscClass,
  // "clocalisedrsc" finds nothing. The first match wins, so a second table under the same name
  // would never be returned.
  for (const Quorvane::SITXClass* cls : kContentClasses)
    if (className && std::strcmp(cls->m_Name, className) == 0) return cls;
  // A null className also ends here, since the loop tests it before strcmp.
  return nullptr;
}
