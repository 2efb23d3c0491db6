#pragma once
// A visitor: it strolls from road tile to road tile on the road it stands on, watches a pen
// wherever it stops beside one (and pays: coins appear), carries the park's satisfaction figures,
// and after three quarters of a day walks back to the entrance. Visitors are pooled by the park:
// Spawn starts a visit, and the leaving flag says it is over.
#include <cstdint>

#include "objects/gp_ai_object.h"
#include "sim/visitor_satisfaction.h"

class ICharacterHooks;

class CGpVisitor : public CGpAiObject {
 public:
  // How satisfied the park's visitors are with each thing they look for, each 0..1.
  using Satisfaction = SVisitorSatisfaction;

  // A visit lasts this share of a day; the figures are copied at most this often (in days).
  static constexpr float kVisitLength = 0.75f;
  static constexpr float kSatisfactionPeriod = 0.03f;
  // Seconds of watching a pen, and of rest after it.
  static constexpr float kWatchTime = 4.4f;
  static constexpr float kRestAfterWatch = 2.0f;

  explicit CGpVisitor(CIsoMap* map);

  void Update() override;
  // Watching shows coins on its tile.
  void SetBehavior(Behavior behavior) override;

  // A new visit from now, with those figures; the visitor should already stand on its tile.
  void Spawn(const Satisfaction& satisfaction);
  bool CanLeave() const;
  // The park's figures again, when the last copy is older than kSatisfactionPeriod.
  void SatisfactionUpdate();

  bool IsLeaving() const { return m_Leaving; }
  const Satisfaction& GetSatisfaction() const { return m_Satisfaction; }
  uint32_t GetArrivalDay() const { return m_ArrivalDay; }
  float GetArrivalFraction() const { return m_ArrivalFraction; }
  // Not owned; the park that pools the visitor sets it. Without it no coins show and the figures
  // stay those of the spawn.
  void SetHooks(ICharacterHooks* hooks) { m_Hooks = hooks; }

 private:
  // Where a stroll goes: the exit once the visit is over and the road reaches it, else a tile of
  // the road drawn uniformly.
  const CGridElement* ChooseDestination(const CGpObject& road);

  uint32_t m_ArrivalDay = 0;
  float m_ArrivalFraction = 0;
  bool m_Leaving = false;
  Satisfaction m_Satisfaction;
  float m_LastSatisfactionUpdate = 0;
  ICharacterHooks* m_Hooks = nullptr;
};
