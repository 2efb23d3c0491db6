/*
 * Fills and updates one card of the shop carousel, either for an item at its cash or AP price or
 * as the placeholder of an empty tab. One of the two load methods has to run first, since it
 * builds the scene in m_Root that the setters change; without a scene they leave the picture
 * alone. Name, icon, daily cost, popularity and discount are set at loading, while lock, price and
 * count are refreshed by the page each time it fills the carousel. The lock state has to be set
 * before the count, which reads it. A release on the centred card is passed back to the page
 * through the tap handler.
 */
#include "shop/ui_shop_item.h"

#include <cmath>
#include <string>

#include "resources/localised_text.h"
#include "resources/rsc_manager.h"
#include "shop/shop_hooks.h"
#include "shop/shop_item_rsc.h"
#include "sim/logic_rsc.h"
#include "ui/ui_label.h"
#include "ui/ui_sprite.h"

namespace {

// A null picture adds no sprite; a null title or need gives an empty label.
struct SPlaceholder {
  const char* picture;
  const char* title;
  const char* need;
};

// Per tab; the pens keep the tile's own look.
constexpr SPlaceholder kPlaceholders[] = {
    {nullptr, nullptr, nullptr},
    {"ui/shop/dummy_animal", "shop_animals_title", "shop_animals_need"},
    {"ui/shop/dummy_building", "shop_buildings_title", "shop_buildings_need"},
    {"ui/shop/dummy_deco", "shop_decorations_title", "shop_decorations_need"},
    {"ui/shop/dummy_employee", "shop_employees_title", "shop_employees_need"},
};

constexpr int kFontSmall = 2, kFontName = 3, kFontPrice = 4;

}  // namespace

CUIShopItem::CUIShopItem(int32_t tab, CShopItemRsc* item, bool apTile, const SShopLook& look)
    : m_Tab(tab), m_APTile(apTile), m_Item(item), m_Look(look) {
  // The tile keeps its item alive with a reference of its own, given back in the destructor.
  if (m_Item) m_Item->AddRef();
  m_Placeholder = m_Item == nullptr;
  SetInteractiveZone(0.25f, 0.18359375f, 0.4921875f, 0.703125f);
  RegisterOnRelease(this, &OnShopItemReleaseCB);
}

CUIShopItem::~CUIShopItem() {
  if (m_Item) m_Item->Release();
}

void CUIShopItem::Show(const char* name, bool visible) {
  if (m_Root) item_tile::Show(*m_Root, name, visible);
}

void CUIShopItem::LoadFromRsc() {
  m_Root = item_tile::Build(*this);
  if (!m_Root || !m_Item) return;
  const CLogicRsc* logic = m_Item->GetLogic();
  // An item without logic falls back to its own name for both icon and title.
  const char* uid = logic ? logic->GetUID() : m_Item->GetName();
  item_tile::ShowKindBadge(*m_Root, m_Item->GetItemType(), true);
  item_tile::SetIcon(*m_Root, uid);
  if (logic && m_Item->GetItemType() == ITEM_ANIMAL) item_tile::SetPenIcons(*m_Root, *logic);
  if (Quorvane::CUILabel* name =
          item_tile::SetLabel(*m_Root, "dummy_itemname", "lbname", kFontName, m_Look.Text(uid), m_Look))
    name->m_ShrinkToFit = true;
  // Created empty and hidden so that SetLock and GetDescription can find it by name later; without
  // it a locked tile could give no reason.
  if (Quorvane::CUILabel* help =
          item_tile::SetLabel(*m_Root, "dummy_itemtext", "dumdesc", kFontSmall, "", m_Look))
    help->SetVisible(false);
  SetItemDailyPrice(m_Item->GetPriceDaily());
  SetItemPopularity(m_Item->GetPopularity());
  SetItemDiscount(logic ? logic->GetDiscount() : 0.f);
  Show("nb_items", false);
}

void CUIShopItem::LoadDummy() {
  m_Placeholder = true;
  m_Root = item_tile::Build(*this);
  if (!m_Root) return;
  // A placeholder sells nothing, so the price, lock, count, upkeep, popularity and discount parts
  // of the scene are all switched off.
  for (const char* name : {"ico_pricemoney", "ico_pricecash", "fg_itemlocked", "sppromobg", "nb_items",
                           "dummy_itemcost", "dummy_foodcost", "dummy_maintenance", "dummy_anipop",
                           "dummy_fencepop", "dummy_pop", "dummy_promo", "ico_daily", "ico_popularity"})
    Show(name, false);
  item_tile::ShowKindBadge(*m_Root, m_Tab, false);
  // A tab outside 0 to 4 uses the first row, which has no picture or text.
  const SPlaceholder& look = kPlaceholders[m_Tab >= 0 && m_Tab <= 4 ? m_Tab : 0];
  if (look.picture) {
    if (Quorvane::CUIObject* dummy = m_Root->FindChild("dummy_shopicon")) {
      auto* picture = new Quorvane::CUISprite;
      picture->SetName("spicon");
      picture->AddDisplayParam(Quorvane::CUIDisplayParam::FillParent(Quorvane::CUIDisplayParam::ALL_FLAGS));
      picture->SetTexture(g_RscManager.GetRscPath(look.picture).c_str());
      dummy->AddChild(picture);
      // The scene's node holds the sprite from here on.
      picture->Release();
    }
  }
  if (Quorvane::CUILabel* title = item_tile::SetLabel(*m_Root, "dummy_itemname", "lbname", kFontName,
                                                      look.title ? m_Look.Text(look.title) : "", m_Look))
    title->m_ShrinkToFit = true;
  // Unlike the help of a real item this label is not hidden, and GetDescription returns the same
  // text when the card is tapped.
  if (Quorvane::CUILabel* need = item_tile::SetLabel(*m_Root, "dummy_itemtext", "dumdesc", kFontSmall,
                                                     look.need ? m_Look.Text(look.need) : "", m_Look))
    need->m_ShrinkToFit = true;
}

void CUIShopItem::SetLock(bool locked) {
  // Stored even without a scene, because the page refuses a purchase by this flag and not by the
  // picture.
  m_Locked = locked;
  if (!m_Root) return;
  Show("fg_itemlocked", locked);
  item_tile::ShowKindBadge(*m_Root, m_Item ? m_Item->GetItemType() : m_Tab, !locked);
  if (auto* icon = dynamic_cast<Quorvane::CUISprite*>(m_Root->FindChild("spicon"))) {
    // A locked icon is drawn at 80 of 255, about a third of its brightness, and partly
    // transparent; unlocking restores full values, as the same tile is used again at later
    // openings.
    const uint8_t channel = locked ? 80 : 255;
    icon->SetSpriteColor(channel, channel, channel, channel);
    icon->SetSpriteAlpha(locked ? 0.7f : 1.f);
  }
  auto* help = dynamic_cast<Quorvane::CUILabel*>(m_Root->FindChild("dumdesc"));
  if (!help) return;
  const CLogicRsc* logic = m_Item ? m_Item->GetLogic() : nullptr;
  std::string text;
  if (locked && logic) {
    const char* key = nullptr;
    std::string value;
    // Picks the text that says how to unlock the item. For a popularity lock starting at 250 the
    // tag "value" becomes "250". A lock kind without a case leaves the key null, so no help
    // appears.
    switch (logic->GetLockType()) {
      case LOCK_POPULARITY:
        key = "help_unlock_popularity";
        value = std::to_string(logic->GetLockStart());
        break;
      case LOCK_QUEST:
        key = "help_unlock_quest";
        break;
      case LOCK_DAILY:
        key = "help_unlock_daily";
        break;
      case LOCK_FRIEND:
        // When the game is not online the text asks for that first, in place of the friends; the
        // cross lock below works the same way.
        key = m_Look.m_Online ? "help_unlock_friends" : "help_unlock_online";
        value = "5";
        break;
      case LOCK_CROSS:
        key = m_Look.m_Online ? "help_unlock_games" : "help_unlock_online";
        value = "3";
        break;
      default:
        break;
    }
    if (key && m_Look.m_Text) {
      Quorvane::CLocalisedText& texts = *m_Look.m_Text;
      if (!value.empty()) texts.SetTag("value", value.c_str());
      text = texts.GetTagged(key).GetData();
      // The text table is shared, so the tag is removed again before another text could pick it
      // up; the finished text has already been copied.
      texts.ClearTag("value");
    } else if (key) {
      // Without a text table the bare key is shown, so the tile still gives some reason.
      text = key;
    }
  }
  // Set when unlocked too, which wipes the help left from an earlier opening.
  help->SetText(text.c_str());
  // The help stands over the lock, so that a locked tile says why even without the advisor.
  help->SetVisible(locked && !text.empty());
  help->m_ShrinkToFit = true;
}

// Only the flag changes here; the reward text appears at the next SetItemPrice.
void CUIShopItem::SetReward(bool reward) {
  m_Reward = reward;
}

// The amount the page compares with the player's money, and the one printed on the card. A cash
// price comes from the logic if there is one, otherwise from the shop item.
int64_t CUIShopItem::GetPrice() const {
  if (!m_Item || m_Reward) return 0;
  const CLogicRsc* logic = m_Item->GetLogic();
  const int64_t price = m_APTile ? m_Item->GetPriceStrong()
                        : logic  ? logic->GetPriceWeak()
                                 : m_Item->GetPriceWeak();
  // A pen is sold as a block of kPenTiles tiles, so its price is that many times the price of one.
  // The price is already 64 bits wide here, which keeps the product from overflowing 32.
  return m_Item->GetItemType() == ITEM_PEN ? price * kPenTiles : price;
}

void CUIShopItem::SetItemPrice(const IShopHost* host) {
  if (!m_Root) return;
  // A reward shows a text in place of a number, and neither currency marker.
  if (m_Reward) {
    Show("ico_pricemoney", false);
    Show("ico_pricecash", false);
    item_tile::SetLabel(*m_Root, "dummy_itemcost", "lbprice", kFontPrice,
                        m_Look.Text("collection_item_reward"), m_Look);
    return;
  }
  // The AP tile's marker is "ico_pricecash", the cash tile's "ico_pricemoney".
  Show("ico_pricecash", m_APTile);
  Show("ico_pricemoney", !m_APTile);
  const int64_t price = GetPrice();
  Quorvane::CUILabel* label = item_tile::SetLabel(*m_Root, "dummy_itemcost", "lbprice", kFontPrice,
                                                  std::to_string(price).c_str(), m_Look);
  if (!label) return;
  // Only a cash price turns red: with 300 in cash, 350 is red and 300 stays black. An AP price
  // stays black even when the player holds too little, and so does any price without a host.
  const bool short_ = !m_APTile && host && int64_t(host->GetCash()) < price;
  label->m_Color = short_ ? platform::Color4B{192, 32, 32, 255} : platform::Color4B{0, 0, 0, 255};
}

// Shown as given, without the multiplication by kPenTiles that price and popularity get for pens.
void CUIShopItem::SetItemDailyPrice(uint32_t value) {
  if (m_Root && m_Item)
    item_tile::SetLabel(*m_Root, item_tile::DailyCostDummy(m_Item->GetItemType()), "lbfood", kFontSmall,
                        std::to_string(value).c_str(), m_Look);
}

void CUIShopItem::SetItemPopularity(uint32_t value) {
  if (!m_Root || !m_Item) return;
  const uint64_t shown = m_Item->GetItemType() == ITEM_PEN ? uint64_t(value) * kPenTiles : value;
  // The product is formed in 64 bits and capped, since a plain cast would wrap 4294967296 round to
  // 0.
  m_ShownPopularity = uint32_t(std::min<uint64_t>(shown, UINT32_MAX));
  Quorvane::CUILabel* label =
      item_tile::SetLabel(*m_Root, item_tile::PopularityDummy(m_Item->GetItemType()), "lbpopularity",
                          kFontSmall, ("+" + std::to_string(m_ShownPopularity)).c_str(), m_Look);
  if (label && m_Item->GetItemType() == ITEM_PEN)
    label->SetTextAlign(platform::HAlign::Left, platform::VAlign::Center);
}

void CUIShopItem::SetItemDiscount(float fraction) {
  if (!m_Root) return;
  // Adding a half rounds to the nearest percent: 0.125 gives 13, while 0.004 gives 0 and hides the
  // badge.
  const float scaled = fraction * 100 + 0.5f;
  // Converting a float that does not fit an unsigned is undefined, so NaN, infinity, negative
  // values and anything from 4e9 up count as no discount.
  const unsigned percent = std::isfinite(scaled) && scaled > 0 && scaled < 4e9f ? unsigned(scaled) : 0;
  Show("sppromobg", percent != 0);
  Show("dummy_promo", percent != 0);
  if (Quorvane::CUILabel* label =
          item_tile::SetLabel(*m_Root, "dummy_promo", "lbpromo", kFontSmall,
                              ("-" + std::to_string(percent) + "%").c_str(), m_Look)) {
    label->m_Color = {255, 255, 255, 255};
    label->SetVisible(percent != 0);
  }
}

void CUIShopItem::UpdateItemCount(const IShopHost* host, const CItemCatalog::SItemData* record) {
  if (!m_Root) return;
  const int32_t type = m_Item ? m_Item->GetItemType() : ITEM_UNKNOWN;
  // Pens and roads carry no count, nor do locked, placeholder and reward tiles.
  const bool counted =
      m_Item && !m_Locked && !m_Placeholder && !m_Reward && type != ITEM_PEN && !m_Item->IsRoad();
  const CLogicRsc* logic = m_Item ? m_Item->GetLogic() : nullptr;
  const int count = counted && host && logic ? host->GetNbObjects(*logic) : 0;
  // An animal that was collected but has none in the park now still shows the badge, with the zero
  // mark in place of a number.
  const bool collected = type == ITEM_ANIMAL && record && record->IsCollected();
  Show("nb_items", counted && (count >= 1 || collected));
  Show("nb_items_x", count >= 1);
  Show("dummy_nb_items", count >= 1);
  Show("nb_items_0", count == 0 && collected);
  Show("nb_items_empty", false);
  item_tile::SetLabel(*m_Root, "dummy_nb_items", "txt_dummy_nb_items", kFontSmall,
                      count > 0 ? std::to_string(count).c_str() : "", m_Look);
}

// Empty for an unlocked item, and also when the scene or its label is missing.
const char* CUIShopItem::GetDescription() const {
  auto* help = m_Root ? dynamic_cast<Quorvane::CUILabel*>(m_Root->FindChild("dumdesc")) : nullptr;
  return help ? help->GetText().GetData() : "";
}

bool CUIShopItem::OnShopItemReleaseCB(void* userData, Quorvane::CUIObject* node, int32_t x, int32_t y) {
  auto* tile = static_cast<CUIShopItem*>(userData);
  // A tile outside a carousel gives null here, and the release then cannot count as a tap.
  auto* carousel = dynamic_cast<Quorvane::CUICarousel*>(tile->GetParent());
  // Only a tap that ends on the centred tile, with no drag, buys; any other release is the row's.
  const bool tap = carousel && carousel->IsTouchEnabled() && !tile->IsDragged() && !carousel->IsDragging() &&
                   carousel->GetCurrentItem() == tile && tile->IntersectPoint(x, y);
  // The tap is judged before this call, which could change the drag state or the centred tile it
  // depends on. The page's handler runs last, and its work does not alter the returned value.
  const bool handled = OnItemReleaseCB(userData, node, x, y);
  if (tap && tile->m_Tap) tile->m_Tap(tile->m_Shop, *tile);
  return handled;
}
