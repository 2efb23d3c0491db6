#include "shell/game.h"

#include <cmath>

#include "base/file_utils.h"
#include "base/hash.h"
#include "base/save.h"
#include "base/save_record.h"
#include "base/save_schema.h"
#include "base/system.h"
#include "graphics/sprite.h"
#include "graphics/sprite_texture_manager.h"
#include "graphics/system_services.h"
#include "hud/main_ui.h"
#include "map/park_chunk_view.h"
#include "map/zoo_map.h"
#include "objects/gp_object.h"
#include "objects/map_object_resources.h"
#include "online/online_services.h"
#include "online/remote_config.h"
#include "platform/input.h"
#include "platform/os_tools.h"
#include "platform/platform.h"
#include "quests/achievement_chunk_view.h"
#include "quests/achievement_park.h"
#include "quests/achievement_rsc.h"
#include "quests/quest_manager.h"
#include "quests/quest_park.h"
#include "quests/quest_rsc.h"
#include "race/race.h"
#include "race/race_config_rsc.h"
#include "race/race_entry.h"
#include "resources/localised_text.h"
#include "resources/localised_text_loader.h"
#include "resources/rsc_manager.h"
#include "shell/config/config_script.h"
#include "shell/config/data_set.h"
#include "shell/engine_test_state.h"
#include "shell/game_entry_menu.h"
#include "shell/game_state_controller.h"
#include "shell/game_wiring.h"
#include "shell/load_menu.h"
#include "shell/main_menu.h"
#include "shell/shell_hooks.h"
#include "shell/splash.h"
#include "shell/ui_options.h"
#include "shop/daily_reward.h"
#include "shop/shop_hooks.h"
#include "shop/shop_item_rsc.h"
#include "shop/shop_parts.h"
#include "sim/logic_resources.h"
#include "sim/simulator.h"
#include "sim/stats.h"
#include "sim/stats_chunk_view.h"
#include "sim/stats_rewards.h"
#include "ui/dialog_box.h"
#include "ui/dialog_input.h"
#include "ui/dialog_style.h"
#include "ui/screen.h"
#include "ui/ui_handler.h"
#include "ui/ui_resources.h"

using Quorvane::g_System;

CGame* g_GamePtr = nullptr;
bool CGame::s_CompatibilityIssue = false;
int64_t g_LastSaveTime = 0;
int64_t g_LastCloudSaveTime = 0;
bool g_LastSaveFailed = false;
bool g_SaveRefused = false;

namespace {

int64_t WallNow() {
  return platform::P().clock ? platform::P().clock->WallSeconds() : 0;
}

// Also due when the wall clock went back, so that setting the clock back never stops the saves.
bool Due(int64_t now, int64_t last, int64_t interval) {
  return now > last + interval || now < last;
}

std::unique_ptr<Quorvane::CSprite> MakeScreenSprite(const char* picture, platform::Color4B color) {
  auto sprite = std::make_unique<Quorvane::CSprite>();
  Quorvane::SSpriteData data;
  if (Quorvane::CSpriteTextureManager* textures = g_System.GetSpriteTextureManager())
    textures->GetSpriteData(picture, data);
  sprite->SetData(data);
  sprite->SetColor(color);
  return sprite;
}

bool IsState(const char* name) {
  // Peek, not Get: this runs during shutdown too, and must not bring the controller back.
  const CGameStateController* controller = CGameStateController::Peek();
  return controller && controller->IsCurrentState(name);
}

}  // namespace

CGame::CGame() = default;

int CGame::RefuseSave() {
  // Nothing may write to the folder now: the game ends before any state runs.
  const std::string text = "The saved park cannot be used: " + m_Save->GetRefusal() + ".";
  if (platform::ISystemUI* ui = platform::P().ui) ui->MessageBox(text, "File error");
  m_Save.reset();
  m_Initialized = true;  // so that Shut lets go of what was started
  return kSaveRefusedStatus;
}

CGame::~CGame() {
  Shut();
  if (g_GamePtr == this) g_GamePtr = nullptr;
}

int CGame::Initialize(const char* firstState) {
  // The states reach the game through the global; a game made without the application delegate
  // (the tests, the tools) is the one game all the same.
  if (!g_GamePtr) g_GamePtr = this;
  Quorvane::InitializeSystem();
  ReadConfigFile(m_Config);
  InitConfig(m_Config);
  COSTools::GetInstance();

  CScreen::DetectScreenType(0, 0);
  const SDataSetChoice dataSet = ChooseBestDataSet();
  g_RscManager.Initialize(dataSet.height, dataSet.format);
  CScreen::s_AuthoringHeight = g_RscManager.GetAuthoringHeight();

  m_SoundManager.Initialize();
  m_Player = std::make_unique<CPlayer>();
  if (platform::P().app) m_Version = ParseVersion(platform::P().app->AppVersion());
  RegisterMapObjectResources();
  RegisterLogicResources();
  Quorvane::RegisterUIResources();
  RegisterShopResources();
  RegisterRaceResources();
  RegisterQuestResources();

  Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Get();
  m_DialogBox = new Quorvane::CUIDialogBox();
  handler->RegisterUI(m_DialogBox, Quorvane::CUIDialogBox::UI_LAYER);
  m_DialogInput = new Quorvane::CUIDialogInput();
  handler->RegisterUI(m_DialogInput, Quorvane::CUIDialogInput::UI_LAYER);

  m_Save = std::make_unique<Quorvane::CSave>(false, kSaveVersion);
  m_Save->SetSchema(&SaveSchema());
  m_Save->RegisterAfterLoad(this, &CGame::AfterLoadCallback);
  g_LastSaveFailed = false;
  // With no "savegame.dat" the loader takes a whole ".tmp" or the ".old" backup instead.
  const bool loaded = m_Save->Exists() && m_Save->LoadFromDisk(nullptr);
  g_SaveRefused = !m_Save->GetRefusal().empty();
  if (g_SaveRefused) return RefuseSave();
  if (loaded) m_Options.Deserialize(m_Save.get());
  // ---- online layer: offline unless the player opted in to a server (--server, kept in the options);
  // the stored script applies at once offline, online the server refreshes it
  StartOnline();
  LoadConfigScript(m_Online->GetServer(), m_Config, m_Version);
  // ---- end of the online layer

  m_EngineTestState = std::make_unique<CEngineTestState>();
  m_Splash = std::make_unique<CSplash>();
  m_ZooMap = std::make_unique<CZooMap>();
  m_FriendMap = std::make_unique<CZooMap>();
  m_LoadMenu = std::make_unique<CLoadMenu>();
  m_GameEntryMenu = std::make_unique<CGameEntryMenu>();
  m_MainMenu = std::make_unique<CMainMenu>();
  for (CZooMap* map : {m_ZooMap.get(), m_FriendMap.get()}) map->SetPlayer(m_Player.get());
  m_ZooMap->SetSaveHost(this);
  // Shop: the own park's item catalogue (locks, inventory, the "catalog" chunk).
  m_Shop = std::make_unique<CShopParts>(*m_ZooMap);
  m_CatalogSave = &m_Shop->GetCatalog();
  m_ZooMap->SetCatalogSave(m_CatalogSave);
  m_ZooMap->SetQuestSave(m_QuestSave);
  // ---- The park's frame: its music plays the tracks of the edition the application id names ----
  for (CZooMap* map : {m_ZooMap.get(), m_FriendMap.get()}) map->GetMusic().SetEdition(m_Config.m_GameAppId);
  // ---- end of the park's frame ----
  CGameStateController* controller = CGameStateController::Get();
  controller->RegisterState(m_Splash.get(), "splash");
  controller->RegisterState(m_ZooMap.get(), kParkState);
  controller->RegisterState(m_FriendMap.get(), "friendMap");
  controller->RegisterState(m_LoadMenu.get(), "updateMenu");
  controller->RegisterState(m_GameEntryMenu.get(), "gameEntryMenu");
  controller->RegisterState(m_MainMenu.get(), "mainmenu");
  // Race: its state, and its page in the HUD.
  m_RaceEntry = std::make_unique<CRaceEntry>();
  controller->RegisterState(&m_RaceEntry->GetRace(), CRace::kStateName);
  controller->RegisterState(m_EngineTestState.get(), kEngineTestState);
  RegisterOnlineStates(*controller);  // online layer: the social map
  controller->m_DoneCallback = &CGame::OnStateDone;
  controller->m_DoneUserData = this;

  StartDays();
  StartQuests();
  // ---- The park's wiring: the frame, the daily gift and the rewards meet the rest of the game ----
  m_Wiring = std::make_unique<CGameWiring>(*this);
  m_Wiring->Attach();
  // ---- end of the park's wiring ----
  // Loaded before the first state starts: a run may start straight in the park, which builds
  // itself from these resources at once.
  g_RscManager.Preload(nullptr, true);
  // A run that skips the splash and the loading screen runs their end steps now.
  const bool fromSplash = std::string(firstState) == "splash";
  if (!fromSplash) {
    PostDzInit();
    PostLoadInit();
  }
  // The park state loads the saved park as it starts; a new one may be the sample park.
  const bool parkSaved = m_Save->FindChunk(CZooMap::kChunkName) != nullptr;
  controller->Start(firstState);
  // The ready-built park is a showcase, not a first park: no advisor interrupts it.
  if (m_SamplePark && !parkSaved && controller->IsCurrentState(kParkState) && m_ZooMap->BuildSamplePark() &&
      m_Quests)
    m_Quests->DropQuests();

  g_LastSaveTime = g_LastCloudSaveTime = WallNow();
  m_IdleTime = 0;
  m_PauseVeil = MakeScreenSprite("white.png", {0, 0, 0, 255});
  // The veil lets the park show through.
  m_PauseVeil->SetBlending(Quorvane::BLEND_ALPHA);
  if (CScreen::s_ScreenAR == 2) {
    m_LeftBar = MakeScreenSprite("black.png", {255, 255, 255, 255});
    m_RightBar = MakeScreenSprite("black.png", {255, 255, 255, 255});
  }
  g_System.ClearDeltaTime();
  m_Initialized = true;
  return 0;
}

int CGame::Update() {
  ++m_FramesSinceSave;
  CScreen::DetectScreenType(0, 0);
  if (s_CompatibilityIssue && m_LocalisedText && !m_CompatibilityWarningShown) CompatibilityIssueHandler();
  Quorvane::CUIHandler::Get()->Update();
  if (m_DialogBox) m_DialogBox->Update();
  if (m_DialogInput) m_DialogInput->Update();
  if (m_RaceEntry) m_RaceEntry->Update();
  // A paused park stands still: its state and its interface wait for the resume.
  if (!IsPaused()) CGameStateController::Get()->Update();
  if (m_Quests) m_Quests->Update(g_System.GetFrameStep());
  UpdateDays();
  if (m_Hud && !IsPaused()) m_Hud->Update();
  UpdateOnline();  // online layer: answers are handled, and their call-backs run, here

  const int running = g_System.Update();
  m_SoundManager.Update();

  Quorvane::CTouchManager& touches = g_System.GetTouchManager();
  if (running && !IsPaused()) {
    if (touches.GetTouchCount() > 0) {
      m_IdleTime = 0;
    } else if (CGameStateController::Get()->IsCurrentState("map")) {
      m_IdleTime += g_System.GetFrameStep();
      if (m_IdleTime > kIdlePauseSeconds) Pause(kIdleVeilAlpha);
    }
  }

  bool saved = false;
  if (m_Save && m_Save->PollBackgroundSave(saved)) ReportSave(saved);
  const int64_t now = WallNow();
  // The big park's file takes longer than a frame to reach the disk safely: it is written away
  // from the frame, from a copy taken now.
  if (running && Due(now, g_LastSaveTime, kAutoSaveSeconds))
    AutoSave(Due(now, g_LastCloudSaveTime, kCloudSaveSeconds), true);

  if (IsPaused()) {
    Quorvane::CTouchManager::STouch* first = touches.GetTouch(0);
    if (first && first->down) Resume();
  }
  return running;
}

void CGame::Draw() {
  if (IsPaused()) {
    DrawPausedScene();
    DrawPauseVeil();
  } else {
    if (m_PausedSceneDrawn) m_PausedScene.Clear();
    m_PausedSceneDrawn = false;
    DrawScene();
  }
  if (m_DialogInput) m_DialogInput->Draw();
  if (m_DialogBox) m_DialogBox->Draw();
  DrawSideBars();
  g_System.Flush();
}

void CGame::DrawScene() {
  CGameStateController::Get()->Draw();
  if (m_Hud) m_Hud->Draw();
  DrawOnline();  // online layer: the friends' mail
  DrawDays();
}

void CGame::DrawPausedScene() {
  platform::IRenderer* renderer = g_System.GetRenderer();
  const SScreenSizeF size = CScreen::s_ScreenSizeF;
  if (!m_PausedSceneDrawn || size.width != m_PausedSceneSize.width ||
      size.height != m_PausedSceneSize.height) {
    m_PausedScene.Clear();
    m_PausedSceneDrawn = true;
    m_PausedSceneSize = size;
    g_System.SetRenderer(&m_PausedScene);
    DrawScene();
    g_System.SetRenderer(renderer);
  }
  if (renderer) m_PausedScene.Replay(*renderer);
}

void CGame::DrawPauseVeil() {
  platform::IRenderer* renderer = g_System.GetRenderer();
  if (!renderer) return;
  const float w = CScreen::s_ScreenSizeF.width, h = CScreen::s_ScreenSizeF.height;
  if (m_PauseVeil) {
    m_PauseVeil->SetSize(w, h);
    m_PauseVeil->SetAlpha(m_VeilAlpha);
    m_PauseVeil->Draw(renderer);
  }

  if (m_PauseLabel) {
    const double t = g_System.GetRealTime();
    m_PauseLabel->SetScale(2.f);
    m_PauseLabel->SetTextColor({255, 255, 255, 255});
    m_PauseLabel->SetPosition({w * 0.5f, h * 0.5f - float(std::sin(5.0 * t)) * 0.005f * h});
    m_PauseLabel->Draw(*renderer, platform::Mat4::Identity());
  }
}

void CGame::DrawSideBars() {
  if (CScreen::s_ScreenAR != 2 || !m_LeftBar || !m_RightBar) return;
  const float w = CScreen::s_ScreenSizeF.width, h = CScreen::s_ScreenSizeF.height;
  m_LeftBar->SetPosition(0, 0);
  m_LeftBar->SetSize(-1000, h);
  m_LeftBar->Draw();
  m_RightBar->SetPosition(w, 0);
  m_RightBar->SetSize(1000, h);
  m_RightBar->Draw();
}

void CGame::Pause(float veilAlpha) {
  m_VeilAlpha = veilAlpha;
  g_System.SetPaused(true);
  m_SoundManager.PauseAll();
  m_SoundManager.m_MusicEnabled = false;
}

void CGame::Resume() {
  g_System.SetPaused(false);
  m_SoundManager.m_MusicEnabled = true;
  m_SoundManager.ResumeAll();
  CBalanceManager::Get()->RefreshBalance();
  g_System.GetTouchManager().Clear();
  m_IdleTime = 0;
}

bool CGame::IsPaused() const {
  return g_System.IsPaused();
}

void CGame::OnDevicePause() {
  AutoSave(false);
  COSTools::GetInstance()->HideIndeterminateLoading();
}

void CGame::OnDeviceResume() {
  if (IsPaused() && m_IdleTime > kIdlePauseSeconds) m_IdleTime = 0;
  CBalanceManager::Get()->RefreshBalance();
  Draw();
}

bool CGame::CanSave() const {
  const CGameStateController* controller = CGameStateController::Peek();
  if (!m_Save || !controller || !controller->GetCurrentState()) return false;
  if (IsState("map")) {
    // A half-placed object or a friend's park must never reach the player's save. A placement is
    // under way from the moment the item is chosen, before it has an object to show.
    return m_ZooMap && !m_ZooMap->GetEditObject() && m_ZooMap->GetParkMode() == CZooMap::PARK_OWN &&
           m_ZooMap->GetMode() != CZooMap::MODE_PLACING && m_ZooMap->GetMode() != CZooMap::MODE_MOVING;
  }
  return IsState("mainmenu") || IsState("race");
}

void CGame::AutoSave(bool cloud, bool inBackground) {
  if (!CanSave()) return;
  // The cloud copy goes up at most every 181 s, however often the park is left.
  cloud = cloud && Due(WallNow(), g_LastCloudSaveTime, kCloudSaveSeconds);
  // The own park stays loaded while a race runs, so its chunks are written then too.
  const bool withPark = (IsState("map") || IsState("race")) && m_ZooMap &&
                        m_ZooMap->GetMode() != CZooMap::MODE_NO_PARK &&
                        m_ZooMap->GetParkMode() == CZooMap::PARK_OWN;
  if (withPark) m_Player->m_Flags |= CPlayer::kFlagHasPark;
  m_Player->Serialize(m_Save.get());
  CDailyReward::Get()->Serialize(*m_Save);
  if (m_Stats) m_Stats->Serialize(*m_Save);
  if (withPark) {
    m_ZooMap->Serialize(*m_Save);
    m_ZooMap->GetParkSimulator().Serialize(m_Save.get());
    if (m_QuestSave) m_QuestSave->Serialize(*m_Save);
  }
  if (!withPark || !IsState("map")) cloud = false;
  // The inventory's records follow the park's format, so they are written only with the park while
  // an older save is being brought up to date.
  const bool upgrading = m_Save->GetLoadedVersion() != 0 && m_Save->GetLoadedVersion() < kSaveVersion &&
                         !m_Save->GetUpgradeFlag();
  if (!IsState("mainmenu") && m_CatalogSave && !upgrading) m_CatalogSave->Serialize(*m_Save);
  m_Options.Serialize(m_Save.get());
  // Whatever wrote the file before, it holds its chunks in the game's order.
  m_Save->Arrange({"play", "drd", "STATS", "ISOMAP", "SIM", "ACHV", "QST", "catalog", "options", "online",
                   Quorvane::CSave::kVersionChunk});
  WriteSave(true, inBackground);
  // The park's records in memory are now in the format just written.
  AfterLoadCallback(this, m_Save.get());
  m_FramesSinceSave = 0;
  if (cloud) UploadCloudSave();  // online layer
  if (cloud) g_LastCloudSaveTime = WallNow();
  g_LastSaveTime = WallNow();
}

void CGame::PostDzInit() {
  m_LocalisedText = LoadLocaliser();
  if (m_Online) m_Online->TellLanguage();  // online layer
  PrepareFonts(0);
  if (!m_Save || !m_Save->HasData()) return;
  m_Player->Deserialize(m_Save.get());
  // A save of an older build holds a park without saying so in the profile.
  if (m_Save->FindChunk(CZooMap::kChunkName)) m_Player->m_Flags |= CPlayer::kFlagHasPark;
  if (m_Online) m_Online->SetIdentity(*m_Player);  // online layer: every later request carries it
  if (!m_Player->m_Nickname.IsEmpty()) m_LocalisedText->SetTag("player", m_Player->m_Nickname.GetData());
  m_Options.Deserialize(m_Save.get());
  KeepServerChoice();  // online layer: this run's --server outlives the saved options
  if (m_Stats) m_Stats->Deserialize(*m_Save);
  CDailyReward::Get()->Deserialize(*m_Save);
}

const Quorvane::CSaveSchema& CGame::SaveSchema() {
  static const Quorvane::CSaveSchema schema = [] {
    Quorvane::CSaveSchema records;
    records.SetSaveVersion(kSaveVersion);
    // Every save the game writes holds the profile; without one it is not the player's save.
    records.Add(CPlayer::Record().Description(), true);
    // Once the profile says the player has a park, a save without it has lost the park.
    for (const char* chunk : {CZooMap::kChunkName, "SIM"})
      records.Require(chunk, &CPlayer::SaysHasPark, "but the profile says the player has a park");
    records.Add(SGameOptions::Record().Description(), false);
    records.Add(SGameOptions::OnlineRecord().Description(), false);
    records.Add(CParkChunkView::Get(), false);
    records.Add(CSimulator::SaveDescription(), false, true);
    records.Add(CStatsChunkView::Get(), false);
    records.Add(CDailyReward::Record().Description(), false);
    records.Add(CAchievementChunkView::Get(), false);
    records.Add(CQuestManager::SaveDescription(), false);
    return records;
  }();
  return schema;
}

bool CGame::LoadGameSaveFromB64(const char* text) {
  if (!m_Save || !text) return false;
  Quorvane::CSave received(true, kSaveVersion);
  if (!received.LoadFromB64(text) || !received.CheckSize()) return false;
  if (!received.FindChunk("play") || !received.FindChunk("ISOMAP") || !received.FindChunk("SIM"))
    return false;
  if (received.GetLoadedVersion() > kSaveVersion) return false;
  // Judged as the loader judges a file: the restore must be a save the next start takes.
  std::vector<uint8_t> image(received.GetData(), received.GetData() + received.GetDataSize());
  image.resize(image.size() + Quorvane::CSave::kTrailerSize, 0);
  if (!Quorvane::CSave::FaultOfImage(image, &SaveSchema()).empty()) return false;

  // Keep the local save aside so that a bad restore can be undone by hand.
  if (Quorvane::CFileUtils::Exists(Quorvane::CSave::kSavePath))
    Quorvane::CFileUtils::CopyFile(kRestoreBackupPath, Quorvane::CSave::kSavePath);
  if (!m_Save->LoadFromB64(text)) return false;
  WriteSave(false);
  m_Player->m_TakeIdentityFromSave = false;
  m_Player->Deserialize(m_Save.get());
  m_Player->m_Flags |= CPlayer::kFlagHasPark;  // a restored save always holds its park
  m_Player->m_TakeIdentityFromSave = true;
  if (m_Stats) m_Stats->Deserialize(*m_Save);
  CDailyReward::Get()->Deserialize(*m_Save);
  return true;
}

bool CGame::SaveProfile() {
  if (!m_Save) return false;
  m_Player->Serialize(m_Save.get());
  m_Options.Serialize(m_Save.get());
  WriteSave(true);
  return !g_LastSaveFailed;
}

void CGame::PlaySFX(const char* name) {
  if (!m_Options.m_SoundOn || !name) return;
  m_SoundManager.PlaySound(g_RscManager.GetRscPath((std::string("sounds/") + name + ".wav").c_str()));
}

void CGame::RestartMusic() {
  // Only the splash's jingle plays outside the park; the park starts its own music.
  if (!m_SoundManager.IsMusicPlaying()) m_SoundManager.PlayMusic(m_SoundManager.GetMusicPath(), false);
}

// Every failed save is a loss for the player: told once when the saves start failing, and once
// when they work again, rather than once a minute.
void CGame::WriteSave(bool writeVersion, bool inBackground) {
  if (inBackground) {
    // Nothing to take is a failure now; the write itself is reported when it ends.
    if (!m_Save->SaveToDiskInBackground(writeVersion)) ReportSave(false);
    return;
  }
  ReportSave(m_Save->SaveToDisk(nullptr, false, writeVersion));
}

void CGame::ReportSave(bool saved) {
  if (platform::ISystemUI* ui = platform::P().ui; ui && saved == g_LastSaveFailed) {
    if (saved)
      ui->Log("Save: writing works again");
    else
      ui->Log("Save failed: %s The previous save stays in %s", m_Save->GetLastError().c_str(),
              Quorvane::CFileUtils::GetPlatformSaveDirectory().c_str());
  }
  g_LastSaveFailed = !saved;
}

void CGame::InvalidateOptions() {
  if (!m_Options.m_MusicOn) m_SoundManager.StopMusic();
  m_SoundManager.m_MusicEnabled = m_Options.m_MusicOn != 0;
  m_SoundManager.m_SoundsEnabled = m_Options.m_SoundOn != 0;
  AutoSave(false);
}

void CGame::SaveOwnPark() {
  // Quitting right after the pause's save: that save already holds this park, and writing it
  // again would only push the previous session's copy out of the backup.
  if (m_FramesSinceSave > 0 || g_LastSaveFailed) AutoSave(true);
}

bool CGame::AfterLoadCallback(void* /*game*/, Quorvane::CSave* save) {
  switch (save ? save->GetLoadedVersion() : kSaveVersion) {
    case 1:
      CGpObject::s_DeserializeFunc = &CGpObject::Deserialize_V1;
      break;
    case 2:
      CGpObject::s_DeserializeFunc = &CGpObject::Deserialize_V2;
      break;
    default:
      CGpObject::s_DeserializeFunc = nullptr;
  }
  return true;
}

void CGame::OnStateDone(void* game, uint32_t finishedNameHash) {
  CGame* self = static_cast<CGame*>(game);
  CGameStateController* controller = CGameStateController::Get();
  const auto is = [finishedNameHash](const char* name) {
    return finishedNameHash == s3eHashString(name, 5381);
  };
  if (is("splash")) {
    self->PostDzInit();
    controller->Start("mainmenu");
  } else if (is("race")) {
    if (self->m_Hud) self->m_Hud->OpenPage(CMainUI::PAGE_RACE);
    controller->Start(kParkState);
  } else if (is("socialmap")) {
    controller->Start(kParkState);
    // The social map suspended the counting and locked the park while it showed.
    if (self->m_Stats && self->m_Stats->m_SuspendCount > 0) --self->m_Stats->m_SuspendCount;
    if (self->m_ZooMap) self->m_ZooMap->GetParkSimulator().Unlock();
  } else if (is("mainmenu")) {
    controller->Start("gameEntryMenu");
  } else if (is("gameEntryMenu")) {
    // The entry may end on a confirmed quit: the game then ends after this frame.
    if (g_System.IsQuitting()) return;
    self->m_LoadMenu->m_ReturnToMainMenu = false;
    controller->Start("updateMenu");
  } else if (is("updateMenu") && self->m_LoadMenu->m_ReturnToMainMenu) {
    if (self->m_FriendMap) {
      self->m_FriendMap->UnloadGame();
      self->m_FriendMap->Shut();
    }
    controller->Start("mainmenu");
  } else if (is("updateMenu")) {
    // The park state loads the saved park (or a new one) and starts its simulator as it starts.
    g_LastSaveTime = g_LastCloudSaveTime = WallNow();
    controller->Start(kParkState);
  }
  // Any other state leaves no current state until someone starts one.
}

CUIOptions* CGame::GetOptionsPage() {
  if (!m_OptionsPage) m_OptionsPage = new CUIOptions();
  return m_OptionsPage;
}

void CGame::PostLoadInit() {
  // The park's interface, once the texts and fonts are known: the shop's pages, the quests' texts
  // and the HUD with its pages, made once for the whole run.
  if (m_Shop)
    m_Shop->BuildPages(SShopLook{m_LocalisedText.get(), &m_Fonts, m_Config.m_Online != 0},
                       m_ShopAdvisor.get());
  if (m_Quests) m_Quests->SetTexts(m_LocalisedText.get());
  if (!m_Hud) CreateHud();
  if (m_LoadMenu && m_LoadMenu->m_ReturnToMainMenu) return;
  CSimulator::LoadConfig();
  if (s_CompatibilityIssue && m_LocalisedText && !m_CompatibilityWarningShown) CompatibilityIssueHandler();
}

void CGame::LeaveParkToMainMenu() {
  m_LoadMenu->m_ReturnToMainMenu = true;
  CGameStateController::Get()->Start("updateMenu");
}

void CGame::CompatibilityIssueHandler() {
  m_CompatibilityWarningShown = true;
  m_Config.m_EnableFacebook = 0;
  m_Config.m_EnableGplus = 0;
  if (!m_DialogBox || !m_LocalisedText) return;
  Quorvane::SDialogInfo info;
  info.m_Title = m_LocalisedText->Get("title_warning");
  info.m_Message = m_LocalisedText->Get("version_mismatch");
  info.m_ButtonLabels = {"OK"};
  info.m_Callback = &OnCompatibilityDialog;
  info.m_UserData = this;
  m_DialogBox->Show(info);
}

void CGame::OnCompatibilityDialog(void* game, const Quorvane::SDialogInfo& /*info*/, int32_t button) {
  const SGameConfig& config = static_cast<CGame*>(game)->m_Config;
  // Only a web address of the store is opened, never a command or a local file.
  const std::string link = config.m_StoreUrl;
  if (button == 0 && link.rfind("https://", 0) == 0 && platform::P().app) platform::P().app->OpenURL(link);
}

void CGame::PrepareFonts(unsigned height) {
  m_Fonts = GetFontSettings(height, m_LocalisedText ? m_LocalisedText->GetLanguage() : 0);
  if (!platform::P().text) return;
  Quorvane::SetWidgetFont(m_Fonts[3]);
  m_PauseLabel = platform::P().text->CreateTtf(m_Fonts[3], "PAUSE");
  if (m_PauseLabel) m_PauseLabel->SetAnchorPoint({0.5f, 0.5f});
}

void CGame::ReleaseFonts() {
  m_PauseLabel.reset();
}

void CGame::OnUpdate(float /*elapsedSeconds*/) {
  if (!Update() && platform::P().app) platform::P().app->End();
}

void CGame::OnRender(platform::IRenderer& renderer, const platform::Mat4& parent, uint32_t /*flags*/) {
  g_System.SetRenderer(&renderer);
  Draw();
  // Tall screens narrow the engine's own nodes to the area between the side bars.
  const platform::Mat4 nodes =
      CScreen::s_ScreenAR == 2 ? parent * platform::Mat4::Scale(0.925f, 1.f) : parent;
  if (platform::P().app) platform::P().app->RenderNodes(renderer, nodes);
  g_System.SetRenderer(nullptr);
}

void CGame::OnCleanup() {
  Shut();
  g_System.Shut();
}

void CGame::Shut() {
  // ---- The park's wiring lets go first: nothing it joins is used while the parts shut down ----
  if (m_Wiring) m_Wiring->Detach();
  m_Wiring.reset();
  // ---- end of the park's wiring ----
  // The park is left (and saved) while it is still the current state.
  if (m_ZooMap) m_ZooMap->UnloadGame();
  // The HUD lets go of its pages (shop, inventory, day summary, race, options) before they go.
  DestroyHud();
  // Shop: the catalogue and its stored objects go before the park they were made for.
  m_CatalogSave = nullptr;
  m_Shop.reset();
  COSTools::Destroy();
  CGameStateController::Destroy();
  ShutOnline();  // online layer: after the states have ended, before the rest of the scene goes
  m_EngineTestState.reset();
  m_RaceEntry.reset();
  m_Splash.reset();
  m_LoadMenu.reset();
  m_GameEntryMenu.reset();
  m_MainMenu.reset();
  if (m_OptionsPage) m_OptionsPage->Release();
  m_OptionsPage = nullptr;
  if (m_ZooMap) m_ZooMap->Shut();
  if (m_FriendMap) m_FriendMap->Shut();
  // The quests hold their resources and watch the park: they go first.
  ShutQuests();
  m_ZooMap.reset();
  m_FriendMap.reset();
  ShutDays();
  for (Quorvane::CUIObject* box :
       {static_cast<Quorvane::CUIObject*>(m_DialogBox), static_cast<Quorvane::CUIObject*>(m_DialogInput)}) {
    if (!box) continue;
    if (Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Peek()) handler->RemoveUI(box);
  }
  if (m_DialogBox) {
    m_DialogBox->ReleaseUI();
    m_DialogBox->Release();
    m_DialogBox = nullptr;
  }
  if (m_DialogInput) {
    m_DialogInput->ReleaseUI();
    m_DialogInput->Release();
    m_DialogInput = nullptr;
  }
  Quorvane::CUIHandler::Destroy();
  // A write still running is waited for, and its end reported, before the game says goodbye.
  if (m_Save) ReportSave(m_Save->FinishBackgroundSave());
  if (m_Save && g_LastSaveFailed && platform::P().ui)
    platform::P().ui->Log(
        "Quitting, but the last save failed (%s): progress since the last good save is lost",
        m_Save->GetLastError().c_str());
  m_Save.reset();
  m_LocalisedText.reset();
  m_PauseVeil.reset();
  m_LeftBar.reset();
  m_RightBar.reset();
  m_Player.reset();
  ReleaseFonts();
  CConfigScript::Destroy();
  m_SoundManager.Shut();
  CSimulator::ReleaseConfig();
  if (m_Initialized) {
    g_RscManager.Shut();
    g_System.Shut();
  }
  m_Initialized = false;
}
