/*
 * Builds the text object ready for use: it loads the table, switches to the chosen language and
 * then turns some of that language's own words into tags for other texts.
 */
#include "resources/localised_text_loader.h"

#include "platform/os_tools.h"
#include "platform/platform.h"
#include "resources/localised_text_language.h"
#include "resources/rsc_manager.h"

std::unique_ptr<Quorvane::CLocalisedText> LoadLocaliser(const std::string& tableBasePath,
                                                        const std::string& deviceCode,
                                                        const std::string& hostCode) {
  auto text = std::make_unique<Quorvane::CLocalisedText>(LANGUAGE_COUNT);
  text->Load(tableBasePath.c_str());
  const ELanguage language = ChooseLanguage(deviceCode, hostCode);
  text->SetLanguage(language);

  // Must follow SetLanguage, which does not refresh tags: set earlier, they would hold the words
  // of language 0.
  text->SetTag("cash", text->Get("cash"));
  if (language == LANGUAGE_TURKISH) text->SetTag("para", text->Get("cash"));
  for (const char* key : {"ap", "token", "player"}) text->SetTag(key, text->Get(key));
  return text;
}

std::unique_ptr<Quorvane::CLocalisedText> LoadLocaliser() {
  // Without an app object the code is empty, which ChooseLanguage reads as English.
  const std::string device = platform::P().app ? platform::P().app->LanguageCode() : "";
  return LoadLocaliser(g_RscManager.GetRscPath(kDefaultTextTable), device,
                       COSTools::GetInstance()->GetLanguageCode());
}
