/*
 * Keeps the park's run state and moves its money and popularity. Start and Stop switch the state,
 * and Lock and Unlock wrap them in a counter so that nested callers resume the park together.
 * Income and expenses go either to the player's cash or into the day's sums; changes to the
 * profile first pass TouchesProfile, which fails without a player or in a visited park. Popularity
 * and ticket price are summed in 64 bits, then clamped into their fields.
 */
#include "sim/simulator.h"

#include <algorithm>
#include <cmath>

#include "base/system.h"
#include "resources/rsc_manager.h"
#include "shell/player.h"
#include "sim/sim_config_rsc.h"
#include "sim/sim_math.h"

CSimConfigRsc* CSimulator::Config = nullptr;

void CSimulator::LoadConfig() {
  if (Config) return;
  Config = dynamic_cast<CSimConfigRsc*>(g_RscManager.GetRsc("config", "simulator", "CSimConfigRsc"));
  // This reference is the one ReleaseConfig gives back. A failed load leaves Config null, so the
  // next call tries again.
  if (Config) Config->AddRef();
}

void CSimulator::ReleaseConfig() {
  if (Config) Config->Release();
  Config = nullptr;
}

CSimulator::CSimulator(CPlayer* player) : m_Player(player) {}

CSimulator::~CSimulator() = default;

void CSimulator::NewGame() {
  // A visited park's simulator stays one: nothing of it may reach the player's profile.
  Reset();
  CreateAchievements();
  if (m_Achievements) m_Achievements->NewGame();
  // Must follow Reset, which leaves the state idle: from idle, Start would skip STATE_STARTING and
  // run at once.
  m_State = STATE_READY;
}

void CSimulator::CreateAchievements() {
  if (!m_Achievements && m_Hooks.m_MakeAchievements)
    m_Achievements.reset(m_Hooks.m_MakeAchievements(m_Hooks.m_AchievementsUser));
}

void CSimulator::Reset() {
  m_Animals.clear();
  m_Buildings.clear();
  m_Decorations.clear();
  m_Employees.clear();
  m_State = STATE_IDLE;
  m_LockCount = 0;
  m_Day = 0;
  m_Time = 0;
  m_DayIncome = m_DayExpenses = 0;
  m_BasePopularity = m_AnimalPopularity = m_DecorationPopularity = m_MoodPopularity = 0;
  m_TicketPrice = kDefaultTicketPrice;
  m_DayDuration = kDefaultDayDuration;
  m_DayVisitors = m_VisitorsIn = 0;
  m_AnimalCount = 0;
  m_AnimalSizeSum = 0;
  m_SpeciesCount = 0;
  m_LandExtensions = 0;
  m_BuildingKinds = 0;
  m_DecorationCount = 0;
  m_DecorationKinds = 0;
  m_RaceTokens = 0;
  m_TokenTime = 0;
  m_ConnectionsDirty = true;
}

void CSimulator::Start() {
  // A direct Start drops all pending locks; their later Unlocks then return early.
  m_LockCount = 0;
  m_ConnectionsDirty = true;
  // A park stopped while starting goes through starting again, whereas a paused one resumes
  // running.
  m_State = (m_State == STATE_READY || m_State == STATE_STOPPED) ? STATE_STARTING : STATE_RUNNING;
}

void CSimulator::Stop() {
  if (m_State == STATE_READY || m_State == STATE_STARTING)
    m_State = STATE_STOPPED;
  else if (m_State == STATE_RUNNING)
    m_State = STATE_PAUSED;
}

void CSimulator::Lock() {
  ++m_LockCount;
  Stop();
}

void CSimulator::Unlock() {
  // An unmatched Unlock is ignored, so the count cannot go negative and cancel a later Lock.
  if (m_LockCount <= 0) return;
  if (--m_LockCount == 0) Start();
}

void CSimulator::Update() {
  Update(Quorvane::g_System.GetGameStep());
}

// Money.

void CSimulator::AddIncome(int32_t amount, bool direct) {
  if (amount <= 0) return;
  if (!direct) {
    m_DayIncome = ClampMoney(int64_t(m_DayIncome) + amount);
    return;
  }
  if (TouchesProfile()) m_Player->AddCash(amount);
}

bool CSimulator::AddExpenses(int32_t amount, bool direct) {
  if (amount < 0) return false;
  if (!direct) {
    m_DayExpenses = ClampMoney(int64_t(m_DayExpenses) + amount);
    return true;
  }
  // Checked before anything is taken, so a refused expense leaves the cash whole.
  if (!TouchesProfile() || m_Player->GetCash() < amount) return false;
  m_Player->AddCash(-int64_t(amount));
  return true;
}

int32_t CSimulator::GetCash() const {
  return m_Player ? m_Player->GetCash() : 0;
}

int32_t CSimulator::GetStrongCurrency() const {
  return m_Player ? m_Player->GetAP() : 0;
}

bool CSimulator::SpendStrongCurrency(int32_t amount) {
  if (amount < 0 || !TouchesProfile() || m_Player->GetAP() < amount) return false;
  m_Player->AddAP(-int64_t(amount));
  return true;
}

void CSimulator::AddCareCost(uint32_t cost, int statistic) {
  AddExpenses(ClampMoney(cost), false);
  AddStat(statistic, cost);
}

void CSimulator::AddStat(int statistic, int64_t amount) {
  if (m_Hooks.m_Stats && !m_VisitMode) m_Hooks.m_Stats->Add(statistic, amount);
}

ISimHud* CSimulator::GetHud() const {
  return m_VisitMode ? nullptr : m_Hooks.m_Hud;
}

// Popularity.

void CSimulator::AddPopularity(int32_t delta) {
  // Changes reported while a save loads are dropped, leaving the base as it is.
  if (m_State == STATE_LOADING) return;
  // The base stops at 0: 5 with a delta of -8 stores 0, and the missing 3 are not owed later.
  m_BasePopularity = ClampMoney(int64_t(m_BasePopularity) + delta);
  if (TouchesProfile()) m_Player->m_Popularity = GetPopularity();
}

int32_t CSimulator::GetPopularity() const {
  // The parts are signed, so base 10 with mood -15 reports 0 while both fields keep their values.
  const int64_t sum =
      int64_t(m_BasePopularity) + m_AnimalPopularity + m_DecorationPopularity + m_MoodPopularity;
  return ClampMoney(sum);
}

void CSimulator::IncTicketPrice(int32_t delta) {
  m_TicketPrice = ClampMoney(int64_t(m_TicketPrice) + delta);
}

void CSimulator::SetDayDuration(float seconds) {
  // NaN fails both comparisons and is ignored too.
  if (seconds >= kMinDayDuration && seconds <= kMaxDayDuration) m_DayDuration = seconds;
}

void CSimulator::SetTime(float seconds) {
  // NaN would pass through clamp, and an upper bound below 0 would make clamp undefined.
  if (std::isfinite(seconds)) m_Time = std::clamp(seconds, 0.f, std::max(m_DayDuration, 0.f));
}

void CSimulator::SetDayVisitors(uint32_t visitors) {
  m_DayVisitors = std::min(visitors, kMaxDayVisitors);
}

void CSimulator::AddLandExtension() {
  m_LandExtensions = std::min(m_LandExtensions + 1, kMaxLandExtensions);
}

// What placed objects ask.

float CSimulator::GetCurrentDate() const {
  // Day 4 at 75 of 150 seconds gives 4.5; a zero duration gives the bare day instead of dividing
  // by zero.
  const float share = m_DayDuration > 0 ? std::clamp(m_Time / m_DayDuration, 0.f, 1.f) : 0.f;
  return float(m_Day) + share;
}

uint32_t CSimulator::GetQuestFlags() const {
  return m_Hooks.m_Quests ? m_Hooks.m_Quests->GetQuestFlags() : 0;
}
