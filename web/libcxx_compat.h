#pragma once
// The C++ library of the browser's compiler predates a few C++20 pieces the game uses: std::bit_cast,
// and std::from_chars and std::to_chars for floating point. The browser build includes this header
// first in every file to add them, with the standard's rules (no leading blanks or '+'; the
// shortest text that reads back the same value). The desktop build never sees it.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}
#endif

namespace menagerie_compat {
template <class Real, class Convert>
from_chars_result RealFromChars(const char* first, const char* last, Real& value, Convert convert) {
  if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r'))
    return {first, errc::invalid_argument};
  const string text(first, last);
  char* end = nullptr;
  errno = 0;
  const Real parsed = convert(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = parsed;
  return {stop, errc()};
}

// The shortest of the fixed and the scientific texts that read back as the value (fixed on a tie).
template <class Real, class Convert>
to_chars_result RealToChars(char* first, char* last, Real value, int maxDigits, Convert convert) {
  char scientific[64], fixed[400];
  int scientificLength = 0, fixedLength = 0;
  for (int digits = 1; digits <= maxDigits; ++digits) {
    scientificLength = snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
    if (convert(scientific, nullptr) == value) break;
  }
  for (int decimals = 0; decimals <= 60; ++decimals) {
    fixedLength = snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(value));
    if (convert(fixed, nullptr) == value) break;
    fixedLength = 0;
  }
  const bool useFixed = fixedLength > 0 && fixedLength < int(sizeof fixed) && fixedLength <= scientificLength;
  const char* text = useFixed ? fixed : scientific;
  const int length = useFixed ? fixedLength : scientificLength;
  if (length < 0 || length > last - first) return {last, errc::value_too_large};
  memcpy(first, text, static_cast<size_t>(length));
  return {first + length, errc()};
}
}  // namespace menagerie_compat

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return menagerie_compat::RealFromChars(first, last, value, strtod);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return menagerie_compat::RealFromChars(first, last, value, strtof);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return menagerie_compat::RealToChars(first, last, value, 9, strtof);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return menagerie_compat::RealToChars(first, last, value, 17, strtod);
}

}  // namespace std
