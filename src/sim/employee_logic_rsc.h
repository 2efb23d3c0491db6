#pragma once
// The rules of one kind of employee: which park object it becomes and how much one of them looks
// after.
#include <cstdint>

#include "sim/logic_rsc.h"

class CEmployeeLogicRsc : public CLogicRsc {
 public:
  // No "gptype" given: no kind of employee.
  static constexpr int32_t kNoGpType = 11;

  // "gptype" ("guide", "guardian", "gardener" exactly; another word leaves it as it was) and
  // "capacity", then the common attributes.
  bool ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) override;

  // The park-object type of the placed employee: 6 guide, 8 guardian, 9 gardener.
  int32_t GetGpType() const { return m_GpType; }
  // Animals a guardian feeds, decorations a gardener waters, visitors a guide handles.
  uint32_t GetCapacity() const { return m_Capacity; }

 protected:
  ~CEmployeeLogicRsc() override = default;

 private:
  int32_t m_GpType = kNoGpType;
  uint32_t m_Capacity = 0;
};
