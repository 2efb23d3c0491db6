// The game scene's park HUD: made once the resources are loaded, given its pages and handed to the
// park and its simulator; and what it asks of the game.
#include "hud/day_summary.h"
#include "hud/hud_sim_bridge.h"
#include "hud/hud_sound.h"
#include "hud/hud_text.h"
#include "hud/main_ui.h"
#include "map/zoo_map.h"
#include "platform/os_tools.h"
#include "quests/quest_flags.h"
#include "quests/quest_manager.h"
#include "race/race_entry.h"
#include "race/race_ui.h"
#include "shell/game.h"
#include "shell/game_wiring.h"
#include "shell/ui_options.h"
#include "shop/daily_reward.h"
#include "shop/item_catalog.h"
#include "shop/shop_parts.h"
#include "shop/ui_inventory.h"
#include "shop/ui_shop.h"
#include "sim/simulator.h"
#include "ui/dialog_box.h"
#include "ui/dialog_input.h"

namespace {

// What the park HUD asks of the game.
class CGameHudHost : public IHudHost {
 public:
  explicit CGameHudHost(CGame& game) : m_Game(game) {}
  void QuitPark() override { m_Game.LeaveParkToMainMenu(); }
  void OpenSocialMap() override { m_Game.OpenSocialMap(); }
  int GetInventorySize() const override {
    return m_Game.GetShop() ? int(m_Game.GetShop()->GetCatalog().GetInventorySize()) : 0;
  }
  // One bit of the player's flags holds this, so SetRated ORs it in and leaves the other bits as
  // they are.
  bool IsRated() const override { return (m_Game.GetPlayer()->m_Flags & CPlayer::kFlagRated) != 0; }
  bool IsRaterEnabled() const override { return m_Game.GetConfig().m_EnableRater != 0; }
  // The player counts as rated as soon as the rater is opened; no result is waited for.
  void RateGame() override {
    COSTools::GetInstance()->OpenRater(m_Game.GetConfig().m_StoreAppId);
    SetRated();
  }
  void SetRated() override { m_Game.GetPlayer()->m_Flags |= CPlayer::kFlagRated; }
  bool IsTutorial() const override {
    return m_Game.GetQuests() && (m_Game.GetQuests()->GetQuestFlags() & QUEST_FLAG_TUTO);
  }
  bool IsDailyGiftShown() const override { return CDailyReward::Get()->IsWindowVisible(); }
  // Either shared box counts, and one that doesn't exist counts as closed.
  bool IsDialogOpen() const override {
    return (m_Game.GetDialogBox() && m_Game.GetDialogBox()->GetVisible()) ||
           (m_Game.GetDialogInput() && m_Game.GetDialogInput()->GetVisible());
  }

 private:
  CGame& m_Game;
};

}  // namespace

// Needs m_ZooMap to exist, as it is used unchecked; the shop, race entry and wiring may be absent.
void CGame::CreateHud() {
  SetHudText(m_LocalisedText.get(), &m_Fonts);
  // Passes the option's address, not its value, so m_Options must stay in place until DestroyHud
  // passes null.
  SetHudSoundOption(&m_Options.m_SoundOn);
  m_HudHost = std::make_unique<CGameHudHost>(*this);
  m_Hud = new CMainUI();
  m_Hud->SetHost(m_HudHost.get());
  m_Hud->SetZooMap(m_ZooMap.get());
  m_Hud->SetOnline(m_Config.m_Online != 0);  // the side menu's map button: online only
  m_Hud->Create();
  // Its pages: the shop, the inventory and the day summary.
  if (m_Shop) {
    m_Hud->SetPage(CMainUI::PAGE_SHOP, m_Shop->GetShopPage());
    m_Hud->SetPage(CMainUI::PAGE_INVENTORY, m_Shop->GetInventoryPage());
    m_Shop->GetHost().SetHud(m_Hud);
  }
  // Made only once: DestroyHud leaves it alone, so a rebuilt HUD gets the same page, and ShutDays
  // releases it.
  if (!m_DaySummary) m_DaySummary = new CUIDaySum(m_LocalisedText.get(), &m_Fonts);
  m_Hud->SetPage(CMainUI::PAGE_DAY_SUMMARY, m_DaySummary);
  if (m_RaceEntry) m_Hud->SetPage(CMainUI::PAGE_RACE, &m_RaceEntry->GetPage());
  m_Hud->SetPage(CMainUI::PAGE_OPTIONS, GetOptionsPage());
  m_Hud->Show(false, false);
  if (m_Wiring) m_Wiring->AttachHud(*m_Hud);
  m_ZooMap->SetHud(m_Hud);
  m_HudForSimulator = std::make_unique<CHudSimBridge>(*m_Hud);
  // The hooks are set as a whole, so they are copied, changed in one field and put back; a fresh
  // SSimHooks would drop the statistics and achievement hooks from StartDays.
  SSimHooks hooks = m_ZooMap->GetParkSimulator().GetHooks();
  hooks.m_Hud = m_HudForSimulator.get();
  m_ZooMap->GetParkSimulator().SetHooks(hooks);
  ConnectQuestsToHud();
}

// Does nothing without a HUD, so a second call is harmless. The quests, shop, park and simulator
// let go of the HUD before it is released.
void CGame::DestroyHud() {
  if (!m_Hud) return;
  DisconnectQuestsFromHud();
  if (m_Shop) m_Shop->GetHost().SetHud(nullptr);
  if (m_ZooMap) {
    m_ZooMap->SetHud(nullptr);
    SSimHooks hooks = m_ZooMap->GetParkSimulator().GetHooks();
    hooks.m_Hud = nullptr;
    m_ZooMap->GetParkSimulator().SetHooks(hooks);
  }
  // The bridge was built on *m_Hud, so it goes while the HUD still exists, and only after the
  // simulator's hook to it is cleared.
  m_HudForSimulator.reset();
  m_Hud->Destroy();
  m_Hud->Release();
  m_Hud = nullptr;
  // The HUD was given this host as a raw pointer, so the host is freed after the HUD's release.
  m_HudHost.reset();
  SetHudText(nullptr, nullptr);
  SetHudSoundOption(nullptr);
}
