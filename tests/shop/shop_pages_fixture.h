#pragma once
// The shop and inventory pages on the fake engine: the catalogue's small data set with a tile
// scene, a host that records the placements it is asked for, an advisor that records what it says,
// and frames run as the game runs the HUD's (events, the UI handler, the page's update and drawing).
#include <string>
#include <vector>

#include "catalog_fixture.h"
#include "graphics/sprite_texture_manager.h"
#include "shop/shop_hooks.h"
#include "shop/ui_inventory.h"
#include "shop/ui_shop.h"
#include "shop/ui_shop_item.h"
#include "shop/ui_shop_tab.h"
#include "ui/ui_handler.h"
#include "ui/ui_label.h"
#include "ui/ui_textures.h"

namespace shop_test {

class CFakeShopHost : public IShopHost {
 public:
  int32_t GetCash() const override { return m_Cash; }
  int32_t GetStrongCurrency() const override { return m_AP; }
  uint32_t GetQuestFlags() const override { return m_QuestFlags; }
  int GetNbObjects(const CLogicRsc&) const override { return m_OnMap; }
  bool ShopItemInput(CShopItemRsc& item, uint32_t method) override {
    m_Placed.push_back(std::string(item.GetName()) + (method ? ":ap" : ":cash"));
    return true;
  }
  bool InventoryItemInput(CShopItemRsc& item, CGpObject* stored) override {
    m_Placed.push_back(std::string(item.GetName()) + (stored ? ":stored" : ":inventory"));
    return true;
  }
  void PlaySFX(const char* name) override { m_Sounds.push_back(name); }

  int32_t m_Cash = 0, m_AP = 0;
  uint32_t m_QuestFlags = 0;
  int m_OnMap = 0;
  std::vector<std::string> m_Placed, m_Sounds;
};

class CFakeAdvisor : public IShopAdvisor {
 public:
  void Open(int actor, const char* text) override {
    m_Said.push_back(std::to_string(actor) + ":" + text);
    m_Open = true;
  }
  bool IsOpen() const override { return m_Open; }
  void Close() override { m_Open = false; }

  std::vector<std::string> m_Said;
  bool m_Open = false;
};

class PagesFixture : public CatalogFixture {
 protected:
  void SetUp() override {
    CatalogFixture::SetUp();
    if (HasFatalFailure()) return;
    Quorvane::g_System.Update();
    Quorvane::SetUITextureManager(&m_Textures);
    m_Catalog.NewGame();
  }
  void TearDown() override {
    if (m_Page) {
      Quorvane::CUIHandler::Get()->RemoveUI(m_Page);
      m_Page->Release();
    }
    CatalogFixture::TearDown();
  }

  // The page shown as the HUD shows it, taking touches.
  void Show(Quorvane::CUIObject* page, IHudPage& hud, int arg = 0) {
    m_Page = page;
    Quorvane::CUIHandler::Get()->RegisterUI(page, 9);
    hud.OnPageOpen(arg);
    Frame();
  }

  void Frame() {
    m_Fake.Step(1, 1.0 / 60);
    Quorvane::g_System.Update();
    Quorvane::CUIHandler::Get()->Update();
    if (m_Page) m_Page->Update();
    m_Fake.Renderer().BeginFrame();
    Quorvane::g_System.SetRenderer(&m_Fake.Renderer());
    if (m_Page) m_Page->Draw();
    Quorvane::g_System.Flush();
  }

  // A tap in the middle of the node, frames run until everything settles.
  void Tap(const Quorvane::CUIObject& node) {
    const int x = node.GetX() + node.GetWidth() / 2, y = node.GetY() + node.GetHeight() / 2;
    m_Fake.Touch(platform::TouchPhase::Began, 0, float(x), float(y));
    Frame();
    m_Fake.Touch(platform::TouchPhase::Ended, 0, float(x), float(y));
    Frame();
  }
  void Settle(int frames = 90) {
    for (int i = 0; i < frames; ++i) Frame();
  }

  static std::string LabelText(Quorvane::CUIObject& tile, const char* name) {
    auto* label = dynamic_cast<Quorvane::CUILabel*>(tile.FindChild(name));
    return label ? label->GetText().GetData() : "(none)";
  }
  static bool Visible(Quorvane::CUIObject& tile, const char* name) {
    Quorvane::CUIObject* node = tile.FindChild(name);
    return node && node->GetVisible();
  }

  Quorvane::CSpriteTextureManager m_Textures;
  CFakeShopHost m_Host;
  CFakeAdvisor m_Advisor;
  Quorvane::CUIObject* m_Page = nullptr;
};

}  // namespace shop_test
