#pragma once
// The rules of one pen type: its landscape, on top of the common prices (a pen's are per tile).
#include "sim/logic_rsc.h"

class CPenLogicRsc : public CLogicRsc {
 public:
  // "type" (a pen-type keyword in any case; another word leaves it as it was), then the common
  // attributes.
  bool ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) override;

  // PEN_NONE when the file named none.
  EPenType GetPenType() const { return m_PenType; }

 protected:
  ~CPenLogicRsc() override = default;

 private:
  EPenType m_PenType = PEN_NONE;
};
