/*
 * Shows the stored items as a carousel of tiles, or a text when there are none. Opening the page
 * rebuilds the tiles from the catalogue's records, one for each record with a count above zero. A
 * tap travels from the tile's release callback through its tap handler to OnTileTap, which asks
 * the host to start placing the item. The page does not close itself on a tap or on cancel: it
 * raises m_WantsClose and stays visible until OnPageClose.
 */
#include "shop/ui_inventory.h"

#include <string>

#include "base/system.h"
#include "base/touch_manager.h"
#include "platform/input.h"
#include "resources/rsc_manager.h"
#include "shop/shop_hooks.h"
#include "shop/shop_item_rsc.h"
#include "sim/logic_rsc.h"
#include "ui/dialog_style.h"
#include "ui/ui_adapt.h"
#include "ui/ui_button.h"
#include "ui/ui_label.h"

namespace {

using Quorvane::CUIDisplayParam;

constexpr float kTileWidth = 0.4125f, kTileHeight = 0.9375f;
constexpr int kFontSmall = 2, kFontName = 3, kFontCount = 4;

}  // namespace

CUIInventoryItem::CUIInventoryItem(const SShopLook& look) : m_Look(look) {
  SetInteractiveZone(0.25f, 0.18359375f, 0.4921875f, 0.703125f);
}

void CUIInventoryItem::LoadFromItemData(const CItemCatalog::SItemData& record) {
  Quorvane::CUIObject* root = item_tile::Build(*this);
  // The tile keeps a pointer to the catalogue's record, not a copy, so the record must outlive the
  // tile.
  m_Record = &record;
  RegisterOnRelease(this, &OnInvItemReleaseCB);
  // The record and the release callback are set before this exit, so a tile without a scene or
  // logic still takes releases; OnTileTap checks for the missing logic itself.
  if (!root || !record.m_Logic) return;
  const CLogicRsc& logic = *record.m_Logic;
  item_tile::ShowKindBadge(*root, record.m_Type, true);
  m_Icon = item_tile::SetIcon(*root, logic.GetUID());
  if (record.m_Type == ITEM_ANIMAL) item_tile::SetPenIcons(*root, logic);
  // The placeholder named for the cost carries the number of stored pieces here, since the
  // inventory shows no price.
  if (Quorvane::CUILabel* count = item_tile::SetLabel(*root, "dummy_itemcost", "lbcount", kFontCount,
                                                      std::to_string(record.m_Count).c_str(), m_Look))
    count->SetTextAlign(platform::HAlign::Center, platform::VAlign::Center);
  item_tile::SetLabel(*root, item_tile::DailyCostDummy(record.m_Type), "lbfood", kFontSmall,
                      std::to_string(logic.GetPriceDaily()).c_str(), m_Look);
  Quorvane::CUILabel* popularity =
      item_tile::SetLabel(*root, item_tile::PopularityDummy(record.m_Type), "lbpopularity", kFontSmall,
                          std::to_string(logic.GetPopularity()).c_str(), m_Look);
  if (popularity && record.m_Type == ITEM_PEN)
    popularity->SetTextAlign(platform::HAlign::Left, platform::VAlign::Center);
  if (Quorvane::CUILabel* name = item_tile::SetLabel(*root, "dummy_itemname", "lbname", kFontName,
                                                     m_Look.Text(logic.GetUID()), m_Look))
    name->m_ShrinkToFit = true;
  // The inventory shows no price, lock, discount or map count.
  for (const char* hidden :
       {"ico_pricemoney", "ico_pricecash", "fg_itemlocked", "nb_items", "sppromobg", "dummy_promo"})
    item_tile::Show(*root, hidden, false);
}

void CUIInventoryItem::Highlight(bool on) {
  // Skipping an unchanged state keeps the base class and the icon's blending from being set again.
  if (on == IsHighlighted()) return;
  CUICarouselItem::Highlight(on);
  if (m_Icon && m_Icon->GetSprite())
    m_Icon->GetSprite()->SetBlending(on ? Quorvane::BLEND_ADDITIVE : Quorvane::BLEND_ALPHA);
}

// Decides whether a release is a tap or belongs to the carousel. A tap needs an undragged tile
// that is the carousel's current item, with the finger still inside it; anything else goes to the
// base callback, so releasing on a side tile does not start a placement.
bool CUIInventoryItem::OnInvItemReleaseCB(void* userData, Quorvane::CUIObject* node, int32_t x, int32_t y) {
  auto* tile = static_cast<CUIInventoryItem*>(userData);
  // Comes before the exits below, so the highlight goes away however the touch ended.
  tile->Highlight(false);
  auto* carousel = dynamic_cast<Quorvane::CUICarousel*>(tile->GetParent());
  if (!carousel || !carousel->IsTouchEnabled()) return false;
  if (!tile->IsDragged() && carousel->GetCurrentItem() == tile && tile->IntersectPoint(x, y)) {
    // The base callback is skipped on a tap, so the carousel's hold has to be released here.
    carousel->ReleaseHold();
    return tile->m_Tap && tile->m_Tap(tile->m_Page, *tile);
  }
  return OnItemReleaseCB(userData, node, x, y);
}

CUIInventory::CUIInventory(IShopHost* host, CItemCatalog* catalog, const SShopLook& look)
    : m_Host(host), m_Catalog(catalog), m_Look(look) {
  SetName("inventory");
  SetTexture(g_RscManager.GetRscPath("white").c_str());
  SetSpriteColor(121, 155, 85, 255);
  AddDisplayParam(CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, 0, 0, 1, 1, false));

  m_Empty = Quorvane::AddNamedChild<Quorvane::CUILabel>(*this, "empty");
  // The settings run from smallest to largest, so index 3 is the largest of the four.
  if (m_Look.m_Fonts) m_Empty->SetFont((*m_Look.m_Fonts)[3]);
  m_Empty->m_Color = {255, 255, 255, 255};
  m_Empty->m_Scale = 1.8f;
  m_Empty->SetText(m_Look.Text("inventory_empty"));
  m_Empty->AddDisplayParam(CUIDisplayParam::FillParent(CUIDisplayParam::ALL_FLAGS));

  m_Carousel = Quorvane::AddNamedChild<Quorvane::CUICarousel>(*this, "carousel");
  m_Carousel->AddDisplayParam(
      CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, 0, 0.08041958f, 1, 0.83916086f, false));
  m_Carousel->m_ItemPlacement =
      CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, 0, 0.05f, kTileWidth, kTileHeight, true);
  m_Carousel->m_TouchZoneX = 0.03957784f;
  m_Carousel->m_TouchZoneY = 0.10416666f;
  m_Carousel->m_TouchZoneWidth = 0.95778364f;
  m_Carousel->m_TouchZoneHeight = 0.8125f;

  auto* cancel = Quorvane::AddNamedChild<Quorvane::CUIButton>(*this, "btcancel");
  cancel->SetTexture(Quorvane::CUIButton::STATE_ON, g_RscManager.GetRscPath("ui/shop/bt_cancel").c_str());
  CUIDisplayParam corner(CUIDisplayParam::ALL_FLAGS, 0.92f, 0, 0.08f, 0.13333334f, false);
  Quorvane::UIDP_ADAPT_VT(corner);
  cancel->AddDisplayParam(corner);
  cancel->RegisterOnRelease(this, &OnReleaseCB);
  m_Cancel = cancel;

  RegisterOnTouch(this, &OnTouchCB);
  RegisterOnRelease(this, &OnReleaseCB);
  // The page starts hidden and without tiles; they are first built when SetVisible(true) runs.
  CUISprite::SetVisible(false);
  Invalidate(true);
}

// Showing the page discards the old tiles and builds new ones, so counts changed since the last
// opening appear. Hiding leaves the tiles in place until the next show. Call it again with true to
// refresh a page that is already open.
void CUIInventory::SetVisible(bool visible) {
  CUISprite::SetVisible(visible);
  if (!visible) return;
  m_Carousel->RemoveAllChildren();
  if (m_Catalog)
    for (const auto& [key, record] : m_Catalog->GetRecords()) {
      // A record can remain in the catalogue with nothing stored, for instance to carry the item's
      // lock, and gets no tile.
      if (record->m_Count == 0) continue;
      auto* tile = new CUIInventoryItem(m_Look);
      tile->AddDisplayParam(
          CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, -1, 0, kTileWidth, kTileHeight, false));
      tile->LoadFromItemData(*record);
      tile->SetTapHandler(this, &OnTileTap);
      m_Carousel->AddChild(tile);
      tile->Release();
    }
  const bool empty = m_Carousel->GetItemCount() == 0;
  m_Empty->SetVisible(empty);
  // With no tiles, touch is turned off, which also stops the wheel and keys in
  // UpdateAfterChildren.
  m_Carousel->EnableTouch(!empty);
  m_Carousel->SetVisible(true);
  if (!empty) m_Carousel->SetCurrentItem(0);
  Invalidate(true);
}

bool CUIInventory::IsEmptyTextVisible() const {
  return m_Empty->GetVisible();
}

// Moves the carousel by at most one item per update, however far the wheel turned. The right-hand
// test comes second, so it wins when both directions arrive in the same frame.
void CUIInventory::UpdateAfterChildren() {
  Quorvane::CTouchManager& input = Quorvane::g_System.GetTouchManager();
  const float wheel = input.GetWheel();
  int step = 0;
  if (wheel > 0 || input.IsKeyPressedThisFrame(platform::key::Left)) step = -1;
  if (wheel < 0 || input.IsKeyPressedThisFrame(platform::key::Right)) step = 1;
  if (step != 0 && m_Carousel->IsTouchEnabled())
    m_Carousel->SetCurrentItem(m_Carousel->GetCurrentIndex() + step);
}

void CUIInventory::OnPageOpen(int) {
  // Clears the request left by the previous tap or cancel, which would otherwise still be set on
  // the reopened page.
  m_WantsClose = false;
  SetVisible(true);
}

void CUIInventory::OnPageClose() {
  SetVisible(false);
}

// Finds the item's "shopitem" in the same folder as its logic and offers it to the host with the
// oldest stored object. The sound and the close request follow only when the host accepts; on a
// refusal or a missing resource the page stays open and the tap reports false.
bool CUIInventory::OnTileTap(void* page, CUIInventoryItem& tile) {
  auto* inventory = static_cast<CUIInventory*>(page);
  const CItemCatalog::SItemData* record = tile.GetRecord();
  if (!record || !record->m_Logic || !inventory->m_Host) return false;
  auto* item = dynamic_cast<CShopItemRsc*>(
      g_RscManager.GetRsc(record->m_Logic->GetFolderKey(), "shopitem", "CShopItemRsc"));
  if (!item) return false;
  if (!inventory->m_Host->InventoryItemInput(*item, CItemCatalog::GetOldestStored(*record))) return false;
  inventory->m_Host->PlaySFX("sfx_shop_select");
  inventory->m_WantsClose = true;
  return true;
}

bool CUIInventory::OnTouchCB(void*, Quorvane::CUIObject*, int32_t, int32_t) {
  return true;
}

// Serves both the page and its cancel button, told apart by the node. A release elsewhere on the
// page has no effect beyond returning true.
bool CUIInventory::OnReleaseCB(void* userData, Quorvane::CUIObject* node, int32_t, int32_t) {
  auto* inventory = static_cast<CUIInventory*>(userData);
  if (node == inventory->m_Cancel) {
    inventory->m_WantsClose = true;
    if (inventory->m_Host) inventory->m_Host->PlaySFX("sfx_cancel");
  }
  return true;
}
