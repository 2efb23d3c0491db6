// The game scene's quests: the tutorial and the warnings of the player's own park, saved with it,
// and what joins them to the park, the statistics, the item catalogue and the HUD's advisors.
#include "hud/hud_quest_bridge.h"
#include "hud/main_ui.h"
#include "map/zoo_map.h"
#include "quests/actor_dialog.h"
#include "quests/quest_manager.h"
#include "quests/quest_park.h"
#include "shell/game.h"
#include "shop/quest_catalog.h"
#include "shop/shop_hooks.h"
#include "shop/shop_parts.h"
#include "shop/ui_shop.h"
#include "sim/simulator.h"
#include "sim/stats.h"

namespace {

// The statistics' running totals as the quests read them.
class CGameQuestStats : public IQuestStats {
 public:
  explicit CGameQuestStats(const CStats& stats) : m_Stats(stats) {}
  int64_t Get(int statistic) const override { return m_Stats.Get(statistic); }

 private:
  const CStats& m_Stats;
};

// The shop's advisor speaks through the HUD's one advisor dialog, over the shop page.
class CGameShopAdvisor : public IShopAdvisor {
 public:
  explicit CGameShopAdvisor(CMainUI*& hud) : m_Hud(hud) {}
  void Open(int actor, const char* text) override {
    if (m_Hud) m_Hud->OpenActorDialog(actor, text, true);
  }
  bool IsOpen() const override {
    return m_Hud && m_Hud->GetActorDialog() && m_Hud->GetActorDialog()->GetVisible();
  }
  void Close() override {
    if (m_Hud) m_Hud->CloseActorDialog();
  }

 private:
  CMainUI*& m_Hud;  // the scene's pointer: null while the HUD is not there
};

}  // namespace

void CGame::StartQuests() {
  m_QuestPark = std::make_unique<CQuestPark>(*m_ZooMap, m_Player.get());
  if (m_Stats) {
    m_QuestStats = std::make_unique<CGameQuestStats>(*m_Stats);
    m_QuestPark->SetStats(m_QuestStats.get());
  }
  m_ShopAdvisor = std::make_unique<CGameShopAdvisor>(m_Hud);
  m_Quests = std::make_unique<CQuestManager>();
  SQuestHooks hooks;
  hooks.m_Park = m_QuestPark.get();
  hooks.m_Catalog = m_Shop ? &m_Shop->GetQuestCatalog() : nullptr;
  hooks.m_SocialFeatures = m_Config.m_Online != 0;
  hooks.m_RaterEnabled = m_Config.m_EnableRater != 0;
  m_Quests->SetHooks(hooks);
  m_QuestSave = m_Quests.get();
  m_ZooMap->SetQuestSave(m_QuestSave);
  SSimHooks simHooks = m_ZooMap->GetParkSimulator().GetHooks();
  simHooks.m_Quests = m_Quests.get();
  m_ZooMap->GetParkSimulator().SetHooks(simHooks);
}

void CGame::ConnectQuestsToHud() {
  if (!m_Quests || !m_Hud) return;
  // The advisors speak in the largest of the interface's text sizes.
  m_Hud->SetAdvisorFont(m_Fonts.back());
  auto bridge = std::make_unique<CHudQuestBridge>(*m_Hud, m_Quests.get());
  if (m_Shop && m_Shop->GetShopPage()) {
    CUIShop* shop = m_Shop->GetShopPage();
    bridge->SetShopScroll([shop](const char* uid) {
      shop->PrepareCarousel();
      shop->ScrollToItemData(uid);
    });
  }
  m_QuestHud = std::move(bridge);
  SQuestHooks hooks = m_Quests->GetHooks();
  hooks.m_Hud = m_QuestHud.get();
  m_Quests->SetHooks(hooks);
  m_Quests->SetupSideMenu();
}

void CGame::DisconnectQuestsFromHud() {
  if (m_Quests) {
    SQuestHooks hooks = m_Quests->GetHooks();
    hooks.m_Hud = nullptr;
    m_Quests->SetHooks(hooks);
  }
  m_QuestHud.reset();
}

void CGame::ShutQuests() {
  m_QuestSave = nullptr;
  if (m_ZooMap) m_ZooMap->SetQuestSave(nullptr);
  m_Quests.reset();
  m_QuestHud.reset();
  m_QuestStats.reset();
  m_QuestPark.reset();
  m_ShopAdvisor.reset();
}
