// Friends' loan requests of the own park, and the ends of loans: the requests come from another
// player, so only an animal of the park that is neither borrowed nor lent ever receives one.
#include <charconv>
#include <string>

#include "base/json/json.h"
#include "map/park_frame_hooks.h"
#include "map/zoo_map.h"
#include "objects/gp_enclosure.h"
#include "sim/sim_config_rsc.h"
#include "sim/simulator.h"

namespace {

// The decimal digits of an instance id; false for anything else or a number past 64 bits.
bool ParseInstanceId(const std::string& text, uint64_t& id) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, id);
  return error == std::errc() && stop == end;
}

}  // namespace

CGpObject* CZooMap::LoanRequestTarget(const CJSONObject& request) const {
  std::string data = request.GetString("data");
  // The server escapes the quotes of the embedded text.
  std::erase(data, '\\');
  CJSON reader;
  const CJSONObject* details = reader.Deserialize(data.c_str());
  uint64_t id = 0;
  if (!details || !ParseInstanceId(details->GetString("instanceId"), id)) return nullptr;
  CGpObject* object = FindObjectByInstanceId(id);
  if (!object || object->GetType() != CGpObject::GP_ANIMAL || object->GetLoanState() != CGpObject::LOAN_NONE)
    return nullptr;
  return object;
}

void CZooMap::UpdateLoanRequests() {
  if (!m_LoanRequests || m_ParkMode != PARK_OWN) return;
  // Every request leaves the manager, whether it reached an animal or not.
  while (m_LoanRequests->GetLoanRequestCount() > 0) {
    if (CJSONObject* request = m_LoanRequests->GetLoanRequest(0))
      if (CGpObject* animal = LoanRequestTarget(*request)) animal->RequestLoan(request);
    m_LoanRequests->RemoveLoanRequest(0);
  }
}

void CZooMap::HandleLoan(bool accept) {
  if (m_SelectedObject) m_SelectedObject->HandleLoan(accept);
  DeselectObject();
}

void CZooMap::UpdateLoanEnds() {
  if (m_Mode == MODE_NO_PARK) return;
  const float now = m_ParkSimulator->GetCurrentDate();
  const float length = CSimConfigRsc::m_LoanLength;
  // Collected first and deleted after the walk, so that no list changes under its iterator.
  std::vector<CGpObject*> returned;
  for (CGpObject* object : m_Objects) {
    if (object->GetLoanState() == CGpObject::LOAN_BORROWED && object->IsBorrowDone(now, length))
      returned.push_back(object);
    if (object->GetType() != CGpObject::GP_ENCLOSURE || m_Mode == MODE_PLACING) continue;
    for (CGpObject* animal : static_cast<CGpEnclosure*>(object)->GetAnimals()) {
      if (animal->GetLoanState() == CGpObject::LOAN_BORROWED && animal->IsBorrowDone(now, length))
        returned.push_back(animal);
      else if (animal->GetLoanState() == CGpObject::LOAN_LENT && animal->IsLentDone(now, length))
        animal->EndLoan();
    }
  }
  for (CGpObject* object : returned) {
    RemoveObjectFromPark(object);
    delete object;
  }
}
