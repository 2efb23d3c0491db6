// The adapters of the daily gift and of the server rewards: what they pay goes to the player, the
// park's simulator and the item catalogue, and the HUD shows it (counters blink, bonus lines).
#include "hud/bonus.h"
#include "hud/info_bar.h"
#include "hud/main_ui.h"
#include "map/zoo_map.h"
#include "platform/platform.h"
#include "resources/rsc_manager.h"
#include "shell/game.h"
#include "shell/game_wiring.h"
#include "shop/daily_reward_hooks.h"
#include "shop/item_catalog.h"
#include "shop/shop_parts.h"
#include "sim/animal_logic_rsc.h"
#include "sim/simulator.h"
#include "sim/stats_rewards_hooks.h"

namespace {

CItemCatalog* Catalog(CGame& game) {
  return game.GetShop() ? &game.GetShop()->GetCatalog() : nullptr;
}

void ShowBonus(CGame& game, CUIBonus::EBonusType type, int32_t amount) {
  if (CMainUI* hud = game.GetHud()) hud->ShowBonus(IZooHud::EBonus(type), amount);
}

// One more of that item in the inventory, and on sale from now on; false for an unknown uid.
bool StoreAvailable(CGame& game, const char* uid) {
  CItemCatalog* catalog = Catalog(game);
  CItemCatalog::SItemData* record = catalog && uid ? catalog->Store(uid, nullptr) : nullptr;
  if (!record) return false;
  record->m_Flags |= CItemCatalog::FLAG_AVAILABLE;
  return true;
}

class CGameDailyRewardHooks : public IDailyRewardHooks {
 public:
  explicit CGameDailyRewardHooks(CGame& game) : m_Game(game) {}
  void BlinkCash() override {
    if (CUIInfoBar* bar = InfoBar()) bar->BlinkCash(true);
  }
  void BlinkAP() override {
    if (CUIInfoBar* bar = InfoBar()) bar->BlinkAP(true);
  }
  // The catalogue's records are in id order, so the same animal comes every time.
  const char* GetDailyAnimalUid() const override {
    const CItemCatalog* catalog = Catalog(m_Game);
    if (!catalog) return nullptr;
    for (const auto& [id, record] : catalog->GetRecords())
      if (record->m_Type == ITEM_ANIMAL && record->m_Logic && record->m_Logic->GetLockType() == LOCK_DAILY)
        return record->m_Logic->GetUID();
    return nullptr;
  }
  bool StoreItem(const char* uid) override { return StoreAvailable(m_Game, uid); }
  void ShowAnimalBonus() override { ShowBonus(m_Game, CUIBonus::BONUS_ITEM_STORED, 1); }
  void AutoSave(bool cloud) override { m_Game.AutoSave(cloud); }
  // This desktop build has no device reminders.
  void ScheduleReminder(double seconds) override {
    if (platform::ISystemUI* ui = platform::P().ui)
      ui->Log("Daily gift: the next one is ready in %.0f s (no reminder on this desktop)", seconds);
  }
  void ShowHud(bool visible) override {
    CMainUI* hud = m_Game.GetHud();
    CZooMap* park = m_Game.GetZooMap();
    if (hud) hud->Show(visible, park && park->GetParkMode() != CZooMap::PARK_OWN);
  }

 private:
  CUIInfoBar* InfoBar() const { return m_Game.GetHud() ? m_Game.GetHud()->GetInfoBar() : nullptr; }

  CGame& m_Game;
};

class CGameRewardTarget : public IRewardTarget {
 public:
  explicit CGameRewardTarget(CGame& game) : m_Game(game) {}
  void AddStrong(int32_t amount) override {
    if (CPlayer* player = m_Game.GetPlayer()) player->AddAP(amount);
    ShowBonus(m_Game, CUIBonus::BONUS_QUEST_AP, amount);
  }
  void AddIncome(int32_t amount) override {
    if (CZooMap* park = m_Game.GetZooMap()) park->GetParkSimulator().AddIncome(amount, true);
  }
  bool IsAnimal(const char* uid) const override {
    return uid && dynamic_cast<CAnimalLogicRsc*>(g_RscManager.GetLogicRsc(uid)) != nullptr;
  }
  void StoreAnimal(const char* uid) override {
    CItemCatalog* catalog = Catalog(m_Game);
    if (catalog && catalog->StoreItem(uid, nullptr)) ShowBonus(m_Game, CUIBonus::BONUS_ITEM_STORED, 1);
  }
  void AutoSave() override { m_Game.AutoSave(false); }

 private:
  CGame& m_Game;
};

}  // namespace

std::unique_ptr<IDailyRewardHooks> MakeDailyRewardHooks(CGame& game) {
  return std::make_unique<CGameDailyRewardHooks>(game);
}

std::unique_ptr<IRewardTarget> MakeRewardTarget(CGame& game) {
  return std::make_unique<CGameRewardTarget>(game);
}
