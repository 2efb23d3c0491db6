// The park state's frame: start and end, the update and draw order, the background music, the
// sun glow and the back and menu keys.
#include <algorithm>

#include "base/hash.h"
#include "base/system.h"
#include "map/effects/fx_sun_glow.h"
#include "map/park_frame_hooks.h"
#include "map/path_finder.h"
#include "map/zoo_map.h"
#include "objects/gp_enclosure.h"
#include "objects/park_characters.h"
#include "platform/input.h"
#include "shell/game_state_controller.h"
#include "sim/simulator.h"
#include "ui/ui_object.h"

namespace {
constexpr const char* kSocialMapState = "socialmap";
// Only the way back to the title screen (through the loading screen) unloads the own park.
constexpr const char* kLeaveParkState = "updateMenu";
}  // namespace

void CZooMap::Initialize() {
  CIsoMap::Initialize();
  NewPark();
  m_Music.Reset();
}

void CZooMap::Shut() {
  CancelEdit();
  m_SelectedObject = nullptr;
  m_SelectedDrawable = nullptr;
  if (m_ParkSimulator) m_ParkSimulator->Stop();
  // The pooled visitors leave the map before it frees its objects and drawables.
  if (m_ParkCharacters) m_ParkCharacters->Unload();
  if (CGpEnclosure::GetPenAnimals() == m_ParkCharacters.get()) CGpEnclosure::SetPenAnimals(nullptr);
  UnloadSounds();
  ReleaseVisitPanel();
  m_SunGlow.reset();
  m_ZoneSigns.reset();
  CIsoMap::Shut();
  m_Mode = MODE_NO_PARK;
}

void CZooMap::Start() {
  CIsoMap::Start();
  m_Done = false;
  // Entering without a park loaded: the own park from the save (a new one without), running.
  if (m_Mode == MODE_NO_PARK || m_Grid.GetWidth() == 0) {
    // The loader makes the grid and the path finder itself: only the camera is set up here.
    CIsoMap::Initialize();
    if (LoadGame(m_SaveHost ? m_SaveHost->GetParkSave() : nullptr, nullptr, false)) m_ParkSimulator->Start();
  } else {
    // Back from a race or a visit: a visited park's load numbered its objects from its own ids.
    CGpObject::s_INTANCE_COUNTER = std::max(CGpObject::s_INTANCE_COUNTER, m_NextInstanceId);
  }
  CGpEnclosure::SetPenAnimals(m_ParkCharacters.get());
  if (m_MusicPlayer) m_MusicPlayer->SetMusicVolume(CParkMusic::kVolume);
}

void CZooMap::StartSunGlow() {
  if (!m_SunGlow) m_SunGlow = std::make_unique<CFXSunGlow>();
}

void CZooMap::SetMusicPlayer(IZooMusic* player) {
  m_MusicPlayer = player;
  m_Music.SetPlayer(player);
}

void CZooMap::Update() {
  // Input reads the touches before the camera consumes a long drag.
  if (m_Mode == MODE_PLACING || m_Mode == MODE_MOVING) {
    UpdateInput();
  } else if (m_Mode == MODE_NORMAL) {
    UpdateSelection();
  }
  CIsoMap::Update();
  if (m_Mode == MODE_NORMAL) PlaceObjectMenu();
  if (m_Mode == MODE_NO_PARK) return;
  m_Music.Update(Quorvane::g_System.GetGameStep());
  if (m_Simulator == m_ParkSimulator.get()) m_ParkSimulator->Update();
  m_ParkCharacters->UpdateLeavers();
  UpdateLoanEnds();
  if (m_SunGlow) m_SunGlow->Update();
  if (m_ParkMode == PARK_OWN) {
    if (!m_ZoneSigns) m_ZoneSigns = std::make_unique<CZoneSigns>();
    m_ZoneSigns->Update(*this);
  }
  if (m_VisitPanel) m_VisitPanel->Update();
  if (m_VisitBackPressed) {
    LeaveVisitedPark();
    return;
  }
  if (UpdateKeys()) return;
  UpdateLoanRequests();
}

bool CZooMap::IsMapPageShown() const {
  return !m_FrameHud || !m_FrameHud->IsShown() || m_FrameHud->GetPage() == IZooFrameHud::kMapPage;
}

bool CZooMap::UpdateKeys() {
  // In the own park the HUD answers back and menu itself (innermost thing first, then leaving the
  // park), so the frame stands aside and no key is handled twice. While the HUD is hidden the
  // daily gift's window covers the park and waits for its tap: leaving under it would carry the
  // window over the title screen.
  if (m_ParkMode == PARK_OWN && m_FrameHud) return false;
  Quorvane::CTouchManager& touches = Quorvane::g_System.GetTouchManager();
  if (touches.IsKeyPressedThisFrame(platform::key::Back)) {
    if (m_FrameHud && m_FrameHud->IsAdvisorDialogOpen()) {
      m_FrameHud->CloseAdvisorDialog();
    } else if (!IsMapPageShown()) {
      m_FrameHud->OpenPage(IZooFrameHud::kMapPage);
    } else if (m_ParkMode == PARK_OWN) {
      if (m_Exits) m_Exits->LeaveToMenu();
      return true;
    } else {
      LeaveVisitedPark();
      return true;
    }
  }
  if (touches.IsKeyPressedThisFrame(platform::key::Menu) && m_FrameHud && m_FrameHud->IsShown()) {
    if (m_FrameHud->IsAdvisorDialogOpen()) {
      m_FrameHud->CloseAdvisorDialog();
      m_FrameHud->OpenPage(IZooFrameHud::kOptionsPage);
    } else if (m_FrameHud->GetPage() == IZooFrameHud::kMapPage) {
      m_FrameHud->OpenPage(IZooFrameHud::kOptionsPage);
    } else if (m_FrameHud->GetPage() == IZooFrameHud::kOptionsPage) {
      m_FrameHud->OpenPage(IZooFrameHud::kMapPage);
    }
  }
  return false;
}

void CZooMap::LeaveVisitedPark() {
  if (m_ParkMode == PARK_OWN) return;
  UnloadGame();
  Quorvane::g_System.GetTouchManager().Clear();
  CGameStateController* controller = CGameStateController::Get();
  // Without the social map there is nowhere to go back to: the state stays (empty) rather than
  // being ended under a state that does not exist.
  if (controller->FindState(kSocialMapState)) controller->Start(kSocialMapState);
}

void CZooMap::OnBackRelease() {
  LeaveVisitedPark();
}

void CZooMap::Draw() {
  if (IsMapPageShown()) {
    CIsoMap::Draw();
    if (m_ZoneSigns && m_ParkMode == PARK_OWN) m_ZoneSigns->Draw();
    // The tile grid helps while something is being placed or moved.
    if (m_Mode == MODE_PLACING || m_Mode == MODE_MOVING) DrawGrid();
    if (m_SunGlow) m_SunGlow->Draw();
    if (m_VisitPanel) m_VisitPanel->Draw();
  }
}

// Leaving the park closes its menus. The own park stays loaded, its visitors walking on, while a
// race or a visit runs; leaving for the title screen saves and unloads it. A visited park always
// goes.
void CZooMap::End(const char* next) {
  if (m_Hud) {
    m_Hud->HideObjectMenu();
    m_Hud->HidePlacementMenu();
  }
  const bool leaving = next && s3eHashString(next, 5381) == s3eHashString(kLeaveParkState, 5381);
  if (m_ParkMode == PARK_OWN && !leaving) {
    DeselectObject();
    CancelEdit();
    // A visit cannot save; the park is on disk as it was left.
    if (m_Mode != MODE_NO_PARK && m_SaveHost) m_SaveHost->SaveOwnPark();
    m_NextInstanceId = CGpObject::s_INTANCE_COUNTER;
    return;
  }
  UnloadGame();
}
