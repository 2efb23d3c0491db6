#include "shell/game.h"

#include <cmath>

#include "base/file_utils.h"
#include "base/save.h"
#include "base/save_record.h"
#include "base/save_schema.h"
#include "base/system.h"
#include "graphics/sprite.h"
#include "graphics/sprite_texture_manager.h"
#include "graphics/system_services.h"
#include "map/park_chunk_view.h"
#include "map/zoo_map.h"
#include "objects/gp_object.h"
#include "objects/map_object_resources.h"
#include "platform/os_tools.h"
#include "platform/platform.h"
#include "quests/quest_manager.h"
#include "quests/quest_park.h"
#include "quests/quest_rsc.h"
#include "resources/localised_text.h"
#include "resources/localised_text_loader.h"
#include "resources/rsc_manager.h"
#include "shell/config/config_script.h"
#include "shell/config/data_set.h"
#include "shell/engine_test_state.h"
#include "shell/game_state_controller.h"
#include "shop/shop_item_rsc.h"
#include "sim/logic_resources.h"
#include "sim/simulator.h"
#include "ui/dialog_box.h"
#include "ui/dialog_input.h"
#include "ui/dialog_style.h"
#include "ui/screen.h"
#include "ui/ui_handler.h"
#include "ui/ui_resources.h"

using Quorvane::g_System;

CGame* g_GamePtr = nullptr;
int64_t g_LastSaveTime = 0;
int64_t g_LastCloudSaveTime = 0;
bool g_LastSaveFailed = false;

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

CGame::~CGame() {
  Shut();
}

int CGame::Initialize(const char* firstState) {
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
  RegisterQuestResources();

  Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Get();
  m_DialogBox = new Quorvane::CUIDialogBox();
  handler->RegisterUI(m_DialogBox, Quorvane::CUIDialogBox::UI_LAYER);
  m_DialogInput = new Quorvane::CUIDialogInput();
  handler->RegisterUI(m_DialogInput, Quorvane::CUIDialogInput::UI_LAYER);

  // Offline, the stored script applies at once; the server never refreshes it.
  CConfigScript::Get()->Deserialize();
  CConfigScript::Get()->Apply(m_Config, m_Version);

  m_Save = std::make_unique<Quorvane::CSave>(false, kSaveVersion);
  m_Save->SetSchema(&SaveSchema());
  m_Save->RegisterAfterLoad(this, &CGame::AfterLoadCallback);
  g_LastSaveFailed = false;
  // With no "savegame.dat" the loader takes a whole ".tmp" or the ".old" backup instead.
  if (m_Save->Exists() && m_Save->LoadFromDisk(nullptr)) m_Options.Deserialize(m_Save.get());

  m_EngineTestState = std::make_unique<CEngineTestState>();
  m_ZooMap = std::make_unique<CZooMap>();
  m_FriendMap = std::make_unique<CZooMap>();
  for (CZooMap* map : {m_ZooMap.get(), m_FriendMap.get()}) map->SetPlayer(m_Player.get());
  m_ZooMap->SetSaveHost(this);
  m_ZooMap->SetCatalogSave(m_CatalogSave);
  m_ZooMap->SetQuestSave(m_QuestSave);
  CGameStateController* controller = CGameStateController::Get();
  controller->RegisterState(m_EngineTestState.get(), kFirstState);
  controller->RegisterState(m_ZooMap.get(), kParkState);
  controller->RegisterState(m_FriendMap.get(), "friendMap");
  controller->m_DoneCallback = &CGame::OnStateDone;
  controller->m_DoneUserData = this;

  // The engine's test scene stands where the splash will be: its end step runs at once.
  PostDzInit();
  // Loaded before the first state starts: a run may start straight in the park, which builds
  // itself from these resources at once.
  g_RscManager.Preload(nullptr, true);
  // Until the loading state exists, its end step runs here.
  CSimulator::LoadConfig();
  // Quests: the tutorial and the warnings of the player's own park, saved with it.
  m_QuestPark = std::make_unique<CQuestPark>(*m_ZooMap, m_Player.get());
  m_Quests = std::make_unique<CQuestManager>();
  SQuestHooks questHooks;
  questHooks.m_Park = m_QuestPark.get();
  questHooks.m_SocialFeatures = m_Config.m_Online != 0;
  questHooks.m_RaterEnabled = m_Config.m_EnableRater != 0;
  m_Quests->SetHooks(questHooks);
  m_Quests->SetTexts(m_LocalisedText.get());
  m_QuestSave = m_Quests.get();
  m_ZooMap->SetQuestSave(m_QuestSave);
  SSimHooks simHooks = m_ZooMap->GetParkSimulator().GetHooks();
  simHooks.m_Quests = m_Quests.get();
  m_ZooMap->GetParkSimulator().SetHooks(simHooks);
  // End of the quests' block.
  // The park state loads the saved park as it starts; a new one may be the sample park.
  const bool parkSaved = m_Save->FindChunk(CZooMap::kChunkName) != nullptr;
  controller->Start(firstState);
  if (m_SamplePark && !parkSaved && controller->IsCurrentState(kParkState)) m_ZooMap->BuildSamplePark();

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
  Quorvane::CUIHandler::Get()->Update();
  if (m_DialogBox) m_DialogBox->Update();
  if (m_DialogInput) m_DialogInput->Update();
  CGameStateController::Get()->Update();
  if (m_Quests) m_Quests->Update(g_System.GetFrameStep());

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
  CGameStateController::Get()->Draw();
  if (IsPaused()) DrawPauseVeil();
  if (m_DialogInput) m_DialogInput->Draw();
  if (m_DialogBox) m_DialogBox->Draw();
  DrawSideBars();
  g_System.Flush();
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
  Draw();
}

bool CGame::CanSave() const {
  const CGameStateController* controller = CGameStateController::Peek();
  if (!m_Save || !controller || !controller->GetCurrentState()) return false;
  if (IsState("map")) {
    // A half-placed object or a friend's park must never reach the player's save.
    return m_ZooMap && !m_ZooMap->GetEditObject() && m_ZooMap->GetParkMode() == CZooMap::PARK_OWN;
  }
  return IsState("mainmenu") || IsState("race");
}

void CGame::AutoSave(bool cloud, bool inBackground) {
  if (!CanSave()) return;
  m_Player->Serialize(m_Save.get());
  if (IsState("map") && m_ZooMap && m_ZooMap->GetMode() != CZooMap::MODE_NO_PARK) {
    m_ZooMap->Serialize(*m_Save);
    m_ZooMap->GetParkSimulator().Serialize(m_Save.get());
    if (m_QuestSave) m_QuestSave->Serialize(*m_Save);
  } else {
    cloud = false;
  }
  // The inventory's records follow the park's format, so they are written only with the park while
  // an older save is being brought up to date.
  const bool upgrading = m_Save->GetLoadedVersion() != 0 && m_Save->GetLoadedVersion() < kSaveVersion &&
                         !m_Save->GetUpgradeFlag();
  if (!IsState("mainmenu") && m_CatalogSave && !upgrading) m_CatalogSave->Serialize(*m_Save);
  m_Options.Serialize(m_Save.get());
  WriteSave(true, inBackground);
  // The park's records in memory are now in the format just written.
  AfterLoadCallback(this, m_Save.get());
  m_FramesSinceSave = 0;
  if (cloud) g_LastCloudSaveTime = WallNow();
  g_LastSaveTime = WallNow();
}

void CGame::PostDzInit() {
  m_LocalisedText = LoadLocaliser();
  PrepareFonts(0);
  if (!m_Save || !m_Save->HasData()) return;
  m_Player->Deserialize(m_Save.get());
  if (!m_Player->m_Nickname.IsEmpty()) m_LocalisedText->SetTag("player", m_Player->m_Nickname.GetData());
  m_Options.Deserialize(m_Save.get());
}

const Quorvane::CSaveSchema& CGame::SaveSchema() {
  static const Quorvane::CSaveSchema schema = [] {
    Quorvane::CSaveSchema records;
    // Every save the game writes holds the profile; without one it is not the player's save.
    records.Add(CPlayer::Record().Description(), true);
    records.Add(SGameOptions::Record().Description(), false);
    records.Add(CParkChunkView::Get(), false);
    records.Add(CSimulator::SaveDescription(), false, true);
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
  if (!SaveSchema().CheckContent(received.GetData(), received.GetDataSize()).empty()) return false;

  // Keep the local save aside so that a bad restore can be undone by hand.
  if (Quorvane::CFileUtils::Exists(Quorvane::CSave::kSavePath))
    Quorvane::CFileUtils::CopyFile(kRestoreBackupPath, Quorvane::CSave::kSavePath);
  if (!m_Save->LoadFromB64(text)) return false;
  WriteSave(false);
  m_Player->m_TakeIdentityFromSave = false;
  m_Player->Deserialize(m_Save.get());
  m_Player->m_TakeIdentityFromSave = true;
  return true;
}

void CGame::SaveProfile() {
  if (!m_Save) return;
  m_Player->Serialize(m_Save.get());
  m_Options.Serialize(m_Save.get());
  WriteSave(true);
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

void CGame::OnStateDone(void* /*game*/, uint32_t /*finishedNameHash*/) {
  // No routing row matches yet: the controller keeps no current state until someone starts one.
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
  // The park is left (and saved) while it is still the current state.
  if (m_ZooMap) m_ZooMap->UnloadGame();
  COSTools::Destroy();
  CGameStateController::Destroy();
  m_EngineTestState.reset();
  if (m_ZooMap) m_ZooMap->Shut();
  if (m_FriendMap) m_FriendMap->Shut();
  // The quests hold their resources and watch the park: they go first.
  m_QuestSave = nullptr;
  m_Quests.reset();
  m_QuestPark.reset();
  m_ZooMap.reset();
  m_FriendMap.reset();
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
