#pragma once
// What the class records of park objects share: each class describes its own fields once, after
// the base record, in a table that its writer and its reader both walk (the reader's context is
// skipTiles).
#include <algorithm>
#include <cmath>

#include "base/chunk_fast_parser.h"
#include "base/save_record.h"

template <class T>
using TGpClassRecord = Quorvane::TFastRecord<T, bool>;

// A level (health, water...) stored as a bare float. One from a damaged save stays a level: it is
// held in 0..1, and one that is not a number reads as kUnreadable (0 or 1; a whole number, as not
// every compiler takes a float template argument).
template <class T, float T::*Level, int kUnreadable>
typename TGpClassRecord<T>::SCustom StoredLevel() {
  return {[](const T& object, Quorvane::CChunkFastParser& parser) { parser.F32(object.*Level); },
          [](T& object, Quorvane::CChunkFastParser& parser, bool) {
            const float value = parser.F32();
            object.*Level =
                std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : static_cast<float>(kUnreadable);
            return Quorvane::EFieldRead::Whole;
          }};
}
