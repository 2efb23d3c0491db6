// The game scene's online layer: the game-server client and its managers, the social map state,
// the way the park's side menu leaves for it, and the friends' mail shown over the park.
#include <algorithm>
#include <optional>
#include <string>

#include "base/system.h"
#include "hud/bonus.h"
#include "hud/main_ui.h"
#include "hud/side_notif.h"
#include "map/park_frame_hooks.h"
#include "map/zoo_map.h"
#include "objects/gp_object.h"
#include "objects/park_characters.h"
#include "online/notification_hooks.h"
#include "online/online_services.h"
#include "online/server_address.h"
#include "online/ui/social_map.h"
#include "online/ui/ui_announcement.h"
#include "online/ui/ui_loan_response.h"
#include "online/ui/ui_notification.h"
#include "platform/platform.h"
#include "platform/system_ui.h"
#include "resources/localised_text.h"
#include "resources/rsc_manager.h"
#include "shell/game.h"
#include "shell/game_state_controller.h"
#include "shell/load_menu.h"
#include "shell/shell_hooks.h"
#include "shop/item_catalog.h"
#include "shop/shop_parts.h"
#include "sim/animal_logic_rsc.h"
#include "sim/sim_config_rsc.h"
#include "sim/simulator.h"
#include "sim/stats.h"
#include "sim/stats_rewards.h"
#include "sim/stats_rewards_hooks.h"
#include "ui/ui_handler.h"

namespace {

constexpr uint32_t kMailPriority = 1;
constexpr uint32_t kAnnouncementPriority = 12;  // over the HUD, under the shared dialogs

// What the notification manager asks of the park, its HUD and the mail panel.
class CGameMailHost : public INotificationHost {
 public:
  CGameMailHost(CGame& game, CUINotification& panel) : m_Game(game), m_Panel(panel) {}

  void CreditGift(int32_t amount) override {
    if (CZooMap* park = m_Game.GetZooMap()) park->GetParkSimulator().AddIncome(amount, true);
    if (CMainUI* hud = m_Game.GetHud(); hud && hud->GetBonus())
      hud->GetBonus()->ShowBonus(CUIBonus::BONUS_QUEST_CASH, amount);
  }
  void StoreBorrowed(const std::string& udid, const std::string& folder, CJSONObject* loan) override {
    CZooMap* park = m_Game.GetZooMap();
    CItemCatalog* catalog = m_Game.GetShop() ? &m_Game.GetShop()->GetCatalog() : nullptr;
    if (!park || !catalog) return;
    CGpObject* animal = nullptr;
    if (folder == "animals") {
      // Only an animal this game knows: a peer's unknown name makes nothing.
      auto* logic = dynamic_cast<CAnimalLogicRsc*>(g_RscManager.GetLogicRsc(udid.c_str()));
      if (!logic) return;
      animal = park->GetCharacters().CreateAnimal(park);
      animal->SetResources(logic, nullptr);
      animal->SetAcquisition(CGpObject::ACQUIRED_INVENTORY);
      animal->SetBorrowed(loan);
    }
    if (!catalog->StoreItem(udid.c_str(), animal)) {
      delete animal;
      return;
    }
    if (CMainUI* hud = m_Game.GetHud(); hud && hud->GetBonus())
      hud->GetBonus()->ShowBonus(CUIBonus::BONUS_ITEM_STORED, 1);
  }
  bool KeepCredited(const std::string& ids) override {
    m_Game.GetOptions().m_CreditedMail = ids.c_str();
    m_Game.AutoSave(false);
    return !g_LastSaveFailed && m_Game.CanSave();
  }
  int32_t GetLoanLength() override { return static_cast<int32_t>(CSimConfigRsc::m_LoanLength); }
  void AddMailEntry() override {
    if (CUISideNotif* notes = SideNotes()) notes->AddNotif(NOTIF_MAIL, &OnMailEntry, this, nullptr);
  }
  void RemoveMailEntry() override {
    if (CUISideNotif* notes = SideNotes()) notes->RemoveNotif(NOTIF_MAIL, &OnMailEntry, this, nullptr);
  }
  void ShowMail(const SMail& mail) override {
    Quorvane::CLocalisedText* texts = m_Game.GetLocalisedText();
    if (!texts) return;
    const auto withTag = [texts](const char* key, const char* tag, const std::string& value) {
      texts->SetTag(tag, value.c_str());
      std::string text = texts->GetTagged(key).GetData();
      texts->ClearTag(tag);
      return text;
    };
    m_Panel.SetFrom(withTag("notification_mail_from", "sender", mail.sender).c_str());
    const std::string object = mail.objectIsTextId ? texts->Get(mail.objectText.c_str()) : mail.objectText;
    m_Panel.SetObject(withTag(mail.objectKey.c_str(), "object", object).c_str());
    if (mail.messageKey.empty()) {
      m_Panel.SetMessage(mail.message.c_str());
    } else {
      texts->SetTag("amount", std::to_string(mail.amount).c_str());
      m_Panel.SetMessage(
          withTag(mail.messageKey.c_str(), "loanlength", std::to_string(mail.loanLength)).c_str());
      texts->ClearTag("amount");
    }
    m_Panel.Show();
  }

 private:
  // Null while the HUD is not there, which is why both callers test the result.
  CUISideNotif* SideNotes() const { return m_Game.GetHud() ? m_Game.GetHud()->GetSideNotif() : nullptr; }
  static bool OnMailEntry(void* host, void*) {
    if (COnlineServices* online = static_cast<CGameMailHost*>(host)->m_Game.GetOnline())
      online->GetNotifications().ShowNotifications();
    return true;
  }

  CGame& m_Game;
  CUINotification& m_Panel;
};

constexpr uint32_t kLoanPriority = 8;

// The friends' requests to borrow the park's animals, as the park map sees them, and its asks
// and answers.
class CGameLoans : public IZooLoanRequests, public IZooLoans {
 public:
  // The panel is created with one reference owned here and registered for input; the destructor
  // takes it out of the handler before releasing it. Peek can return null there, and then only the
  // release is left to do.
  CGameLoans(CGame& game, COnlineServices& online) : m_Game(game), m_Online(online) {
    m_Panel = new CUILoanResponse();
    m_Panel->SetAnswerCallback(this, &OnAnswer);
    Quorvane::CUIHandler::Get()->RegisterUI(m_Panel, kLoanPriority);
  }
  ~CGameLoans() override {
    if (Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Peek()) handler->RemoveUI(m_Panel);
    m_Panel->Release();
  }
  // A copy would release the same panel twice, and the panel's answer callback holds this object's
  // address.
  CGameLoans(const CGameLoans&) = delete;
  CGameLoans& operator=(const CGameLoans&) = delete;

  int GetLoanRequestCount() const override { return int(Asks().size()); }
  // The negative check comes before the cast, which would turn -1 into a huge index. With two
  // requests, indexes 0 and 1 give a request, while -1 and 2 give null.
  CJSONObject* GetLoanRequest(int index) const override {
    return index >= 0 && size_t(index) < Asks().size() ? Asks()[size_t(index)] : nullptr;
  }
  // An index out of range is ignored, since GetLoanRequest answers it with null.
  void RemoveLoanRequest(int index) override {
    if (CJSONObject* request = GetLoanRequest(index)) m_Online.GetNotifications().RemoveLoan(request);
  }

  // The request is sent and its reply ignored, as the callback is empty. Null arguments become
  // empty strings because a string cannot be built from a null pointer.
  void AskLoan(const char* ownerId, const char* instanceId, const char* logicUid) override {
    m_Online.GetServer().AskLoan([](CGameServerRequest*) {}, this, ownerId ? ownerId : "",
                                 instanceId ? instanceId : "", logicUid ? logicUid : "");
  }
  // Shows nothing for an animal without a pending request. Each line is copied out before its tag
  // is cleared; the object line takes the translated loan request text as its tag value.
  void OpenLoanResponse(CGpObject& animal) override {
    Quorvane::CLocalisedText* texts = m_Game.GetLocalisedText();
    CJSONObject* request = animal.GetLoanRequest();
    if (!texts || !request) return;
    texts->SetTag("sender", request->GetString("fromName").c_str());
    const std::string from = texts->GetTagged("notification_mail_from").GetData();
    texts->ClearTag("sender");
    texts->SetTag("object", texts->Get("notification_mail_object_loan_request"));
    const std::string object = texts->GetTagged("notification_mail_object").GetData();
    texts->ClearTag("object");
    m_Panel->Setup(request, animal, from.c_str(), object.c_str());
    m_Panel->Show();
  }
  void Draw() {
    if (m_Panel->GetVisible()) m_Panel->Draw();
  }
  void Update() { m_Panel->Update(); }
  CUILoanResponse* GetPanel() const { return m_Panel; }

 private:
  const std::vector<CJSONObject*>& Asks() const { return m_Online.GetNotifications().GetLoanAsks(); }
  // The server side is answered through the notifications first, then the park acts on the same
  // decision if there is one.
  static void OnAnswer(void* loans, CJSONObject* request, bool accepted) {
    auto* self = static_cast<CGameLoans*>(loans);
    self->m_Online.GetNotifications().RespondNotification(request, accepted);
    if (CZooMap* park = self->m_Game.GetZooMap()) park->HandleLoan(accepted);
  }

  CGame& m_Game;
  COnlineServices& m_Online;
  CUILoanResponse* m_Panel = nullptr;  // one reference
};

// The loading screen's wait for the announcements and their banners.
class CGameAnnouncements : public IShellAnnouncements {
 public:
  explicit CGameAnnouncements(CAnnounceManager& manager) : m_Manager(manager) {}
  void Reset() override {
    m_GaveUp = false;
    m_Manager.Reset();
  }
  void Update() override { m_Manager.Update(Quorvane::g_System.GetFrameStep()); }
  // A failure also counts as finished, so the loading screen does not wait for announcements that
  // will not come.
  bool IsFinished() const override {
    return m_GaveUp || m_Manager.GetState() == CAnnounceManager::STATE_FAILED ||
           m_Manager.GetState() == CAnnounceManager::STATE_READY;
  }
  void GiveUp() override {
    // A new run of the manager: answers still to come for the old one are dropped.
    m_Manager.Reset();
    // Keeps IsFinished true whatever state the restarted manager goes through, until Reset clears
    // the flag.
    m_GaveUp = true;
  }

 private:
  CAnnounceManager& m_Manager;
  bool m_GaveUp = false;
};

// The server rewards' requests, over the game-server client.
class CGameRewardServer : public IRewardServer {
 public:
  explicit CGameRewardServer(CGameServer& server) : m_Server(server) {}
  void GetMyRewards(RewardsDone done, void* user) override {
    m_Server.GetMyRewards(
        [done, user](CGameServerRequest* r) {
          std::vector<std::string> ids;
          const CJSONType* data = r->GetStatus() == 0 ? r->GetData() : nullptr;
          if (data && data->GetType() == JSONType::Array) {
            const CJSONObject* list = data->AsObject();
            for (size_t i = 0; i < list->GetMemberCount(); ++i) {
              const CJSONType* element = list->GetMemberAt(i);
              if (element->GetType() == JSONType::Object) ids.push_back(element->AsObject()->GetString("id"));
            }
          }
          done(user, r->GetStatus(), ids);
        },
        this);
  }
  void AckReward(const std::string& rewardId, AckDone done, void* user) override {
    m_Server.AckReward(
        [done, user, rewardId](CGameServerRequest* r) {
          const CJSONType* data = r->GetStatus() == 0 ? r->GetData() : nullptr;
          const CJSONObject* fields =
              data && data->GetType() == JSONType::Object ? data->AsObject() : nullptr;
          done(user, r->GetStatus(), rewardId, fields != nullptr,
               fields ? fields->GetString("rewardType") : "", fields ? fields->GetString("rewardData") : "");
        },
        this, rewardId);
  }

 private:
  CGameServer& m_Server;
};

}  // namespace

void CGame::StartOnline() {
  // The server of this run's --server, else the one the player opted in to before. An address the
  // rules refuse (edited in the save) keeps the game offline.
  const std::string url = m_ServerUrl.empty() ? std::string(m_Options.m_Server.GetData()) : m_ServerUrl;
  std::string why;
  std::optional<SServerAddress> server = url.empty() ? std::nullopt : ParseServerAddress(url, &why);
  if (server)
    m_Options.m_Server = url.c_str();
  else if (!url.empty() && platform::P().ui)
    platform::P().ui->Log("The game server %s is not used: %s", url.c_str(), why.c_str());
  m_Online = std::make_unique<COnlineServices>(
      m_Config, platform::P().app ? platform::P().app->AppVersion() : std::string(),
      COnlineServices::kDesktopPlatform, server);
  s_CompatibilityIssue = false;  // a new client: no server has refused it yet
  m_RewardServer = std::make_unique<CGameRewardServer>(m_Online->GetServer());
  CBalanceManager::Get()->SetServer(m_RewardServer.get());
}

void CGame::KeepServerChoice() {
  if (!m_ServerUrl.empty() && m_Config.m_Online) m_Options.m_Server = m_ServerUrl.c_str();
}

void CGame::LeaveServer() {
  m_Options.m_Server = "";
  m_ServerUrl.clear();
  if (m_Online) m_Online->GoOffline();
  if (m_Hud) m_Hud->SetOnline(false);
  SaveProfile();
}

void CGame::RegisterOnlineStates(CGameStateController& controller) {
  if (!m_SocialMap) m_SocialMap = new CSocialMap(m_Online->GetServer());
  m_SocialMap->SetWebHost(m_Online->GetSettings().webHost);
  controller.RegisterState(m_SocialMap, CSocialMap::kStateName);
  m_ShellAnnouncements = std::make_unique<CGameAnnouncements>(m_Online->GetAnnouncements());
  if (m_LoadMenu) m_LoadMenu->SetAnnouncements(m_ShellAnnouncements.get());
}

void CGame::UpdateOnline() {
  if (!m_Online) return;
  m_Online->Update();
  // The warning shows once the texts are known, with the store's link (CompatibilityIssueHandler).
  if (m_Online->TakeCompatibilityIssue()) s_CompatibilityIssue = true;
  // The mail is fetched and shown only over the own park, with its HUD, once the player has a
  // profile on the server; at once on arriving.
  const bool inPark = m_Hud && CGameStateController::Get()->IsCurrentState(kParkState) &&
                      m_Hud->GetVisible() && m_Online->GetServer().HasIdentity();
  if (m_Hud && !m_AnnouncementPanel) {
    // The banner the park shows once as the player arrives (the simulator asks for it).
    m_AnnouncementPanel = new CUIAnnouncement();
    Quorvane::CUIHandler::Get()->RegisterUI(m_AnnouncementPanel, kAnnouncementPriority);
    m_Hud->SetAnnouncements(m_AnnouncementPanel,
                            [this] { return m_Online->GetAnnouncements().TakeNextToShow(); });
  }
  if (m_AnnouncementPanel) m_AnnouncementPanel->Update();
  // The park's HUD takes the touches it covers: whatever asks for it (an advisor's words, the
  // daily gift) while the social map shows, it stays away until the map is left.
  if (m_Hud && m_Hud->GetVisible() && CGameStateController::Get()->IsCurrentState(CSocialMap::kStateName))
    m_Hud->Show(false, false);
  if (inPark && !m_MailPanel) {
    m_MailPanel = new CUINotification();
    m_MailPanel->SetClosedCallback(
        this, [](void* game) { static_cast<CGame*>(game)->m_Online->GetNotifications().OnMailClosed(); });
    m_MailHost = std::make_unique<CGameMailHost>(*this, *m_MailPanel);
    m_Online->SetNotificationHost(m_MailHost.get());
    m_Online->GetNotifications().LoadCredited(m_Options.m_CreditedMail.GetData());
    Quorvane::CUIHandler::Get()->RegisterUI(m_MailPanel, kMailPriority);
    auto loans = std::make_unique<CGameLoans>(*this, *m_Online);
    m_ZooMap->SetLoanRequests(loans.get());
    m_ZooMap->SetLoans(loans.get());
    m_FriendMap->SetLoans(loans.get());
    m_Loans = std::move(loans);
  }
  if (inPark && !m_WasInPark) {
    m_Online->GetNotifications().m_PollTimer = 0;
    // The server's rewards, at each arrival in the park (and on resume, CGame::Resume).
    CBalanceManager::Get()->RefreshBalance();
  }
  m_WasInPark = inPark;
  if (inPark) m_Online->GetNotifications().Update(Quorvane::g_System.GetGameStep());
  if (m_MailPanel) m_MailPanel->Update();
  if (m_Loans) static_cast<CGameLoans&>(*m_Loans).Update();
}

void CGame::DrawOnline() {
  if (m_AnnouncementPanel && m_AnnouncementPanel->GetVisible()) m_AnnouncementPanel->Draw();
  if (m_MailPanel && m_MailPanel->GetVisible()) m_MailPanel->Draw();
  if (m_Loans) static_cast<CGameLoans&>(*m_Loans).Draw();
}

void CGame::ShutOnline() {
  // The state controller has ended the current state: the map goes before the client it uses.
  delete m_SocialMap;
  m_SocialMap = nullptr;
  if (m_Online) m_Online->SetNotificationHost(nullptr);
  m_MailHost.reset();
  if (CBalanceManager::Get()->GetServer() == m_RewardServer.get()) CBalanceManager::Get()->SetServer(nullptr);
  m_RewardServer.reset();
  for (CZooMap* map : {m_ZooMap.get(), m_FriendMap.get()}) {
    if (!map) continue;
    map->SetLoans(nullptr);
    map->SetLoanRequests(nullptr);
  }
  m_Loans.reset();
  if (m_LoadMenu) m_LoadMenu->SetAnnouncements(nullptr);
  if (m_Hud) m_Hud->SetAnnouncements(nullptr, nullptr);
  if (m_AnnouncementPanel) {
    if (Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Peek()) handler->RemoveUI(m_AnnouncementPanel);
    m_AnnouncementPanel->Release();
  }
  m_AnnouncementPanel = nullptr;
  m_ShellAnnouncements.reset();
  if (m_MailPanel) {
    if (Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Peek()) handler->RemoveUI(m_MailPanel);
    m_MailPanel->Release();
  }
  m_MailPanel = nullptr;
  m_Online.reset();
}

void CGame::UploadCloudSave() {
  if (!m_Online || !m_Save || !m_ZooMap) return;
  const CSimulator& sim = m_ZooMap->GetParkSimulator();
  SCloudSaveMeta meta;
  // A negative popularity is sent as 0, so -3 becomes 0 and 12 stays 12.
  meta.popularity = std::max(0, sim.GetPopularity());
  meta.playTimeCycles = m_Stats ? static_cast<int32_t>(m_Stats->Get(CStats::PLAY_PERIODS)) : 0;
  meta.ticketPrice = sim.GetTicketPrice();
  m_Online->GetCloud().Save(*m_Save, m_Player->m_SaveCounter, meta);
}

void CGame::OpenSocialMap() {
  CGameStateController* controller = CGameStateController::Get();
  // Leaving here when the state is not registered matters: the suspension and the lock below are
  // undone only on the return from the map, so they must not happen without it.
  if (!m_SocialMap || !controller->FindState(CSocialMap::kStateName)) return;
  controller->Start(CSocialMap::kStateName);
  if (m_Hud) m_Hud->Show(false, false);
  // Nothing of a visited park reaches the player's statistics or moves the own park meanwhile;
  // the return to the park (OnStateDone) undoes both.
  if (m_Stats) ++m_Stats->m_SuspendCount;
  if (m_ZooMap) m_ZooMap->GetParkSimulator().Lock();
}
