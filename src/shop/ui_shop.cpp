/*
 * Builds the shop's tiles once, picks at each opening which of them the carousel shows, and turns
 * a tap on the centred one into a request to the host to start placing the item. The constructor
 * reads the shop items into one sorted list per tab. Showing the page refills the carousel from
 * those lists and notes where each tab's first tile stands, which is how carousel positions and
 * tabs are translated into each other. A pass after the children's update keeps the two in step
 * and holds them still while the advisor speaks. Tabs and items asked for while the page is hidden
 * wait for the next opening.
 */
#include "shop/ui_shop.h"

#include <algorithm>
#include <cstring>

#include "base/system.h"
#include "base/touch_manager.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/system_ui.h"
#include "resources/localised_text.h"
#include "resources/rsc_manager.h"
#include "shop/item_catalog.h"
#include "shop/shop_hooks.h"
#include "shop/shop_item_rsc.h"
#include "shop/ui_shop_item.h"
#include "shop/ui_shop_tab.h"
#include "sim/logic_rsc.h"
#include "ui/carousel.h"
#include "ui/dialog_style.h"
#include "ui/ui_adapt.h"
#include "ui/ui_button.h"
#include "ui/ui_sprite.h"

namespace {

using Quorvane::CUIDisplayParam;

// The centred card and both its neighbours fit the carousel whole, side by side, each card in the
// shape it was drawn in (its scene's) on any screen.
constexpr float kTileWidth = 0.34f, kTileHeight = 0.773f, kTileSpacing = 0.355f;
constexpr float kCarouselWidth = 0.88f, kCarouselHeight = 0.83916086f;
// Width over height of a card in pixels of an 800 by 480 screen: 290.4 / 377.6, about 0.77.
constexpr float kTileAspect = (0.4125f * kCarouselWidth * 800.f) / (0.9375f * kCarouselHeight * 480.f);

template <class... Args>
void Log(const char* format, Args... args) {
  if (platform::ISystemUI* ui = platform::P().ui) ui->Log(format, args...);
}

// An item without logic has no uid to compare, so it never counts as the collection.
bool IsCollection(const CShopItemRsc& item) {
  const CLogicRsc* logic = item.GetLogic();
  return logic && std::strcmp(logic->GetUID(), CUIShop::kCollectionUID) == 0;
}

}  // namespace

CUIShop::CUIShop(IShopHost* host, CItemCatalog* catalog, const SShopLook& look, IShopAdvisor* advisor)
    : m_Host(host), m_Catalog(catalog), m_Look(look), m_Advisor(advisor) {
  SetName("shop");
  AddDisplayParam(CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, 0, 0, 1, 1, false));

  auto* background = Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, "bg");
  background->SetTexture(g_RscManager.GetRscPath("white").c_str());
  background->SetSpriteColor(96, 170, 210, 255);
  background->AddDisplayParam(CUIDisplayParam::FillParent(CUIDisplayParam::ALL_FLAGS));
  background->RegisterOnRelease(this, &OnBackgroundReleaseCB);

  m_Carousel = Quorvane::AddNamedChild<Quorvane::CUICarousel>(*this, "carousel");
  m_Carousel->AddDisplayParam(CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, 0.12f, 0.08041958f, kCarouselWidth,
                                              kCarouselHeight, false));
  m_Carousel->m_ItemPlacement =
      CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, 0, 0.05f, kTileWidth, kTileHeight, true);
  m_Carousel->m_Spacing = kTileSpacing;
  m_Carousel->m_TouchZoneX = 0.03957784f;
  m_Carousel->m_TouchZoneY = 0.10416666f;
  m_Carousel->m_TouchZoneWidth = 0.95778364f;
  m_Carousel->m_TouchZoneHeight = 0.8125f;

  m_Tabs = new CUIShopTab;
  m_Tabs->SetName("tabs");
  m_Tabs->AddDisplayParam(CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, 0, 0, 0.12f, 1, false));
  m_Tabs->SetSound(this, &PlayTabSound);
  AddChild(m_Tabs);
  // The strip now belongs to the child list; this drops the reference held since new.
  m_Tabs->Release();

  auto* cancel = Quorvane::AddNamedChild<Quorvane::CUIButton>(*this, "btcancel");
  cancel->SetTexture(Quorvane::CUIButton::STATE_ON, g_RscManager.GetRscPath("ui/shop/bt_cancel").c_str());
  CUIDisplayParam corner(CUIDisplayParam::ALL_FLAGS, 0.92f, 0, 0.08f, 0.13333334f, false);
  Quorvane::UIDP_ADAPT_VT(corner);
  cancel->AddDisplayParam(corner);
  cancel->RegisterOnRelease(this, &OnCancelCB);

  // The page takes every touch, so nothing of the park under it reacts.
  RegisterOnTouch(this, &OnTouchCB);
  RegisterOnRelease(this, &OnTouchCB);
  ParseResources();
  // The base version is called by name because the page's own SetVisible would also reset the
  // strip and close an advisor that is already open.
  CUIObject::SetVisible(false);
  Invalidate(true);
}

CUIShop::~CUIShop() {
  // The page holds its own reference to each tile, since a tile that is not offered at the moment
  // has no parent to keep it alive.
  for (auto& list : m_Entries)
    for (SEntry& entry : list)
      for (CUIShopItem* tile : {entry.m_CashTile, entry.m_APTile})
        if (tile) tile->Release();
  for (CUIShopItem* placeholder : m_Placeholders)
    if (placeholder) placeholder->Release();
}

// A null item gives the placeholder card of that tab. The caller receives the reference from new
// and has to release it, as the destructor does.
CUIShopItem* CUIShop::MakeTile(int tab, CShopItemRsc* item, bool apTile) {
  auto* tile = new CUIShopItem(tab, item, apTile, m_Look);
  // Off the screen until the carousel places it.
  tile->AddDisplayParam(CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, -1, 0, kTileWidth, kTileHeight, false)
                            .KeepAspect(kTileAspect));
  tile->SetTapHandler(this, &OnTileTap);
  if (item)
    tile->LoadFromRsc();
  else
    tile->LoadDummy();
  return tile;
}

void CUIShop::ParseResources() {
  for (Quorvane::CITXResource* resource : g_RscManager.GetRscFromClass(nullptr, "CShopItemRsc", true)) {
    auto* item = dynamic_cast<CShopItemRsc*>(resource);
    if (!item) continue;
    item->Setup();
    const int32_t tab = item->GetItemType();
    // The item type doubles as the tab index, so a type outside 0 to 4 has no list to go into.
    if (tab < 0 || tab >= kTabCount) continue;
    const char* name = item->GetName() ? item->GetName() : "?";
    if (!item->GetLogic()) {
      Log("shop: %s has no logic of its kind in its folder; not offered", name);
      continue;
    }
    // The collection passes without a price because it is shown as a reward and not sold.
    if (item->GetPriceWeak() == 0 && item->GetPriceStrong() == 0 && !IsCollection(*item)) {
      Log("shop: %s has neither a cash nor an AP price; not offered", name);
      continue;
    }
    // Two shop items are duplicates when they share one logic object; the first one met stays.
    if (std::any_of(m_Entries[tab].begin(), m_Entries[tab].end(),
                    [item](const SEntry& other) { return other.m_Item->GetLogic() == item->GetLogic(); })) {
      Log("shop: %s offers an item already offered; skipped", name);
      continue;
    }
    SEntry entry;
    entry.m_Item = item;
    m_Entries[tab].push_back(entry);
  }
  for (int tab = 0; tab < kTabCount; ++tab) {
    // Being stable, the sort leaves items that compare equal in the order the resources came.
    std::stable_sort(m_Entries[tab].begin(), m_Entries[tab].end(), [](const SEntry& a, const SEntry& b) {
      return CShopItemRsc::Comparer(a.m_Item, b.m_Item);
    });
    for (SEntry& entry : m_Entries[tab]) {
      if (IsCollection(*entry.m_Item)) {
        entry.m_CashTile = MakeTile(tab, entry.m_Item, false);
        entry.m_CashTile->SetReward(true);
        continue;
      }
      // An item with both prices gets two tiles, cash first, and so takes two places in the
      // carousel.
      if (entry.m_Item->GetPriceWeak() != 0) entry.m_CashTile = MakeTile(tab, entry.m_Item, false);
      if (entry.m_Item->GetPriceStrong() != 0) entry.m_APTile = MakeTile(tab, entry.m_Item, true);
    }
    m_Placeholders[tab] = MakeTile(tab, nullptr, false);
  }
}

// The price is set again at each refill because its colour depends on the cash held now.
void CUIShop::AddTile(CUIShopItem& tile, bool locked) {
  tile.SetLock(locked);
  tile.SetItemPrice(m_Host);
  m_Carousel->AddChild(&tile);
}

void CUIShop::PrepareCarousel() {
  // The tiles outlive this because the page still holds a reference to each.
  m_Carousel->RemoveAllChildren();
  std::fill(std::begin(m_TabStart), std::end(m_TabStart), 0);
  const uint32_t flags = m_Host ? m_Host->GetQuestFlags() : 0;
  int index = 0;
  for (int tab = 0; tab < kTabCount; ++tab) {
    // With 3, 0 and 5 tiles in the first three tabs the starts are 0, 3 and 4, and the fourth tab
    // starts at 9: the empty tab's placeholder takes place 3.
    m_TabStart[tab] = index;
    for (SEntry& entry : m_Entries[tab]) {
      CLogicRsc* logic = entry.m_Item->GetLogic();
      // Without a catalogue there is no record, and the item falls through to the locked branch.
      CItemCatalog::SItemData* record = m_Catalog && logic ? m_Catalog->GetItemLock(*logic) : nullptr;
      std::vector<CUIShopItem*> added;
      if (IsCollection(*entry.m_Item)) {
        // The reward tile shows only while both flags are clear.
        if (!(flags & (kAlanFlag | kCollectionFlag))) added.push_back(entry.m_CashTile);
        for (CUIShopItem* tile : added) AddTile(*tile, false);
      } else if (record && record->IsAvailable()) {
        for (CUIShopItem* tile : {entry.m_CashTile, entry.m_APTile})
          if (tile) AddTile(*tile, false), added.push_back(tile);
      } else {
        // Limited is not among the kinds shown locked, so an item without logic is left out, as is
        // one with a lock kind not listed below.
        const ELockType lock = logic ? logic->GetLockType() : LOCK_LIMITED;
        const bool shownLocked = lock == LOCK_POPULARITY || lock == LOCK_QUEST || lock == LOCK_DAILY ||
                                 lock == LOCK_FRIEND || lock == LOCK_CROSS;
        const bool alanItem = tab == ITEM_ANIMAL || tab == ITEM_DECORATION;
        // With flags 0 every item of a listed lock kind shows locked; with 0x1 only animals and
        // decorations do; with 0x3 none does.
        if (shownLocked && (!(flags & kTutorialFlag) || (alanItem && !(flags & kAlanFlag))))
          for (CUIShopItem* tile : {entry.m_CashTile, entry.m_APTile})
            if (tile) AddTile(*tile, true), added.push_back(tile);
      }
      // The count depends on the lock state, so it has to follow AddTile.
      for (CUIShopItem* tile : added) tile->UpdateItemCount(m_Host, record);
      index += int(added.size());
    }
    if (index == m_TabStart[tab]) {
      // Each tab needs at least one place. Otherwise an empty tab would share its start with the
      // next one, and Synchronise could never find it as the owner of a position.
      m_Carousel->AddChild(m_Placeholders[tab]);
      ++index;
    }
  }
  m_Carousel->EnableTouch(true);
  m_Carousel->SetCurrentItem(m_TabStart[m_Tabs->GetCurrentTab()]);
  // Recording both positions here keeps the next Synchronise from taking the refill for a move by
  // the player.
  m_SyncedTab = m_Tabs->GetCurrentTab();
  m_SyncedIndex = m_Carousel->GetCurrentIndex();
  m_Carousel->Invalidate(true);
}

void CUIShop::ScrollToTab(int tab) {
  if (tab < 0 || tab >= kTabCount) return;
  if (!GetVisible()) {
    m_PendingTab = tab;
    return;
  }
  // Only the strip is moved; Synchronise brings the carousel along once the strip has stopped.
  m_Tabs->ScrollToTab(tab);
  m_PendingTab = -1;
}

// Only tiles now in the carousel are searched, so an item that is not offered leaves the position
// as it was. Of an item's two tiles the cash one is found first.
void CUIShop::ScrollToItemData(const char* uid) {
  if (!uid || !*uid) {
    m_PendingUID.clear();
    return;
  }
  if (!GetVisible()) {
    m_PendingUID = uid;
    return;
  }
  m_PendingUID.clear();
  for (int i = 0; i < m_Carousel->GetItemCount(); ++i) {
    auto* tile = dynamic_cast<CUIShopItem*>(m_Carousel->ItemAt(i));
    const CLogicRsc* logic =
        tile && !tile->IsPlaceholder() && tile->GetShopItem() ? tile->GetShopItem()->GetLogic() : nullptr;
    if (logic && std::strcmp(logic->GetUID(), uid) == 0) {
      m_Carousel->SetCurrentItem(i);
      return;
    }
  }
}

void CUIShop::SetVisible(bool visible) {
  // This has to come first: ScrollToItemData below checks GetVisible and would only store the uid
  // again on a hidden page.
  CUIObject::SetVisible(visible);
  if (!visible) {
    m_Tabs->SetVisible(true);
    m_Tabs->Snap();
    if (m_Advisor && m_Advisor->IsOpen()) m_Advisor->Close();
    return;
  }
  PrepareCarousel();
  if (m_PendingTab >= 0) {
    // The tab asked for while hidden shows at once, not after a slide.
    m_Tabs->JumpToTab(m_PendingTab);
    m_Carousel->SetCurrentItem(m_TabStart[m_PendingTab]);
    m_PendingTab = -1;
  }
  // Noted before the jump to a pending item, so that Synchronise sees the index change and slides
  // the strip to that item's tab.
  m_SyncedTab = m_Tabs->GetCurrentTab();
  m_SyncedIndex = m_Carousel->GetCurrentIndex();
  if (!m_PendingUID.empty()) {
    // A copy, because ScrollToItemData clears m_PendingUID before it compares, which would wipe
    // the text its argument points to.
    const std::string uid = m_PendingUID;
    ScrollToItemData(uid.c_str());
  }
}

void CUIShop::OnPageOpen(int tab) {
  // A purchase or cancel left this set; without the reset the page would ask to close as soon as
  // it reopened.
  m_WantsClose = false;
  // With 0, a tab stored earlier by ScrollToTab still applies.
  if (tab > 0 && tab < kTabCount) m_PendingTab = tab;
  SetVisible(true);
}

void CUIShop::OnPageClose() {
  SetVisible(false);
}

// An open advisor is closed first and the shop stays; false means there was nothing to close here.
bool CUIShop::OnBack() {
  if (m_Advisor && m_Advisor->IsOpen()) {
    m_Advisor->Close();
    return true;
  }
  return false;
}

// The side that differs from the last noted position leads and the other follows. The strip is
// looked at first, but only at rest, so that the tabs it slides past do not pull the carousel
// along.
void CUIShop::Synchronise() {
  const int tab = m_Tabs->GetCurrentTab();
  if (tab != m_SyncedTab && !m_Tabs->IsScrolling()) {
    m_SyncedTab = tab;
    m_Carousel->SetCurrentItem(m_TabStart[tab]);
    m_SyncedIndex = m_Carousel->GetCurrentIndex();
  } else if (m_Carousel->GetCurrentIndex() != m_SyncedIndex) {
    m_SyncedIndex = m_Carousel->GetCurrentIndex();
    int owner = 0;
    // The last tab starting at or before the index owns it: with starts 0, 3, 4, 9 and 12, index 5
    // belongs to tab 2.
    for (int t = 0; t < kTabCount; ++t)
      if (m_TabStart[t] <= m_SyncedIndex) owner = t;
    // Noted before the slide, so that the strip's arrival is not read as a choice of tab, which
    // would throw the carousel back to that tab's first tile.
    m_SyncedTab = owner;
    m_Tabs->ScrollToTab(owner);
  }
}

void CUIShop::ReadWheel() {
  Quorvane::CTouchManager& input = Quorvane::g_System.GetTouchManager();
  int step = 0;
  const float wheel = input.GetWheel();
  if (wheel > 0 || input.IsKeyPressedThisFrame(platform::key::Left)) step = -1;
  if (wheel < 0 || input.IsKeyPressedThisFrame(platform::key::Right)) step = 1;
  // Wheel and keys bypass the touch handling, so the carousel's touch switch is checked here.
  if (step != 0 && m_Carousel->IsTouchEnabled())
    m_Carousel->SetCurrentItem(m_Carousel->GetCurrentIndex() + step);
}

void CUIShop::UpdateAfterChildren() {
  const bool dialog = m_Advisor && m_Advisor->IsOpen();
  // The advisor can close without telling the shop, so its state is compared on each update and
  // touch is switched only on a change.
  if (dialog != m_DialogShown) {
    // The shop waits while the advisor speaks.
    m_DialogShown = dialog;
    m_Carousel->EnableTouch(!dialog);
    m_Tabs->EnableTouch(!dialog);
  }
  if (!dialog) ReadWheel();
  Synchronise();
}

void CUIShop::OpenActorDialog(int actor, const char* text) {
  if (!m_Advisor || !text || !*text) return;
  m_Advisor->Open(actor, text);
}

void CUIShop::Buy(CUIShopItem& tile) {
  // Tested first: a reward's price is 0, so it would pass the money check below.
  if (tile.IsReward()) {
    OpenActorDialog(IShopAdvisor::kAlan, m_Look.Text("ac_collection_full_desc"));
    return;
  }
  if (tile.IsLocked() || tile.IsPlaceholder()) {
    // For a locked tile this is the unlock help, for a placeholder its need text; if empty, no
    // dialog opens.
    OpenActorDialog(IShopAdvisor::kAlan, tile.GetDescription());
    return;
  }
  CShopItemRsc* item = tile.GetShopItem();
  if (!item || !m_Host) return;
  const int64_t price = tile.GetPrice();
  const int64_t held = tile.IsAPTile() ? m_Host->GetStrongCurrency() : m_Host->GetCash();
  // Holding exactly the price is enough: 350 buys an item of 350, 349 opens the dialog.
  if (price > 0 && held < price) {
    const char* key = tile.IsAPTile() ? "networkForAP" : "networkForCash";
    const std::string text = m_Look.m_Text ? m_Look.m_Text->GetTagged(key).GetData() : key;
    OpenActorDialog(IShopAdvisor::kEva, text.c_str());
    return;
  }
  // Nothing is deducted here. If the host declines, the shop stays open without a sound.
  if (m_Host->ShopItemInput(*item, tile.IsAPTile() ? 1u : 0u)) {
    PlaySFX("sfx_shop_select");
    m_WantsClose = true;
  }
}

void CUIShop::PlaySFX(const char* name) {
  if (m_Host) m_Host->PlaySFX(name);
}

void CUIShop::OnTileTap(void* shop, CUIShopItem& tile) {
  static_cast<CUIShop*>(shop)->Buy(tile);
}

void CUIShop::PlayTabSound(void* shop, const char* name) {
  static_cast<CUIShop*>(shop)->PlaySFX(name);
}

bool CUIShop::OnTouchCB(void*, Quorvane::CUIObject*, int32_t, int32_t) {
  return true;
}

// A tap beside the tiles dismisses the advisor but never the shop.
bool CUIShop::OnBackgroundReleaseCB(void* userData, Quorvane::CUIObject*, int32_t, int32_t) {
  auto* shop = static_cast<CUIShop*>(userData);
  if (shop->m_Advisor && shop->m_Advisor->IsOpen()) shop->m_Advisor->Close();
  return true;
}

bool CUIShop::OnCancelCB(void* userData, Quorvane::CUIObject*, int32_t, int32_t) {
  auto* shop = static_cast<CUIShop*>(userData);
  // Only a request: the page stays visible until OnPageClose is called.
  shop->m_WantsClose = true;
  shop->PlaySFX("sfx_cancel");
  return true;
}
