#pragma once
// What the walking characters ask of the park around them that placed objects do not: coins over
// a watched pen (the park's coin pool) and the simulator's satisfaction figures. The park fills it
// in; a character without it shows no coins and keeps the figures it was given.
#include "objects/gp_visitor.h"

class CGridElement;

class ICharacterHooks {
 public:
  virtual ~ICharacterHooks() = default;

  // A visitor starts watching a pen from this tile and pays.
  virtual void SpawnCoins(const CGridElement& tile) = 0;
  // The running park's figures (the simulator's visitor satisfaction, not the day's summary);
  // false, and out untouched, when there are none.
  virtual bool GetVisitorSatisfaction(CGpVisitor::Satisfaction& out) const = 0;
};
