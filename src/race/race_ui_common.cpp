/*
 * Lets the race's screens reach the running game's texts, fonts, sounds and pictures through plain
 * functions. They look up the global game object or platform service on every call and keep no
 * state. When one is absent they fall back: texts to their key, fonts to the widgets' font, sounds
 * and log lines to silence.
 */
#include "race/race_ui_common.h"

#include <algorithm>

#include "base/system.h"
#include "graphics/sprite.h"
#include "graphics/sprite_texture_manager.h"
#include "platform/audio.h"
#include "platform/platform.h"
#include "resources/localised_text.h"
#include "resources/rsc_manager.h"
#include "shell/game.h"
#include "ui/dialog_style.h"
#include "ui/ui_label.h"
#include "ui/ui_picture.h"

namespace RaceUI {

const char* Text(const char* key) {
  Quorvane::CLocalisedText* text = g_GamePtr ? g_GamePtr->GetLocalisedText() : nullptr;
  const char* found = text ? text->Get(key) : nullptr;
  // An empty text counts as missing. The result may be the key pointer itself, so the key must
  // live as long as the result is used.
  return found && *found ? found : key;
}

std::string TextWithCost(const char* key, const char* cost) {
  Quorvane::CLocalisedText* text = g_GamePtr ? g_GamePtr->GetLocalisedText() : nullptr;
  if (!text) return std::string(key) + " " + cost;
  text->SetTag("cost", cost);
  const TDynString<> tagged = text->GetTagged(key);
  // The tag lives in the shared text table; left set, it would still be there for later tagged
  // texts.
  text->ClearTag("cost");
  const std::string result = tagged.GetData() ? tagged.GetData() : "";
  if (result.empty()) return std::string(key) + " " + cost;
  return result;
}

platform::TtfConfig Font(int setting) {
  if (!g_GamePtr) return Quorvane::GetWidgetFont();
  // The game has four sizes: the race's largest texts (setting 4) take the largest of them.
  const TFontSettings& fonts = g_GamePtr->GetFonts();
  return fonts[size_t(std::clamp(setting, 0, int(fonts.size()) - 1))];
}

void SetLabelFont(Quorvane::CUILabel& label, int setting) {
  Quorvane::SetWidgetLabelFont(label);
  // Set after the shared label style, so that the race's own size is the one that stays.
  label.SetFont(Font(setting));
}

std::string Picture(const char* name) {
  return g_RscManager.GetRscPath(name);
}

std::string ShopIcon(const char* uid) {
  return g_RscManager.GetRscPath((CRscManager::UID2CatalogPath(uid) + "/shopicon").c_str());
}

void PlaySound(const char* name) {
  // Only a running game with sound switched off silences the effect; without a game scene it still
  // plays.
  if (g_GamePtr && !g_GamePtr->GetOptions().m_SoundOn) return;
  if (platform::IAudio* audio = platform::P().audio)
    audio->PlayEffect(g_RscManager.GetRscPath((std::string("sounds/") + name + ".wav").c_str()), false, 1.f,
                      0.f, 1.f);
}

void SetSpritePicture(Quorvane::CSprite& sprite, const char* name, const Quorvane::SUISubRect* part) {
  Quorvane::SSpriteData data;
  if (Quorvane::CSpriteTextureManager* textures = Quorvane::g_System.GetSpriteTextureManager())
    textures->GetSpriteData(Picture(name).c_str(), data);
  if (part) Quorvane::NarrowRegion(data, *part);
  sprite.SetData(data);
  sprite.SetAutoSize(true);
}

void Log(const std::string& text) {
  if (platform::ISystemUI* ui = platform::P().ui) ui->Log("Race: %s", text.c_str());
}

}  // namespace RaceUI
