/*
 * Fills one shop or inventory tile from a shared scene. Build comes first: it empties the tile,
 * loads the scene into it and returns the root that the other functions search by node name. They
 * put sprites and labels into the scene's placeholder nodes and do nothing when a placeholder is
 * absent, so a scene may leave some out. The caller keeps that root and passes it on, as nothing
 * is stored here between calls.
 */
#include "shop/item_tile_look.h"

#include <string>

#include "resources/localised_text.h"
#include "resources/rsc_manager.h"
#include "sim/animal_logic_rsc.h"
#include "sim/logic_rsc.h"
#include "ui/ui_label.h"
#include "ui/ui_scene.h"
#include "ui/ui_sprite.h"

namespace {

constexpr const char* kPenIcons[PEN_TYPE_COUNT] = {"ui/shop/ico_plain",    "ui/shop/ico_savanna",
                                                   "ui/shop/ico_mountain", "ui/shop/ico_polar",
                                                   "ui/shop/ico_jungle",   "ui/shop/ico_swamp"};
constexpr const char* kPenSlots[item_tile::kPenIconSlots] = {"l1", "l2", "l3", "l4", "l5"};

}  // namespace

const char* SShopLook::Text(const char* key) const {
  if (!key) return "";
  // A missing table and an empty text both fall through to the key, so an untranslated entry shows
  // its key instead of a blank.
  const char* text = m_Text ? m_Text->Get(key) : "";
  return text && *text ? text : key;
}

namespace item_tile {

Quorvane::CUIObject* Build(Quorvane::CUIObject& tile) {
  tile.RemoveAllChildren();
  Quorvane::CUIObject* root = Quorvane::LoadScene(kScene, kLayout, kFolder);
  if (!root) return nullptr;
  root->ResetDisplayParam();
  root->AddDisplayParam(Quorvane::CUIDisplayParam::FillParent(Quorvane::CUIDisplayParam::ALL_FLAGS));
  tile.AddChild(root);
  // The tile now holds the root, so the creating reference is dropped; the returned pointer is
  // borrowed and lasts while the tile keeps this child.
  root->Release();
  return root;
}

void Show(Quorvane::CUIObject& root, const char* name, bool visible) {
  if (Quorvane::CUIObject* node = root.FindChild(name)) node->SetVisible(visible);
}

void ShowKindBadge(Quorvane::CUIObject& root, int32_t itemType, bool visible) {
  Show(root, "item_animal", visible && itemType == ITEM_ANIMAL);
  Show(root, "item_fence", visible && itemType == ITEM_PEN);
  Show(root, "item_others", visible && itemType != ITEM_ANIMAL && itemType != ITEM_PEN);
}

Quorvane::CUISprite* SetIcon(Quorvane::CUIObject& root, const char* uid) {
  Quorvane::CUIObject* dummy = root.FindChild("dummy_shopicon");
  if (!dummy || !uid) return nullptr;
  auto* icon = new Quorvane::CUISprite;
  icon->SetName("spicon");
  icon->AddDisplayParam(Quorvane::CUIDisplayParam::FillParent(Quorvane::CUIDisplayParam::ALL_FLAGS));
  const std::string path = g_RscManager.GetRscPath((CRscManager::UID2CatalogPath(uid) + "/shopicon").c_str());
  icon->SetTexture(path.c_str());
  dummy->AddChild(icon);
  icon->Release();
  return icon;
}

int PenIconPositions(int count, float (&x)[kPenIconSlots]) {
  if (count > kPenIconSlots) count = kPenIconSlots;
  if (count <= 0) return 0;
  // The width left over is split into count + 1 equal gaps, one before each icon and one after the
  // last. For two icons the gap is (1 - 0.3818) / 3 = 0.2061, which gives x = 0.2061 and 0.6030.
  const float gap = (1 - count * kPenIconWidth) / float(count + 1);
  float at = 0;
  for (int i = 0; i < count; ++i) {
    at += gap;
    x[i] = at;
    at += kPenIconWidth;
  }
  return count;
}

void SetPenIcons(Quorvane::CUIObject& root, const CLogicRsc& logic) {
  Quorvane::CUIObject* row = root.FindChild("dummy_fencetype");
  const auto* animal = dynamic_cast<const CAnimalLogicRsc*>(&logic);
  if (!row || !animal) return;
  int pens[PEN_TYPE_COUNT], count = 0;
  // There are six pen types but five slots: an animal suited to all six loses the last in enum
  // order, and pens[] stays within what x[] can place.
  for (int pen = 0; pen < PEN_TYPE_COUNT; ++pen)
    if (animal->GetPenSuitability(pen) != 0 && count < kPenIconSlots) pens[count++] = pen;
  float x[kPenIconSlots] = {};
  PenIconPositions(count, x);
  // A sprite is made for each slot, used or not, so "l1" to "l5" can always be found by name; the
  // unused ones stay hidden without texture or placement.
  for (int slot = 0; slot < kPenIconSlots; ++slot) {
    auto* icon = new Quorvane::CUISprite;
    icon->SetName(kPenSlots[slot]);
    icon->SetVisible(slot < count);
    if (slot < count) {
      icon->SetTexture(g_RscManager.GetRscPath(kPenIcons[pens[slot]]).c_str());
      icon->AddDisplayParam(Quorvane::CUIDisplayParam(Quorvane::CUIDisplayParam::ALL_FLAGS, x[slot], -0.25f,
                                                      kPenIconWidth, 1.45f, true));
    }
    row->AddChild(icon);
    icon->Release();
  }
}

Quorvane::CUILabel* SetLabel(Quorvane::CUIObject& root, const char* dummy, const char* name, int font,
                             const char* text, const SShopLook& look) {
  Quorvane::CUIObject* holder = root.FindChild(dummy);
  if (!holder) return nullptr;
  // Removing the label of the same name first lets a caller set a text again without stacking two
  // labels.
  if (Quorvane::CUIObject* old = holder->FindChild(name)) holder->RemoveChild(old);
  auto* label = new Quorvane::CUILabel;
  label->SetName(name);
  label->AddDisplayParam(Quorvane::CUIDisplayParam::FillParent(Quorvane::CUIDisplayParam::ALL_FLAGS));
  // Font numbers start at 1 and the settings at index 0; a number outside 1 to 4 leaves the
  // label's own font.
  if (look.m_Fonts && font >= 1 && font <= 4) label->SetFont((*look.m_Fonts)[font - 1]);
  label->m_Color = {74, 47, 31, 255};
  label->m_ShrinkToFit = true;
  label->SetText(text ? text : "");
  holder->AddChild(label);
  label->Release();
  return label;
}

const char* DailyCostDummy(int32_t itemType) {
  return itemType == ITEM_ANIMAL ? "dummy_foodcost" : "dummy_maintenance";
}

const char* PopularityDummy(int32_t itemType) {
  return itemType == ITEM_ANIMAL ? "dummy_anipop" : itemType == ITEM_PEN ? "dummy_fencepop" : "dummy_pop";
}

}  // namespace item_tile
