// The free race token, offered every eleven hours of wall-clock time.
#include <algorithm>

#include "base/system.h"
#include "sim/sim_math.h"
#include "sim/simulator.h"

namespace {

// Seconds since the token was given, in 64 bits: the stored time stamp is unsigned 32-bit.
double SecondsSince(uint32_t stamp) {
  return double(int64_t(Quorvane::UTCNow()) - int64_t(stamp));
}

}  // namespace

void CSimulator::AddGotchaToken(int32_t delta) {
  m_RaceTokens = ClampMoney(int64_t(m_RaceTokens) + delta);
}

bool CSimulator::TokenReady() const {
  if (m_VisitMode || m_TokenTime == 0) return false;
  return SecondsSince(m_TokenTime) >= kTokenPeriod;
}

float CSimulator::GetNextTokenTime() const {
  if (m_TokenTime == 0) return 0.f;
  return float(std::max(0.0, kTokenPeriod - SecondsSince(m_TokenTime)));
}

void CSimulator::ReleaseToken() {
  AddGotchaToken(1);
  m_TokenTime = ClampUnsigned(uint64_t(std::max(0.0, Quorvane::UTCNow())));
  if (m_Hooks.m_Notifications) m_Hooks.m_Notifications->ScheduleGatchaToken(kTokenPeriod);
}

void CSimulator::OnTokenNotifClick(void* simulator, void* /*data*/) {
  auto* self = static_cast<CSimulator*>(simulator);
  if (!self) return;
  self->ReleaseToken();
  if (ISimHud* hud = self->GetHud(); hud && hud->IsBuilt()) hud->OpenPage(ISimHud::kRacePage);
}
