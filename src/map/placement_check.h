#pragma once
// The answer of a placement check: done, or refused with the reason the player is shown.
#include <cstdint>

class CGridElement;

enum class EPlaceRefusal : uint8_t {
  NONE = 0,
  OFF_MAP,          // part of it lies outside the park
  LOCKED_LAND,      // on land not bought yet
  ON_ROAD,          // overlaps the road
  ON_PEN,           // overlaps a pen (its fence or its ground)
  ON_OBJECT,        // a building or a decoration stands there already
  ON_ENTRANCE,      // covers the tile where visitors come in
  PEN_OTHER_KIND,   // overlaps a pen of another landscape
  PEN_JOIN_NARROW,  // overlaps a pen of its kind by a strip too thin to join
  OUTSIDE_PEN,      // an animal set down outside every pen
  NO_CASH,          // the cash does not cover the price
  NO_STRONG,        // the gems do not cover the price
};

struct SPlaceCheck {
  EPlaceRefusal m_Refusal = EPlaceRefusal::NONE;

  static SPlaceCheck Done() { return {}; }
  static SPlaceCheck Refused(EPlaceRefusal why) { return {why}; }
  bool IsDone() const { return m_Refusal == EPlaceRefusal::NONE; }
  // The key of the localised text that says why; null when done.
  const char* GetTextKey() const;
};

// Why a tile cannot take a building or a decoration: the refusal for its type and lock, or none
// for free, bought land; null is off the map.
EPlaceRefusal TileRefusal(const CGridElement* tile);
