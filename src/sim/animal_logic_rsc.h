#pragma once
// The rules of one animal species: the room it takes, the pens it is happy in, whether it frightens
// its pen mates, and the advisor's portrait that presents it.
#include <cstdint>

#include "sim/logic_rsc.h"

class CAnimalLogicRsc : public CLogicRsc {
 public:
  // What a friend lock on an animal becomes: a popularity lock at this threshold.
  static constexpr int64_t kFriendLockPopularity = 10500;

  // "size", "fertility", "auth_slots", "pen", "alan" (any case) and "predator", then the common
  // attributes.
  bool ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) override;
  // Animals are never unlocked through friends: such a lock becomes a popularity lock.
  void ParseClose(Quorvane::CITXParser& parser) override;

  // The pen type of a keyword (any case); PEN_PLAIN for any other word.
  static EPenType GetPenType(const char* text);

  float GetSize() const { return m_Size; }
  uint32_t GetFertility() const { return m_Fertility; }
  uint32_t GetAuthSlots() const { return m_AuthSlots; }
  // 100 in a pen the animal likes, 0 in the others and for a value that names no pen type.
  int32_t GetPenSuitability(int32_t penType) const;
  EPenType GetAdvisorPen() const { return m_AdvisorPen; }
  bool IsPredator() const { return m_Predator; }

 protected:
  ~CAnimalLogicRsc() override = default;

 private:
  float m_Size = 0;
  uint32_t m_Fertility = 0;
  uint32_t m_AuthSlots = 0;
  int32_t m_PenSuitability[PEN_TYPE_COUNT] = {};
  EPenType m_AdvisorPen = PEN_PLAIN;
  bool m_Predator = false;
};
