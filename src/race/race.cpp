/*
 * Runs the animal race as a chain of phases that Update moves forward, from the intro to the
 * closing of the won-prize panel. The result is fixed before the start: once an animal is picked,
 * ComputeRanks draws its place, fills the runner records and notes the prize. The run itself only
 * plays this out, and Arrive collects the runners through the tile call-back or the time limit.
 * Start and End bracket a race, with the simulator locked in between, while the list of prizes
 * outlives it.
 */
#include "race/race.h"

#include <algorithm>

#include "base/hash.h"
#include "base/system.h"
#include "map/park_builder.h"
#include "objects/gp_animal.h"
#include "objects/gp_enclosure.h"
#include "objects/park_characters.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "race/race_config_rsc.h"
#include "race/race_hooks.h"
#include "race/race_ui_common.h"
#include "race/ui_animal_selection.h"
#include "race/ui_race_rewards.h"
#include "race/ui_won_reward.h"
#include "resources/rsc_manager.h"
#include "shell/player.h"
#include "sim/logic_rsc.h"
#include "sim/simulator.h"
#include "ui/screen.h"
#include "ui/ui_handler.h"
#include "ui/ui_picture.h"

namespace {

// Gives 0 for an animal without a UID, the value that Update takes as "nothing picked yet".
uint32_t UidOf(const CGpAnimal& animal) {
  const char* uid = animal.GetLogic() ? animal.GetLogic()->GetUID() : nullptr;
  return uid ? s3eHashString(uid) : 0;
}

}  // namespace

CRace::CRace() = default;

CRace::~CRace() {
  Destroy();
}

float CRace::Draw31() const {
  // The shift leaves 31 bits, but the largest values round up to 2147483648 as a float, so the
  // result can be exactly 1 and callers must accept the closed range [0, 1].
  platform::SharedRandom* random = platform::P().random;
  return random ? float(random->U32() >> 1) / 2147483648.f : 0.f;
}

bool CRace::SetupRewards() {
  // The cast gives null for a missing resource or one of another type. CheckConfig must therefore
  // run before m_Config is used.
  m_Config = dynamic_cast<CRaceConfigRsc*>(g_RscManager.GetRsc(CRaceConfigRsc::kPath, "CRaceConfigRsc"));
  m_Refusal = RaceRules::CheckConfig(m_Config);
  if (!m_Refusal.empty()) return false;
  // Drawn only while the list is empty, so the prizes shown before the race are the ones raced
  // for, however often this is called.
  if (m_Rewards.empty()) {
    platform::SharedRandom* random = platform::P().random;
    const int item =
        RaceRules::UniformIndex(m_Config->GetRewardCount(), [random] { return random ? random->U32() : 0u; });
    m_Rewards = RaceRules::StandardRewards(m_Config->GetRewards()[size_t(item)].GetData());
  }
  // Only the first success moves the phase; a call during a race must not throw it back.
  if (m_Phase == PHASE_NONE) m_Phase = PHASE_REWARDS_READY;
  return true;
}

bool CRace::PreparePrizes() {
  if (SetupRewards()) return true;
  RaceUI::Log(m_Refusal);
  return false;
}

const SGotchaReward* CRace::GetFirstPrize() const {
  return m_Phase != PHASE_NONE && !m_Rewards.empty() ? &m_Rewards.front() : nullptr;
}

void CRace::Start() {
  CIsoMap::Start();
  m_PlayerAnimal = nullptr;
  m_HasDrawnReward = false;
  m_DrawnPlace = -1;
  m_Pool.clear();
  m_Runners.clear();
  m_Arrived.clear();
  m_RunTime = 0;
  if (!SetupRewards()) {
    // Nothing to race with: straight back to the park, saying why.
    RaceUI::Log(m_Refusal);
    SetDone(true);
    return;
  }
  // Locked only after the configuration has been accepted: End unlocks only from the intro phase
  // on, so a refused Start must leave no lock behind.
  if (CSimulator* simulator = m_Hooks ? m_Hooks->GetSimulator() : nullptr) simulator->Lock();
  m_Phase = PHASE_INTRO;
  m_Timer = kFinishedWait;
  Build();
}

void CRace::End(const char* /*next*/) {
  // A phase of intro or later means that Start got as far as the lock, which then has to be undone
  // here.
  const bool built = m_Phase >= PHASE_INTRO;
  Destroy();
  if (built)
    if (CSimulator* simulator = m_Hooks ? m_Hooks->GetSimulator() : nullptr) simulator->Unlock();
  // The prizes stay drawn for the next race. Falling below the intro phase also makes Update and
  // Draw do nothing.
  if (m_Phase != PHASE_NONE) m_Phase = PHASE_REWARDS_READY;
}

// Called by End and again by the destructor, so each pointer is set to null once released and a
// second call finds nothing to release. The runner, pool and track pointers are merely dropped, as
// the animals and the enclosure belong to others.
void CRace::Destroy() {
  if (m_Characters) m_Characters->Unload();
  Shut();
  m_Track = nullptr;
  m_Characters.reset();
  m_Builder.reset();
  m_RankIcons.clear();
  m_Pool.clear();
  m_Runners.clear();
  m_Arrived.clear();
  m_PlayerAnimal = nullptr;
  Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Peek();
  for (CUIRacePanel** panel :
       {reinterpret_cast<CUIRacePanel**>(&m_Selection), reinterpret_cast<CUIRacePanel**>(&m_WonReward)}) {
    if (!*panel) continue;
    if (handler) handler->RemoveUI(*panel);
  }
  if (m_Selection) {
    m_Selection->ReleaseUI();
    m_Selection->Release();
    m_Selection = nullptr;
  }
  if (m_WonReward) {
    if (handler) handler->RemoveUI(m_WonReward);
    m_WonReward->ReleaseUI();
    m_WonReward->Release();
    m_WonReward = nullptr;
  }
  if (m_RewardList) {
    m_RewardList->Release();
    m_RewardList = nullptr;
  }
}

bool CRace::TakePlayerAnimal(uint32_t uid) {
  for (auto it = m_Pool.begin(); it != m_Pool.end(); ++it) {
    if (UidOf(**it) != uid) continue;
    m_PlayerAnimal = *it;
    // Taken out of the pool so that ComputeRanks cannot hand the same animal to a second record.
    // The erase invalidates the iterator, hence the return straight after it.
    m_Pool.erase(it);
    return true;
  }
  return false;
}

void CRace::ComputeRanks(float u) {
  if (!m_PlayerAnimal || m_Runners.empty()) return;
  const int count = int(m_Runners.size());
  // Places count from 0, so with five runners the last is 4; the limit keeps a drawn place within
  // the runners there are.
  const int place = std::min(RaceRules::DrawPlace(u), count - 1);
  const int playerRecord = RaceRules::PlayerRecordIndex(place, count);
  platform::SharedRandom* random = platform::P().random;
  for (int j = 0; j < count; ++j) {
    if (j == playerRecord) {
      m_Runners[size_t(j)].m_Animal = m_PlayerAnimal;
      continue;
    }
    // With the pool used up, the record keeps its null animal, which the later steps skip.
    if (m_Pool.empty()) continue;
    const int pick = random ? random->Int(0, int(m_Pool.size()) - 1) : 0;
    m_Runners[size_t(j)].m_Animal = m_Pool[size_t(pick)];
    m_Pool.erase(m_Pool.begin() + pick);
  }
  m_DrawnPlace = place;
  // A place beyond the prize list leaves m_HasDrawnReward false, and GrantReward then credits
  // nothing.
  if (size_t(place) < m_Rewards.size()) {
    m_DrawnReward = m_Rewards[size_t(place)];
    m_HasDrawnReward = true;
    if (m_WonReward) m_WonReward->SetReward(place, m_DrawnReward);
  }
}

void CRace::Update() {
  if (m_Phase < PHASE_INTRO) return;
  CIsoMap::Update();
  switch (m_Phase) {
    case PHASE_INTRO:
      m_Selection->Show();
      m_Phase = PHASE_SELECTION;
      break;
    case PHASE_SELECTION: {
      m_Selection->Update();
      m_RewardList->Update();
      const uint32_t picked = m_Selection->GetPickedUID();
      // The pick counts only once the panel has gone from view; until then the race stays in this
      // phase.
      if (picked == 0 || m_Selection->GetVisible()) break;
      if (!TakePlayerAnimal(picked)) {
        // A pick that matches no runner would leave the race waiting with no panel: ask again.
        m_Selection->Show();
        break;
      }
      // Must follow TakePlayerAnimal, since ComputeRanks does nothing without a player's animal.
      ComputeRanks(Draw31());
      m_Phase = PHASE_COUNTDOWN;
      m_CountdownFrame = -1;
      m_CountdownTime = 0;
      break;
    }
    case PHASE_COUNTDOWN:
      UpdateCountdown();
      break;
    case PHASE_RUNNING:
      m_RunTime += Quorvane::g_System.GetGameStep();
      // A runner that cannot reach the line must not keep the race waiting for ever.
      if (m_RunTime >= RaceRules::kRaceTimeLimit)
        for (const AnimalRaceInfos& runner : m_Runners)
          if (runner.m_Animal) Arrive(*runner.m_Animal);
      if (AllArrived()) {
        // Credited before the panel appears, so the prize does not depend on the player closing
        // it.
        GrantReward();
        m_Phase = PHASE_FINISHED;
        m_Timer = kFinishedWait;
        m_WonReward->Show();
      }
      break;
    case PHASE_FINISHED:
      m_RewardList->Update();
      m_Timer -= Quorvane::g_System.GetGameStep();
      // The panel is first updated when the wait of 2 seconds is over. The timer then stays at or
      // below 0, so later frames keep updating it until it is closed.
      if (m_Timer <= 0) {
        m_WonReward->Update();
        if (m_WonReward->GetPanelState() == CUIWonReward::PANEL_CLOSED) SetDone(true);
      }
      break;
    default:
      break;
  }
  PlaceMarker();
  PlaceRankIcons();
  CentreCamera();
}

void CRace::UpdateCountdown() {
  m_CountdownTime += Quorvane::g_System.GetGameStep();
  const int frame = int(m_CountdownTime / kCountdownFrameSeconds);
  // Frames 0 to 2 are the numbers and frame 3 is "go", one second each, so the runners leave after
  // 4 seconds. At 2.5 seconds the frame is 2.
  if (frame >= 4) {
    StartRunning();
    return;
  }
  // The picture and sound change only with the frame; the -1 set on entering the countdown makes
  // frame 0 count as a change.
  if (frame != m_CountdownFrame) {
    m_CountdownFrame = frame;
    RaceUI::PlaySound(frame > 2 ? "go" : "321");
    const Quorvane::SUISubRect cell{0.5f * float(frame % 2), 0.5f * float(frame / 2), 0.5f, 0.5f};
    RaceUI::SetSpritePicture(m_Countdown, "gotcha/321go", &cell);
  }
  const float scale = CScreen::GetScaleRatio();
  m_Countdown.SetScale(scale, scale);
  const platform::Size size = m_Countdown.GetSize();
  m_Countdown.SetPosition((CScreen::s_ScreenSizeF.width - size.w) / 2,
                          (CScreen::s_ScreenSizeF.height - size.h) / 2);
}

void CRace::StartRunning() {
  m_Phase = PHASE_RUNNING;
  m_RunTime = 0;
  for (size_t j = 0; j < m_Runners.size(); ++j) {
    CGpAnimal* animal = m_Runners[j].m_Animal;
    const CGridElement* from = animal ? animal->GetCurrentPlace() : nullptr;
    // A runner without a tile gets no destination and cannot reach the line by itself; the time
    // limit brings it in.
    if (!from) continue;
    animal->SetSpeedFactor(m_Runners[j].m_Speed);
    // Each runner keeps its column. The goal row, 22, lies one past the finish line, 21, so the
    // way there leads over the line and reports the arrival.
    animal->SetDestination(m_Grid.GetElementAt(from->m_X, kGoalRow));
  }
}

void CRace::OnAnimalChangeTile(void* race, CGpAiObject& animal) {
  auto* self = static_cast<CRace*>(race);
  const CGridElement* tile = animal.GetCurrentPlace();
  if (!self || !tile || tile->m_Y != kFinishLineRow) return;
  if (auto* runner = dynamic_cast<CGpAnimal*>(&animal)) self->Arrive(*runner);
}

void CRace::Arrive(CGpAnimal& animal) {
  // The time limit calls this for runners that are already in, and they must not be listed twice.
  if (std::find(m_Arrived.begin(), m_Arrived.end(), &animal) != m_Arrived.end()) return;
  m_Arrived.push_back(&animal);
  if (&animal == m_PlayerAnimal) RaceUI::PlaySound("arrivee");
  // With the call-back gone, later tile changes of this animal are no longer reported to the race.
  animal.SetTileChangeCallback(nullptr, nullptr);
  animal.ClearPath();
  animal.SetBehavior(CGpAiObject::BEHAVIOR_TAUNT);
}

bool CRace::AllArrived() const {
  // Goes by the taunt and not by m_Arrived; records without an animal do not hold up the finish.
  for (const AnimalRaceInfos& runner : m_Runners)
    if (runner.m_Animal && runner.m_Animal->GetBehavior() != CGpAiObject::BEHAVIOR_TAUNT) return false;
  return true;
}

void CRace::GrantReward() {
  if (!m_HasDrawnReward) return;
  const SGotchaReward reward = m_DrawnReward;
  // Cleared before anything is credited, so a second call finds no prize to give.
  m_HasDrawnReward = false;
  CPlayer* player = m_Hooks ? m_Hooks->GetPlayer() : nullptr;
  const int32_t amount = RaceRules::RewardAmount(reward);
  switch (reward.m_Type) {
    case SGotchaReward::TYPE_CASH:
      if (!player) break;
      player->AddCash(amount);
      m_Hooks->ShowBonus(IRaceHooks::BONUS_CASH, amount);
      break;
    case SGotchaReward::TYPE_AP:
      if (!player) break;
      player->AddAP(amount);
      m_Hooks->ShowBonus(IRaceHooks::BONUS_AP, amount);
      break;
    default:
      // Any type other than cash and AP is an item, whose name is in m_Value.
      if (!m_Hooks || !m_Hooks->StoreItem(reward.m_Value.GetData()))
        RaceUI::Log(std::string("the prize \"") + reward.m_Value.GetData() +
                    "\" could not be stored in the inventory");
      break;
  }
  if (m_Hooks) m_Hooks->SaveNow();
}

void CRace::PlaceMarker() {
  if (!m_PlayerAnimal) return;
  const std::vector<CMapDrawable*>& drawables = GetDrawables(m_PlayerAnimal);
  if (drawables.empty()) return;
  const Vec2f position = drawables.front()->GetDrawablePosition(),
              size = drawables.front()->GetDrawableSize();
  const float scale = CScreen::GetScaleRatio() * m_Zoom;
  m_Marker.SetScale(scale, scale);
  const platform::Size marker = m_Marker.GetSize();
  // Centred over the animal with its lower edge on the animal's top: at x 100 and 60 wide, a
  // marker 20 wide goes to x 120.
  m_Marker.SetPosition(position.x + (size.x - marker.w) / 2, position.y - marker.h);
}

void CRace::PlaceRankIcons() {
  if (m_Phase != PHASE_FINISHED) return;
  const float scale = CScreen::GetScaleRatio() * m_Zoom;
  for (size_t j = 0; j < m_Runners.size() && j < m_RankIcons.size(); ++j) {
    // A record without an animal gets an empty list and is skipped below; the const reference
    // keeps the temporary alive for the loop's body.
    const std::vector<CMapDrawable*>& drawables =
        m_Runners[j].m_Animal ? GetDrawables(m_Runners[j].m_Animal) : std::vector<CMapDrawable*>{};
    if (drawables.empty()) continue;
    Quorvane::CSprite& icon = *m_RankIcons[j];
    icon.SetScale(scale, scale);
    const platform::Size iconSize = icon.GetSize();
    const Vec2f position = drawables.front()->GetDrawablePosition(),
                size = drawables.front()->GetDrawableSize();
    icon.SetPosition(position.x + (size.x - iconSize.w) / 2, position.y - iconSize.h);
  }
}

void CRace::CentreCamera() {
  // Until an animal is picked the camera follows the third in the pool, which needs at least three
  // there.
  CGpAnimal* followed = m_PlayerAnimal ? m_PlayerAnimal : (m_Pool.size() > 2 ? m_Pool[2] : nullptr);
  if (!followed) return;
  const std::vector<CMapDrawable*>& drawables = GetDrawables(followed);
  if (drawables.empty()) return;
  const Vec2f at = drawables.front()->GetMapPosition();
  // The camera position is the shift that brings the animal to the middle: on a screen 960 wide,
  // an animal at x 700 gives 480 - 700 = -220.
  SetCameraPosition(Vec2f{CScreen::s_ScreenSizeF.width / 2 - at.x, CScreen::s_ScreenSizeF.height / 2 - at.y});
}

void CRace::Draw() {
  if (m_Phase < PHASE_INTRO) return;
  CIsoMap::Draw();
  if (m_Phase == PHASE_COUNTDOWN || m_Phase == PHASE_RUNNING) m_Marker.Draw();
  if (m_Phase == PHASE_COUNTDOWN) m_Countdown.Draw();
  if (m_Phase == PHASE_FINISHED)
    for (const auto& icon : m_RankIcons) icon->Draw();
  // The panels come last, so they cover the map, the marker and the rank icons.
  if (m_Selection) m_Selection->Draw();
  if (m_RewardList) m_RewardList->Draw();
  if (m_WonReward) m_WonReward->Draw();
}
