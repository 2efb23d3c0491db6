#pragma once
// A duration in the player's language for timers: days and hours, hours and minutes, minutes and
// seconds, or seconds.
#include "base/dyn_string.h"

namespace Quorvane {
class CLocalisedText;
}

// Negative or NaN seconds give an empty text; durations are capped at 10^8 s so that every part
// fits an int. Uses the keys "time_duration_day", "_hour", "_minute" and "_second" with the tags
// "day", "hour", "minute" and "second", each cleared again once its text is made.
TDynString<> FormatDuration(Quorvane::CLocalisedText& text, float seconds);
