#pragma once
// The version pattern of a configuration-script block: up to three dotted parts, each a number or
// "*", optionally followed by "|" and a market, for example 2.0.* or 2.*|googleplay.
#include <string>
#include <string_view>

struct SVersion;

struct SVersionPattern {
  static constexpr int kAny = -1;
  int m_Parts[3] = {0, 0, 0};  // absent parts are 0; "*" is kAny
  std::string m_Market;        // empty: the build's market
  bool m_HasMarket = false;
};

// False for a pattern that is not used: an empty part, more than three parts, a part that is not
// a decimal number or "*", an empty market, or a number beyond int.
bool ParseVersionPattern(std::string_view text, SVersionPattern& pattern);

// A "*" matches the build's value at its position and every later one; markets compare without case.
bool PatternMatches(const SVersionPattern& pattern, const SVersion& version, std::string_view market);
