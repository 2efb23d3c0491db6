/*
 * Splits seconds into at most two neighbouring units and words each one through the text tables.
 * FormatDuration picks the larger unit, TwoParts does the division, and Part lends the number to
 * the text as a tag. Fractions are cut, not rounded.
 */
#include "resources/localised_text_duration.h"

#include <cmath>
#include <string>

#include "resources/localised_text.h"

namespace {

constexpr double kMaxSeconds = 1e8;

// The key's text with the tag set to the number for just this text.
TDynString<> Part(Quorvane::CLocalisedText& text, const char* key, const char* tag, int value) {
  text.SetTag(tag, std::to_string(value).c_str());
  TDynString<> part = text.GetTagged(key);
  text.ClearTag(tag);
  return part;
}

// The larger unit, then " " and the remainder in the smaller unit unless it is 0.
TDynString<> TwoParts(Quorvane::CLocalisedText& text, double x, int unit, const char* key, const char* tag,
                      int subUnit, const char* subKey, const char* subTag) {
  const int whole = static_cast<int>(x / unit);
  TDynString<> result = Part(text, key, tag, whole);
  // 90061 s gives 1 day, then 3661 / 3600 = 1 hour; the remaining 61 s are dropped.
  const int rest = static_cast<int>((x - static_cast<double>(unit) * whole) / subUnit);
  if (rest != 0) {
    result += " ";
    result += Part(text, subKey, subTag, rest);
  }
  return result;
}

}  // namespace

TDynString<> FormatDuration(Quorvane::CLocalisedText& text, float seconds) {
  // NaN needs its own test: it is not below 0, and fmin would turn it into the cap.
  if (std::isnan(seconds) || seconds < 0) return TDynString<>();
  const double x = std::fmin(static_cast<double>(seconds), kMaxSeconds);
  // The limits are exclusive, so exactly 86400 s reads as 24 hours and 60 s as 60 seconds.
  if (x > 86400)
    return TwoParts(text, x, 86400, "time_duration_day", "day", 3600, "time_duration_hour", "hour");
  if (x > 3600)
    return TwoParts(text, x, 3600, "time_duration_hour", "hour", 60, "time_duration_minute", "minute");
  if (x > 60)
    return TwoParts(text, x, 60, "time_duration_minute", "minute", 1, "time_duration_second", "second");
  return Part(text, "time_duration_second", "second", static_cast<int>(x));
}
