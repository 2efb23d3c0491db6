/*
 * Maps language codes to the game's language numbers, and those numbers to fonts and interface
 * sizes. ChooseLanguage reduces the device code to its bare language part and consults the host
 * code only where that part covers two variants. GetFontSettings joins the language's font file
 * with a size row chosen by screen height. Nothing is stored between calls.
 */
#include "resources/localised_text_language.h"

#include <cctype>
#include <cstring>

#include "base/system.h"

namespace {

std::string Lower(std::string text) {
  // The cast to unsigned char is required: tolower is undefined for negative values other than
  // EOF.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The host code compared without case; a "-" stands for the "_" some hosts write.
bool HostIs(const std::string& hostCode, const char* code) {
  // Only the host side is normalised, so code must be given in lower case with "_": "PT-BR"
  // becomes "pt_br" and matches.
  std::string host = Lower(hostCode);
  for (char& c : host)
    if (c == '-') c = '_';
  return host == code;
}

struct SLanguageCode {
  const char* m_Code;
  ELanguage m_Language;
};

// Languages settled by the device code alone; "zh" and "pt" are handled before this table is
// searched.
constexpr SLanguageCode kCodes[] = {
    {"fr", LANGUAGE_FRENCH},     {"it", LANGUAGE_ITALIAN},    {"de", LANGUAGE_GERMAN},
    {"es", LANGUAGE_SPANISH},    {"nl", LANGUAGE_DUTCH},      {"fi", LANGUAGE_FINNISH},
    {"hi", LANGUAGE_HINDI},      {"id", LANGUAGE_INDONESIAN}, {"ko", LANGUAGE_KOREAN},
    {"ru", LANGUAGE_RUSSIAN},    {"th", LANGUAGE_THAI},       {"tr", LANGUAGE_TURKISH},
    {"vi", LANGUAGE_VIETNAMESE},
};

constexpr const char* kDefaultFont = "fonts/default/gamefont.ttf";

struct SFontSizes {
  unsigned m_MinHeight;  // the row applies from this height up
  float m_Sizes[4];
};

// Rows must run from the greatest height down and end with 0, since the search takes the first row
// that fits and has no other stop.
constexpr SFontSizes kFontSizes[] = {
    {1201, {30, 34, 38, 44}}, {1001, {28, 32, 36, 40}}, {801, {26, 29, 32, 36}}, {601, {21, 24, 27, 29}},
    {481, {19, 21, 24, 27}},  {361, {16, 19, 21, 24}},  {0, {11, 11, 13, 16}},
};

}  // namespace

ELanguage ChooseLanguage(const std::string& deviceCode, const std::string& hostCode) {
  std::string code = deviceCode.empty() ? "en" : deviceCode;
  // "pt-BR" has no "_", so the "-" at 2 cuts it to "pt"; with neither sign, npos keeps the whole
  // code.
  size_t cut = code.find('_');
  if (cut == std::string::npos) cut = code.find('-');
  code = Lower(code.substr(0, cut));

  if (code == "zh") return HostIs(hostCode, "zh_tw") ? LANGUAGE_TRADITIONAL_CHINESE : LANGUAGE_CHINESE;
  // Portuguese of Portugal has no table of its own.
  if (code == "pt") return HostIs(hostCode, "pt_br") ? LANGUAGE_BRAZILIAN_PORTUGUESE : LANGUAGE_ENGLISH;
  for (const SLanguageCode& entry : kCodes)
    if (code == entry.m_Code) return entry.m_Language;
  return LANGUAGE_ENGLISH;
}

const char* GetLanguageFontFile(unsigned language) {
  switch (language) {
    case LANGUAGE_RUSSIAN:
      return "fonts/russian/gamefont.ttf";
    case LANGUAGE_CHINESE:
    case LANGUAGE_TRADITIONAL_CHINESE:
      return "fonts/chinese/gamefont.ttf";
    case LANGUAGE_KOREAN:
      return "fonts/korean/gamefont.ttf";
    case LANGUAGE_THAI:
      return "fonts/thai/gamefont.ttf";
    case LANGUAGE_TURKISH:
    case LANGUAGE_VIETNAMESE:
      return "fonts/noto/gamefont.ttf";
    case LANGUAGE_HINDI:
      return "fonts/hindi/gamefont.ttf";
    default:
      return kDefaultFont;
  }
}

TFontSettings GetFontSettings(unsigned height, unsigned language) {
  if (height == 0) {
    const int32_t screen = Quorvane::g_System.GetScreenHeight();
    // A screen height that is not positive becomes 0 and selects the smallest sizes.
    height = screen > 0 ? static_cast<unsigned>(screen) : 0;
  }
  // Height 1080 passes the 1201 row and stops at 1001, giving 28, 32, 36 and 40.
  const SFontSizes* row = &kFontSizes[0];
  while (height < row->m_MinHeight) ++row;  // the last row starts at 0
  TFontSettings settings;
  for (size_t i = 0; i < settings.size(); ++i) {
    settings[i].fontFile = GetLanguageFontFile(language);
    settings[i].fontSize = row->m_Sizes[i];
    settings[i].outlineSize = 0;
    settings[i].distanceField = false;
  }
  return settings;
}
