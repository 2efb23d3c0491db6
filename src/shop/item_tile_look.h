#pragma once
// The look that shop and inventory tiles share: the tile scene instantiated into the tile, the
// item's icon, its kind badge, the pen-type icons of an animal and the labels put into the scene's
// placeholders. Text and fonts come from the game through SShopLook.
#include <cstdint>

#include "resources/localised_text_language.h"
#include "shop/shop_item_rsc.h"

namespace Quorvane {
class CLocalisedText;
class CUILabel;
class CUIObject;
class CUISprite;
}  // namespace Quorvane

class CLogicRsc;

// The texts and the four font settings (smallest first) the pages write with; either may be null.
struct SShopLook {
  Quorvane::CLocalisedText* m_Text = nullptr;
  const TFontSettings* m_Fonts = nullptr;
  // Friends and the other games unlock items only online; offline their tiles say so instead.
  bool m_Online = false;

  // The localised text of the key, or the key itself when no table has it.
  const char* Text(const char* key) const;
};

namespace item_tile {

constexpr const char* kScene = "ui/shop/itemshop_export_scene";
constexpr const char* kLayout = "ui/shop/itemshop_export_layout";
constexpr const char* kFolder = "ui/shop";
// An icon of the pen-type row is this wide, as a fraction of the row.
constexpr float kPenIconWidth = 0.19090909f;
constexpr int kPenIconSlots = 5;

// The tile's earlier children removed, the scene made filling it; null when the data set has no
// tile scene (then the tile stays empty).
Quorvane::CUIObject* Build(Quorvane::CUIObject& tile);
// Shows or hides the node of that name, when the scene has one.
void Show(Quorvane::CUIObject& root, const char* name, bool visible);
// "item_animal", "item_fence" or "item_others" for the type, the other two hidden; all three
// hidden when visible is false.
void ShowKindBadge(Quorvane::CUIObject& root, int32_t itemType, bool visible);
// The sprite "spicon" filling "dummy_shopicon", showing the item folder's "shopicon".
Quorvane::CUISprite* SetIcon(Quorvane::CUIObject& root, const char* uid);
// "l1".."l5" in "dummy_fencetype": one icon per pen type the animal can live in, spaced evenly.
void SetPenIcons(Quorvane::CUIObject& root, const CLogicRsc& animal);
// The x of each shown pen icon for n suitable pen types (at most five), as fractions of the row.
int PenIconPositions(int count, float (&x)[kPenIconSlots]);
// A label of that name filling the placeholder (a new one each time); null without the placeholder.
// font: 1 (smallest) to 4.
Quorvane::CUILabel* SetLabel(Quorvane::CUIObject& root, const char* dummy, const char* name, int font,
                             const char* text, const SShopLook& look);
// The placeholders of the daily cost and the popularity for an item type.
const char* DailyCostDummy(int32_t itemType);
const char* PopularityDummy(int32_t itemType);

}  // namespace item_tile
