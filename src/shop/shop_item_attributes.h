#pragma once
// The attributes of a shop item, as the ITX check, the content compiler and the content reference
// read them.
#include "resources/itx_schema.h"

namespace shop_item_attributes {

inline constexpr Quorvane::SITXAttribute kShopItem[] = {
    {"itemType", Quorvane::EITXKind::kWordAnyCase, 0, 0, "none", "what the shop sells",
     "pen|animal|building|decoration|employee", true},
};
inline constexpr Quorvane::SITXClass kShopItemClass{
    "CShopItemRsc", &Quorvane::kITXResourceClass, kShopItem,
    "an item of the shop (\"shopitem\"); prices come from its logic"};

}  // namespace shop_item_attributes
