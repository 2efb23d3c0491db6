#pragma once
// Reading the credits file: a sequence of lines, each a bracketed type ("[title1]", "[title2]"
// or anything else for a plain line) followed by its text up to the next line break or "[".
#include <string>
#include <vector>

struct SCreditsLine {
  enum EType { TITLE1, TITLE2, PLAIN };
  EType m_Type = PLAIN;
  std::string m_Text;
};

struct SCreditsStyle {
  int m_FontSetting = 3;  // 1 to 4, smallest first
  unsigned char m_Red = 255, m_Green = 255, m_Blue = 255;
  float m_Spacing = 4;  // before the next line, times the text scale
};

// Every line of the text; a broken bracket or an overlong type never reads past the end, and
// each line takes at least one character, so any text ends.
std::vector<SCreditsLine> ReadCredits(const std::string& text);
SCreditsStyle CreditsStyle(SCreditsLine::EType type);
