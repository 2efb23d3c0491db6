// A placed object's resources, price and loans.

#include <limits>

#include "base/json/json_value.h"
#include "map/iso_map.h"
#include "objects/gp_object.h"
#include "objects/gp_park_hooks.h"
#include "objects/map_object_rsc.h"
#include "sim/logic_rsc.h"

// New references are taken before the old ones are released, so passing a resource the object
// already holds cannot drop its last reference in between. Without a map object the footprint is 0
// by 0.
void CGpObject::SetResources(CLogicRsc* logic, CMapObject* mapObject) {
  if (logic) logic->AddRef();
  if (mapObject) mapObject->AddRef();
  if (m_Logic) m_Logic->Release();
  if (m_MapObject) m_MapObject->Release();
  m_Logic = logic;
  m_MapObject = mapObject;
  m_FootprintWidth = mapObject ? mapObject->GetGridWidth() : 0;
  m_FootprintHeight = mapObject ? mapObject->GetGridHeight() : 0;
}

const char* CGpObject::GetLogicName() const {
  const char* uid = m_Logic ? m_Logic->GetUID() : nullptr;
  return uid ? uid : "";
}

double CGpObject::GetPrice() const {
  return m_Logic ? static_cast<double>(m_Logic->GetPriceWeak()) : 0.0;
}

// Rises linearly with health, from a tenth of the price at 0 to about 80 % at 1.
int CGpObject::GetLivingArgus(float health) const {
  const float value = (0.1f + health * 0.7f) * static_cast<float>(GetPrice());
  // Written as a negation so that a NaN, which fails every comparison, also gives 0.
  if (!(value > 0)) return 0;
  // The largest int rounds up to 2^31 as a float, so equality must be capped too: casting that
  // value would overflow.
  return value >= float(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                         : static_cast<int>(value);
}

int CGpObject::GetMovePrice() const {
  return static_cast<int>(GetPrice() * 0.1);
}

const IGpParkHooks* CGpObject::GetHooks() const {
  return m_Map ? m_Map->GetParkHooks() : nullptr;
}

float CGpObject::CurrentDate() const {
  const IGpParkHooks* hooks = GetHooks();
  return hooks ? hooks->GetCurrentDate() : 0.f;
}

void CGpObject::RequestLoan(CJSONObject* request) {
  // The first request stays until HandleLoan or EndLoan clears it; later ones are ignored.
  if (m_LoanRequest || !request) return;
  request->AddRef();
  m_LoanRequest = request;
}

// Either answer drops the request; a refusal leaves state and start date as they were.
void CGpObject::HandleLoan(bool accept) {
  if (accept) {
    m_LoanState = LOAN_LENT;
    m_LoanStart = CurrentDate();
  }
  if (m_LoanRequest) m_LoanRequest->Release();
  m_LoanRequest = nullptr;
}

void CGpObject::SetBorrowed(CJSONObject* details) {
  if (details) details->AddRef();
  if (m_LoanDetails) m_LoanDetails->Release();
  m_LoanDetails = details;
  if (details) {
    m_LoanState = LOAN_BORROWED;
    m_LoanStart = CurrentDate();
  }
}

// A loan begun at 10.5 with length 2 is done from 12.5 on.
bool CGpObject::IsBorrowDone(float now, float length) const {
  return m_LoanState == LOAN_BORROWED && now - m_LoanStart >= length;
}

bool CGpObject::IsLentDone(float now, float length) const {
  return m_LoanState == LOAN_LENT && now - m_LoanStart >= length;
}

// With LOAN_NONE both done tests are false, whatever start date remains.
void CGpObject::EndLoan() {
  if (m_LoanRequest) m_LoanRequest->Release();
  m_LoanRequest = nullptr;
  m_LoanState = LOAN_NONE;
}

void CGpObject::Copy(const CGpObject& source) {
  m_InstanceId = source.m_InstanceId;
  if (source.m_LoanRequest != m_LoanRequest) {
    if (source.m_LoanRequest) source.m_LoanRequest->AddRef();
    if (m_LoanRequest) m_LoanRequest->Release();
    m_LoanRequest = source.m_LoanRequest;
  }
  // SetBorrowed may set the state and stamp today's date, so the source's own values must be
  // assigned after it.
  SetBorrowed(source.m_LoanDetails);
  m_LoanState = source.m_LoanState;
  m_LoanStart = source.m_LoanStart;
  m_Acquisition = source.m_Acquisition;
}
