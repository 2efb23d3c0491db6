#pragma once
// The game's languages: which one the device asks for, the TTF font file each is drawn with, and
// the four font settings of the interface for a screen height.
#include <array>
#include <string>

#include "platform/text.h"

// The index is also the number of the language's text-table file.
enum ELanguage : unsigned {
  LANGUAGE_ENGLISH = 0,
  LANGUAGE_FRENCH = 1,
  LANGUAGE_ITALIAN = 2,
  LANGUAGE_GERMAN = 3,
  LANGUAGE_SPANISH = 4,
  LANGUAGE_RUSSIAN = 5,
  LANGUAGE_BRAZILIAN_PORTUGUESE = 6,
  LANGUAGE_CHINESE = 7,
  LANGUAGE_TRADITIONAL_CHINESE = 8,
  LANGUAGE_KOREAN = 9,
  LANGUAGE_INDONESIAN = 10,
  LANGUAGE_DUTCH = 11,
  LANGUAGE_THAI = 12,
  LANGUAGE_FINNISH = 13,
  LANGUAGE_TURKISH = 14,
  LANGUAGE_VIETNAMESE = 15,
  LANGUAGE_HINDI = 16,
  LANGUAGE_COUNT = 17
};

// deviceCode is the engine's language ("fr_FR", "pt-BR"; "" means English); hostCode is the host's
// own code, which alone tells Brazilian Portuguese ("pt_br") and Traditional Chinese ("zh_tw")
// apart, in any case and with "_" or "-". Every language not listed is English.
ELanguage ChooseLanguage(const std::string& deviceCode, const std::string& hostCode);

// A package-root path such as "fonts/default/gamefont.ttf"; unknown languages get the default font.
const char* GetLanguageFontFile(unsigned language);

using TFontSettings = std::array<platform::TtfConfig, 4>;

// The four font settings, smallest first: the language's font file and the sizes for the screen
// height in pixels (0: the screen height of the system object). No outline, no distance field.
TFontSettings GetFontSettings(unsigned height, unsigned language);
