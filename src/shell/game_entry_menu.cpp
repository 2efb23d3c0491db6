#include "shell/game_entry_menu.h"

#include "base/chunk_parser.h"
#include "base/save.h"
#include "base/system.h"
#include "online/game_server.h"
#include "online/online_services.h"
#include "online/profile_requests.h"
#include "platform/platform.h"
#include "platform/system_ui.h"
#include "resources/localised_text.h"
#include "resources/rsc_manager.h"
#include "shell/game.h"
#include "shell/nickname.h"
#include "sim/stats.h"
#include "ui/dialog_box.h"
#include "ui/dialog_input.h"
#include "ui/screen.h"
#include "ui/ui_handler.h"
#include "ui/ui_sprite.h"

namespace {

const char* Text(const char* key) {
  Quorvane::CLocalisedText* texts = g_GamePtr ? g_GamePtr->GetLocalisedText() : nullptr;
  return texts ? texts->Get(key) : key;
}

bool Online() {
  return g_GamePtr && g_GamePtr->GetConfig().m_Online && g_GamePtr->GetOnline();
}

// How far a save's park has come: its days, with the part of the day reached. Negative when its
// day length could not have been written by the game.
double DayReached(const Quorvane::CSave& save) {
  const Quorvane::SSaveChunk* sim = save.FindChunk("SIM");
  if (!sim) return 0;
  Quorvane::CChunkParser chunk(sim, true);
  const float length = chunk.F32("ddur");
  if (!(length > 0)) return -1;
  return double(chunk.U32("day")) + double(chunk.F32("time")) / double(length);
}

}  // namespace

CGameEntryMenu::~CGameEntryMenu() {
  ReleaseUI();
}

void CGameEntryMenu::Start() {
  m_Done = false;
  // A name that no longer passes the rules (an old or edited save) is asked for again; the
  // profile's "sc" word plays no part.
  CPlayer* player = g_GamePtr ? g_GamePtr->GetPlayer() : nullptr;
  m_Nickname = player ? nickname::Clean(player->m_Nickname.GetData()) : std::string();
  m_NeedsProfile = nickname::Judge(m_Nickname) != nickname::EVerdict::Accepted;
  if (m_NeedsProfile)
    m_Nickname.clear();
  else if (player)
    player->m_Nickname = m_Nickname.c_str();
  // This platform has no games service of its own that would sign in first.
  m_Step = STEP_CHECK_PROFILE;
  BuildUI();
  if (platform::P().app) platform::P().app->SetClearColor({0, 0, 0, 1});
}

void CGameEntryMenu::BuildUI() {
  ReleaseUI();
  m_Background = new Quorvane::CUISprite();
  Quorvane::CUIDisplayParam full(Quorvane::CUIDisplayParam::ALL_FLAGS, 0, 0, 1, 1, false);
  if (CScreen::s_ScreenAR == 1) full.Scale(1, 0.75f, Quorvane::UI_ANCHOR_CENTRE);
  m_Background->AddDisplayParam(full);
  m_Background->SetTexture(g_RscManager.GetRscPath("loading/texture_vanilla").c_str());
  Quorvane::CUIHandler::Get()->RegisterUI(m_Background, 0);
}

void CGameEntryMenu::ReleaseUI() {
  if (!m_Background) return;
  if (Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Peek()) handler->RemoveUI(m_Background);
  m_Background->Release();
  m_Background = nullptr;
}

void CGameEntryMenu::Update() {
  if (m_Step == STEP_CHECK_PROFILE)
    UpdateCheckProfile();
  else if (m_Step == STEP_FINISH)
    Finish();
  if (m_Background) m_Background->Update();
}

void CGameEntryMenu::UpdateCheckProfile() {
  if (m_NeedsProfile || nickname::Length(m_Nickname) < nickname::kMinLength) {
    BeginNicknameInput();
    return;
  }
  if (Quorvane::CLocalisedText* texts = g_GamePtr->GetLocalisedText())
    texts->SetTag("player", m_Nickname.c_str());
  const CPlayer* player = g_GamePtr->GetPlayer();
  if (!player->m_ServerId.IsEmpty() && !player->m_ServerToken.IsEmpty())
    CheckGameSave();
  else
    CreateProfile();
}

void CGameEntryMenu::BeginNicknameInput() {
  m_Step = STEP_NICKNAME;
  Quorvane::CUIDialogInput* input = g_GamePtr ? g_GamePtr->GetDialogInput() : nullptr;
  if (!input) return;
  Quorvane::SInputInfo info;
  info.m_Title = Text("choose_a_nickname");
  info.m_InitialText = m_Nickname.c_str();
  if (nickname::Length(m_Nickname) < nickname::kMinLength) info.m_Placeholder = Text("choose_a_nickname");
  info.m_MaxLength = nickname::kMaxLength;
  info.m_Callback = &NicknameInputCB;
  info.m_UserData = this;
  input->Show(info);
}

bool CGameEntryMenu::NicknameInputCB(void* menu, const char* text) {
  return static_cast<CGameEntryMenu*>(menu)->OnNicknameInput(text);
}

bool CGameEntryMenu::OnNicknameInput(const char* text) {
  if (!text || !*text) {
    m_Step = STEP_QUIT_QUESTION;
    Quorvane::SDialogInfo info;
    info.m_Title = Text("title_warning");
    info.m_Message = Text("question_quit_game");
    info.m_ButtonLabels = {Text("answer_yes"), Text("answer_no")};
    info.m_Callback = &QuitAnswerCB;
    info.m_UserData = this;
    g_GamePtr->GetDialogBox()->Show(info);
    return true;
  }
  const std::string cleaned = nickname::Clean(text);
  switch (nickname::Judge(cleaned)) {
    case nickname::EVerdict::TooShort:
      return false;
    case nickname::EVerdict::TooLong: {
      Quorvane::SDialogInfo info;
      info.m_Title = Text("title_warning");
      info.m_Message = Text("nickname_too_long");
      info.m_ButtonLabels = {"OK"};
      g_GamePtr->GetDialogBox()->Show(info);
      return false;
    }
    case nickname::EVerdict::Accepted:
      break;
  }
  m_Nickname = cleaned;
  m_NeedsProfile = false;
  CPlayer* player = g_GamePtr->GetPlayer();
  player->m_Nickname = cleaned.c_str();
  if (Quorvane::CLocalisedText* texts = g_GamePtr->GetLocalisedText())
    texts->SetTag("player", cleaned.c_str());
  if (!player->m_ServerId.IsEmpty())
    ChangeNickname();
  else
    CreateProfile();
  return true;
}

void CGameEntryMenu::QuitAnswerCB(void* menu, const Quorvane::SDialogInfo& /*info*/, int32_t button) {
  CGameEntryMenu* self = static_cast<CGameEntryMenu*>(menu);
  if (button == 0) {
    Quorvane::g_System.Quit();
    self->m_Step = STEP_FINISH;
    return;
  }
  // "No" means the player wants to play after all: the name is asked for again.
  self->BeginNicknameInput();
}

void CGameEntryMenu::CreateProfile() {
  m_Step = STEP_CREATE_PROFILE;
  // The game server makes the profile; offline the request fails at once and the local profile
  // is all there is. Either way the game goes on to save and load.
  if (!Online()) {
    m_Step = STEP_FINISH;
    return;
  }
  std::weak_ptr<int> alive = m_Alive;
  CreateOnlineProfile(g_GamePtr->GetOnline()->GetServer(), *g_GamePtr->GetPlayer(), m_Nickname,
                      [this, alive](bool) {
                        if (!alive.expired() && m_Step == STEP_CREATE_PROFILE) m_Step = STEP_FINISH;
                      });
}

void CGameEntryMenu::ChangeNickname() {
  m_Step = STEP_UPDATE_NICKNAME;
  // The rename is sent; the save check follows whatever the answer (offline it fails at once).
  if (!Online()) return CheckGameSave();
  g_GamePtr->GetOnline()->SetIdentity(*g_GamePtr->GetPlayer());
  CGameServer::SProfileDetails details;
  details.name = CleanNickname(m_Nickname);
  std::weak_ptr<int> alive = m_Alive;
  g_GamePtr->GetOnline()->GetServer().SetProfileDetails(
      [this, alive](CGameServerRequest*) {
        if (!alive.expired() && m_Step == STEP_UPDATE_NICKNAME) CheckGameSave();
      },
      this, details);
}

void CGameEntryMenu::CheckGameSave() {
  // Offline there is no cloud save to compare with.
  if (!Online()) {
    m_Step = STEP_FINISH;
    return;
  }
  m_Step = STEP_CHECK_SAVE;
  g_GamePtr->GetOnline()->SetIdentity(*g_GamePtr->GetPlayer());
  m_Restore = std::make_unique<CCloudRestore>(g_GamePtr->GetOnline()->GetServer(), *this);
  m_Restore->Check();
}

int32_t CGameEntryMenu::GetLocalPlayTime() {
  const CStats* stats = g_GamePtr ? g_GamePtr->GetStats() : nullptr;
  return stats ? static_cast<int32_t>(stats->Get(CStats::PLAY_PERIODS)) : 0;
}

bool CGameEntryMenu::IsAtLeastLocal(Quorvane::CSave& serverSave) {
  CStats serverStats;
  serverStats.Deserialize(serverSave);
  const Quorvane::CSave* local = g_GamePtr->GetSave();
  const double serverDay = DayReached(serverSave), localDay = local ? DayReached(*local) : 0;
  const bool newer = static_cast<int64_t>(serverStats.Get(CStats::PLAY_PERIODS)) >= GetLocalPlayTime() &&
                     serverDay >= 0 && serverDay >= localDay;
  if (!newer && platform::P().ui)
    platform::P().ui->Log(
        "The server's save is not taken: played %u periods to day %.2f, here %d to day %.2f",
        serverStats.Get(CStats::PLAY_PERIODS), serverDay, GetLocalPlayTime(), localDay);
  return newer;
}

bool CGameEntryMenu::Restore(const std::string& base64) {
  const bool taken = g_GamePtr->LoadGameSaveFromB64(base64.c_str());
  if (platform::P().ui)
    platform::P().ui->Log(taken ? "The server's save is restored" : "The server's save does not load");
  return taken;
}

void CGameEntryMenu::ShowRetry(const std::string& textId) {
  Quorvane::SDialogInfo info;
  info.m_Title = Text("title_warning");
  info.m_Message = Text(textId.c_str());
  info.m_ButtonLabels = {Text("answer_yes"), Text("answer_no")};
  info.m_Callback = &RetryAnswerCB;
  info.m_UserData = this;
  g_GamePtr->GetDialogBox()->Show(info);
}

void CGameEntryMenu::RetryAnswerCB(void* menu, const Quorvane::SDialogInfo& /*info*/, int32_t button) {
  auto* self = static_cast<CGameEntryMenu*>(menu);
  if (self->m_Step != STEP_CHECK_SAVE) return;
  // Yes asks the server again; no (or a closed box) plays the save on this device.
  if (button == 0)
    self->CheckGameSave();
  else
    self->Continue();
}

void CGameEntryMenu::Continue() {
  if (m_Step == STEP_CHECK_SAVE) m_Step = STEP_FINISH;
}

void CGameEntryMenu::Finish() {
  // The profile is written with the save, so that a first start's nickname reaches the disk now.
  if (g_GamePtr && !g_GamePtr->SaveProfile()) {
    m_Step = STEP_SAVE_PROBLEM;
    ShowMessage("title_warning", "save_failed", g_GamePtr->GetSave()->GetLastError());
    return;
  }
  m_Done = true;
}

void CGameEntryMenu::ShowMessage(const char* titleKey, const char* textKey, const std::string& detail) {
  Quorvane::SDialogInfo info;
  info.m_Title = Text(titleKey);
  std::string message = Text(textKey);
  if (!detail.empty()) message += "\n" + detail;
  info.m_Message = message.c_str();
  info.m_ButtonLabels = {"OK"};
  info.m_Callback = &SaveProblemClosedCB;
  info.m_UserData = this;
  g_GamePtr->GetDialogBox()->Show(info);
}

void CGameEntryMenu::SaveProblemClosedCB(void* menu, const Quorvane::SDialogInfo& /*info*/,
                                         int32_t /*button*/) {
  // The player has read why: the game goes on, and the previous save stays untouched on disk.
  static_cast<CGameEntryMenu*>(menu)->m_Done = true;
}

void CGameEntryMenu::Draw() {
  if (m_Background) m_Background->Draw();
}

void CGameEntryMenu::End(const char* /*next*/) {
  ReleaseUI();
  // Answers still to come are for an entry that is over.
  m_Alive = std::make_shared<int>(0);
  m_Restore.reset();
}
