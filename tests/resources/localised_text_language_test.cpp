/*
 * Checks three table-like choices: a language from two locale codes, a font file from a language,
 * and four font sizes from a screen height. These are plain functions, so rows of input and
 * expected output cover them. Only the last test needs the fake platform, because height 0 makes
 * the size lookup ask the system for the screen.
 */
#include "resources/localised_text_language.h"

#include <gtest/gtest.h>

#include "base/system.h"
#include "support/fake_platform.h"

namespace {

TEST(LocalisedLanguage, DeviceAndHostCodesChooseTheLanguage) {
  const struct {
    const char* device;
    const char* host;
    unsigned expected;
  } cases[] = {
      {"fr_FR", "fr_FR", LANGUAGE_FRENCH},
      {"FR-ca", "", LANGUAGE_FRENCH},  // "-" when there is no "_", any case
      {"it", "", LANGUAGE_ITALIAN},
      {"de_AT", "", LANGUAGE_GERMAN},
      {"es-419", "", LANGUAGE_SPANISH},
      {"ru_RU", "", LANGUAGE_RUSSIAN},
      {"pt_BR", "pt_BR", LANGUAGE_BRAZILIAN_PORTUGUESE},
      {"pt-BR", "pt_br", LANGUAGE_BRAZILIAN_PORTUGUESE},
      {"pt-BR", "pt-BR", LANGUAGE_BRAZILIAN_PORTUGUESE},
      {"pt_BR", "", LANGUAGE_ENGLISH},  // only the host tells Brazil apart
      {"pt_PT", "pt_PT", LANGUAGE_ENGLISH},
      {"zh_CN", "zh_CN", LANGUAGE_CHINESE},
      {"zh_TW", "zh_TW", LANGUAGE_TRADITIONAL_CHINESE},
      {"zh", "ZH-tw", LANGUAGE_TRADITIONAL_CHINESE},
      {"zh_TW", "zh_TW_x", LANGUAGE_CHINESE},  // the whole host code must match
      {"ko_KR", "", LANGUAGE_KOREAN},
      {"id_ID", "", LANGUAGE_INDONESIAN},
      {"nl_BE", "", LANGUAGE_DUTCH},
      {"th_TH", "", LANGUAGE_THAI},
      {"fi_FI", "", LANGUAGE_FINNISH},
      {"tr_TR", "", LANGUAGE_TURKISH},
      {"vi_VN", "", LANGUAGE_VIETNAMESE},
      {"hi_IN", "", LANGUAGE_HINDI},
      {"en_US", "en_US", LANGUAGE_ENGLISH},
      {"", "fr_FR", LANGUAGE_ENGLISH},  // the engine knows nothing: English
      {"xx_YY", "", LANGUAGE_ENGLISH},
      {"fra", "", LANGUAGE_ENGLISH},  // codes are compared whole
      {"sr_Latn-RS", "", LANGUAGE_ENGLISH},
      {"_FR", "", LANGUAGE_ENGLISH},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChooseLanguage(c.device, c.host), c.expected) << c.device << " / " << c.host;
}

TEST(LocalisedLanguage, FontFilePerLanguage) {
  const char* kDefault = "fonts/default/gamefont.ttf";
  // Indexed by the language value, so rows follow the order of the enumeration. A language added
  // without a row leaves a null pointer at the end, and the comparison below fails for it.
  const char* expected[LANGUAGE_COUNT] = {
      kDefault,
      kDefault,
      kDefault,
      kDefault,
      kDefault,
      "fonts/russian/gamefont.ttf",
      kDefault,
      "fonts/chinese/gamefont.ttf",
      "fonts/chinese/gamefont.ttf",
      "fonts/korean/gamefont.ttf",
      kDefault,
      kDefault,
      "fonts/thai/gamefont.ttf",
      kDefault,
      "fonts/noto/gamefont.ttf",
      "fonts/noto/gamefont.ttf",
      "fonts/hindi/gamefont.ttf",
  };
  for (unsigned language = 0; language < LANGUAGE_COUNT; ++language)
    EXPECT_STREQ(GetLanguageFontFile(language), expected[language]) << language;
  // LANGUAGE_COUNT is one past the last language and gets the default font instead of reading
  // beyond a table.
  EXPECT_STREQ(GetLanguageFontFile(LANGUAGE_COUNT), kDefault);
}

TEST(LocalisedLanguage, FontSizesByScreenHeight) {
  const struct {
    unsigned height;
    float sizes[4];
  } cases[] = {
      {4000, {30, 34, 38, 44}}, {1201, {30, 34, 38, 44}}, {1200, {28, 32, 36, 40}}, {1001, {28, 32, 36, 40}},
      {1000, {26, 29, 32, 36}}, {801, {26, 29, 32, 36}},  {800, {21, 24, 27, 29}},  {601, {21, 24, 27, 29}},
      {600, {19, 21, 24, 27}},  {481, {19, 21, 24, 27}},  {480, {16, 19, 21, 24}},  {361, {16, 19, 21, 24}},
      {360, {11, 11, 13, 16}},  {1, {11, 11, 13, 16}},
  };
  for (const auto& c : cases) {
    // Thai has a font file of its own, so the check below shows that the language reaches each of
    // the four settings.
    const TFontSettings settings = GetFontSettings(c.height, LANGUAGE_THAI);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(settings[i].fontSize, c.sizes[i]) << c.height << " setting " << i + 1;
      EXPECT_EQ(settings[i].fontFile, "fonts/thai/gamefont.ttf");
      EXPECT_EQ(settings[i].outlineSize, 0);
      EXPECT_FALSE(settings[i].distanceField);
    }
  }
}

TEST(LocalisedLanguage, HeightZeroIsTheScreenHeight) {
  testing_support::FakePlatform fake;
  fake.App().SetWindowSize({1280, 720});
  // The window size must be set first, as the screen size is computed from it here. The height of
  // 720 then falls in the row for 601 to 800, which gives 21 and 29.
  Quorvane::g_System.ComputeScreenSize();
  const TFontSettings settings = GetFontSettings(0, LANGUAGE_ENGLISH);
  EXPECT_EQ(settings[0].fontSize, 21);
  EXPECT_EQ(settings[3].fontSize, 29);
  EXPECT_EQ(settings[3].fontFile, "fonts/default/gamefont.ttf");
}

}  // namespace
