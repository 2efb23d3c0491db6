/*
 * Builds a CMainUI over a CZooMap whose simulator and host are counting fakes, so tests can drive
 * the HUD and read back what it asked for. HudPages::SetUp connects the map, simulator and host
 * before Create, then registers three fake pages, shows the HUD and runs a frame. From there a
 * test sends keys or taps, with frames run between press and release. The HUD is handed the
 * addresses of the fixture's members, so TearDown destroys it while they still exist.
 */
#pragma once
// The park HUD built on the fake engine over an empty park, with stand-ins for its pages, the
// park's lock and the game around it.
#include "hud/hud_page.h"
#include "hud/main_ui.h"
#include "hud/map_layers.h"
#include "hud/rater.h"
#include "hud/side_menu.h"
#include "hud/side_notif.h"
#include "map/zoo_map.h"
#include "ui/ui_fixture.h"

namespace hud_test {

class CFakePage : public IHudPage {
 public:
  // The page keeps its own hold on the node made here and gives it up in the destructor with
  // Release, not delete.
  explicit CFakePage(const char* name) : m_Tree(new Quorvane::CUIObject()) { m_Tree->SetName(name); }
  ~CFakePage() override { m_Tree->Release(); }
  Quorvane::CUIObject& GetPageUI() override { return *m_Tree; }
  void OnPageOpen(int arg) override {
    ++m_Opened;
    m_Arg = arg;
  }
  void OnPageClose() override { ++m_Closed; }
  bool WantsClose() const override { return m_WantsClose; }
  bool OnBack() override { return m_UsesBack; }

  Quorvane::CUIObject* m_Tree;
  int m_Opened = 0, m_Closed = 0, m_Arg = -1;
  bool m_WantsClose = false, m_UsesBack = false;
};

// The park's lock, the only part of the simulator the pages touch.
class CLockCounter : public IZooSimulator {
 public:
  // Keeps a balance, not a total: two Locks and one Unlock leave 1, and 0 after a test means the
  // calls were paired.
  void Lock() override { ++m_Locks; }
  void Unlock() override { --m_Locks; }
  bool AddExpenses(int32_t) override { return true; }
  void AddIncome(int32_t) override {}
  void AddPopularity(int32_t) override {}
  int32_t GetCash() const override { return 0; }
  int32_t GetStrongCurrency() const override { return 0; }
  bool SpendStrongCurrency(int32_t) override { return true; }
  void AddObject(CGpObject&) override {}
  void RemoveObject(CGpObject&) override {}
  int32_t GetTicketPrice() const override { return 0; }
  void IncTicketPrice(int32_t) override {}
  int m_Locks = 0;
};

// The game around the HUD: only the rating prompt's answers matter here.
class CFakeHost : public IHudHost {
 public:
  void QuitPark() override { ++m_Quits; }
  void OpenSocialMap() override {}
  int GetInventorySize() const override { return 0; }
  bool IsDialogOpen() const override { return false; }
  bool IsDailyGiftShown() const override { return m_Gift; }
  bool IsTutorial() const override { return m_Tutorial; }
  bool IsRated() const override { return m_Rated; }
  bool IsRaterEnabled() const override { return m_RaterEnabled; }
  // Leaves the same rated state as SetRated; only the count tells a test that the rating page was
  // opened.
  void RateGame() override {
    ++m_RatePagesOpened;
    m_Rated = true;
  }
  void SetRated() override { m_Rated = true; }
  bool m_Rated = false, m_RaterEnabled = true, m_Gift = false, m_Tutorial = false;
  int m_RatePagesOpened = 0;
  int m_Quits = 0;
};

class HudPages : public ui_test::UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    m_Map.SetSimulator(&m_Sim);
    m_Hud = new CMainUI();
    AddRoot(m_Hud);
    m_Hud->SetZooMap(&m_Map);
    m_Hud->SetHost(&m_Host);
    m_Hud->Create();
    m_Hud->SetPage(CMainUI::PAGE_SHOP, &m_Shop);
    m_Hud->SetPage(CMainUI::PAGE_INVENTORY, &m_Inventory);
    m_Hud->SetPage(CMainUI::PAGE_OPTIONS, &m_Options);
    m_Hud->Show(true, false);
    Frame();
  }
  void TearDown() override {
    m_Hud->Destroy();
    UIFixture::TearDown();
  }
  bool HasChild(Quorvane::CUIObject* node) const {
    for (auto* child : m_Hud->GetChildren())
      if (child == node) return true;
    return false;
  }
  void Press(int key) {
    m_Fake.Key(key, true);
    Frame();
    m_Fake.Key(key, false);
    Frame();
  }
  // True only when all three are visible, so a false result does not prove that all of them are
  // hidden.
  bool ParkControlsShown() const {
    return m_Hud->GetSideMenu()->GetVisible() && m_Hud->GetMapLayers()->GetVisible() &&
           m_Hud->GetSideNotif()->GetVisible();
  }

  // Taps the centre of the prompt's button.
  void Answer(const char* button) {
    Quorvane::CUIObject* node = m_Hud->GetRater()->FindChild(button);
    // A missing button ends Answer only: the failure is recorded, but the calling test carries on.
    ASSERT_NE(node, nullptr) << button;
    const int x = node->GetX() + node->GetWidth() / 2, y = node->GetY() + node->GetHeight() / 2;
    Down(x, y);
    Frame();
    Up(x, y);
    Frame();
  }

  CFakeHost m_Host;
  CZooMap m_Map;
  CLockCounter m_Sim;
  CFakePage m_Shop{"shop"}, m_Inventory{"inventory"}, m_Options{"options"};
  CMainUI* m_Hud = nullptr;
};

}  // namespace hud_test
