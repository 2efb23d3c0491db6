// The browser build's additions to its older C++ library behave as the standard's. A program of its
// own, not one of the desktop's unit tests: tests/web/run.sh builds it with web/libcxx_compat.h
// included first, as the game is, and runs it under node.
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

namespace {

// Every check adds to one of these, and the failures decide the exit status.
int g_passed = 0, g_failed = 0;

// Records and prints a result without stopping, so one run shows all failures.
void Check(bool ok, const std::string& what) {
  (ok ? g_passed : g_failed)++;
  std::printf("%s: %s\n", ok ? "ok" : "FAIL", what.c_str());
}

struct ParseCase {
  const char* text;
  std::errc error;
  // Zero when nothing matched; an out-of-range number still counts its whole text, 5 for "1e400".
  size_t used;  // characters read
  double value;
};

}  // namespace

int main() {
  const ParseCase cases[] = {
      {"1.5", std::errc(), 3, 1.5},
      {"-2e3", std::errc(), 4, -2000},
      {"0.25xyz", std::errc(), 4, 0.25},
      {"1e400", std::errc::result_out_of_range, 5, 0},
      {" 1", std::errc::invalid_argument, 0, 0},
      {"+1", std::errc::invalid_argument, 0, 0},
      {"abc", std::errc::invalid_argument, 0, 0},
      {"", std::errc::invalid_argument, 0, 0},
  };
  for (const ParseCase& c : cases) {
    // No case expects -7, so finding it afterwards proves that a failed parse left the value
    // alone.
    double value = -7;
    const char* end = c.text + std::strlen(c.text);
    const auto [stop, error] = std::from_chars(c.text, end, value);
    const bool valueOk = c.error == std::errc() ? value == c.value : value == -7;
    Check(error == c.error && size_t(stop - c.text) == c.used && valueOk,
          std::string("from_chars \"") + c.text + "\"");
  }
  float f = 0;
  const char half[] = "0.5";
  // The length leaves out the terminating zero, as from_chars takes a range.
  Check(std::from_chars(half, half + 3, f).ec == std::errc() && f == 0.5f, "from_chars reads a float");

  for (float value : {0.1f, 1.f / 3, 100.f, -2.5e-7f, 16777216.f, 0.f}) {
    char text[32];
    // to_chars writes no terminating zero, so the text is used only up to end.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    float back = 0;
    std::from_chars(text, end, back);
    Check(error == std::errc() && back == value,
          "to_chars of " + std::string(text, end) + " reads back the same float");
  }
  char text[32];
  // The shorter of plain and exponent form wins: "100" over "1e+02", but "1e+10" over eleven
  // digits. Exponents have at least two digits.
  const std::pair<float, const char*> shortest[] = {
      {0.1f, "0.1"}, {100.f, "100"}, {1e10f, "1e+10"}, {-2.5e-7f, "-2.5e-07"}};
  for (const auto& [value, expected] : shortest)
    Check(std::string(text, std::to_chars(text, text + sizeof text, value).ptr) == expected,
          std::string("to_chars writes the shortest text, ") + expected);
  // A third needs far more than two characters.
  Check(std::to_chars(text, text + 2, 1.f / 3).ec == std::errc::value_too_large,
        "to_chars refuses a buffer too small");
  Check(std::bit_cast<uint32_t>(1.f) == 0x3f800000u && std::bit_cast<float>(0x40000000u) == 2.f, "bit_cast");

  std::printf("%d passed, %d failed\n", g_passed, g_failed);
  // A nonzero status tells the calling script that a check failed.
  return g_failed ? 1 : 0;
}
