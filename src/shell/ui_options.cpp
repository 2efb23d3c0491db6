/*
 * Builds the options panel once, then only refreshes it. The constructor creates the children by
 * name over a fixed 800 by 480 layout, and later calls find them again by those names. Showing the
 * panel copies the game's options into the toggles and the server row. Taps arrive in static
 * handlers that get the panel as a void pointer and change the options, leave the server or open
 * an address. The game pointer may be null throughout: the panel then still builds, but with
 * fallback texts and without saving anything.
 */
#include "shell/ui_options.h"

#include <cstdio>

#include "base/system.h"
#include "platform/platform.h"
#include "resources/localised_text.h"
#include "resources/rsc_manager.h"
#include "shell/game.h"
#include "shell/music_settings.h"
#include "ui/dialog_style.h"
#include "ui/ui_button.h"
#include "ui/ui_label.h"
#include "ui/ui_layout.h"

using Quorvane::CUIButton;
using Quorvane::CUIDisplayParam;
using Quorvane::CUILabel;

namespace {

// The button states are borrowed: STATE_ON, the picture a plain button shows at rest, means the
// option is off here, and STATE_HIGHLIGHTED means it is on. Compare with these two constants, not
// with the state names.
constexpr int32_t kToggleOff = CUIButton::STATE_ON;
constexpr int32_t kToggleOn = CUIButton::STATE_HIGHLIGHTED;

// Without a game or its texts the key itself comes back, so the version line would then begin with
// "game_title".
const char* Text(const char* key) {
  Quorvane::CLocalisedText* texts = g_GamePtr ? g_GamePtr->GetLocalisedText() : nullptr;
  return texts ? texts->Get(key) : key;
}

bool Online() {
  return g_GamePtr && g_GamePtr->GetConfig().m_Online;
}

std::string Picture(const char* name) {
  return g_RscManager.GetRscPath(name);
}

// A null picture name leaves that state without a texture. With both null the button is an unseen
// tap area, as used over the e-mail, privacy and "Go offline" labels.
CUIButton* AddButton(Quorvane::CUIObject& parent, const char* name, const char* on, const char* pressed) {
  CUIButton* button = Quorvane::AddNamedChild<CUIButton>(parent, name);
  if (on) button->SetTexture(CUIButton::STATE_ON, Picture(on).c_str());
  if (pressed) button->SetTexture(CUIButton::STATE_PRESSED, Picture(pressed).c_str());
  return button;
}

CUIButton* AddToggle(Quorvane::CUIObject& parent, const char* name) {
  CUIButton* toggle = AddButton(parent, name, "ui/options/icooption_bt", nullptr);
  toggle->SetTexture(kToggleOn, Picture("ui/options/icooption_ok").c_str());
  return toggle;
}

// fontSetting counts from 1 while the font table counts from 0: setting 3 takes entry 2. Passing 0
// would read before the table.
CUILabel* AddLabel(Quorvane::CUIObject& parent, const char* name, int fontSetting, const char* text) {
  CUILabel* label = Quorvane::AddNamedChild<CUILabel>(parent, name);
  if (g_GamePtr) label->SetFont(g_GamePtr->GetFonts()[fontSetting - 1]);
  label->SetText(text);
  label->m_ShrinkToFit = true;
  return label;
}

}  // namespace

CUIOptions::CUIOptions() : CUIMenuFrame(false), m_SupportAddress(Text("email_support")) {
  if (GetPicture()) GetPicture()->SetTexture(Picture("ui/options/bg_options").c_str());
  const uint32_t all = CUIDisplayParam::ALL_FLAGS;
  // Positions are in units of an 800 by 480 screen: the back button at 736 with width 64 ends
  // exactly at the right edge. A name here must match the name of the child it places.
  Quorvane::CUILayout layout(800, 480);
  layout.Add("back", all, 736, 0, 64, 64, true);
  layout.Add("sfxspr", all, 250, 100, 64, 64, true);
  layout.Add("sfxbtn", all, 330, 100, 64, 64, true);
  layout.Add("musicspr", all, 600, 100, 64, 64, true);
  layout.Add("musicbtn", all, 680, 100, 64, 64, true);
  layout.Add("helpbtn", all, 250, 180, 64, 64, true);
  layout.Add("twitterbtn", all, 324, 180, 64, 64, true);
  layout.Add("facebookbtn", all, 398, 180, 64, 64, true);
  layout.Add("googleplusbtn", all, 472, 180, 64, 64, true);
  layout.Add("supplb", all, 250, 280, 400, 30, true);
  // Label and button share one rectangle, so a tap on the text hits the button. Move or resize
  // both together; the privacy and "Go offline" pairs work the same way.
  layout.Add("emaillb", all, 250, 310, 300, 30, true);
  layout.Add("emailbt", all, 250, 310, 300, 30, true);
  layout.Add("privacylb", all, 250, 340, 300, 30, true);
  layout.Add("privacybt", all, 250, 340, 300, 30, true);
  layout.Add("version", all, 250, 374, 400, 30, true);
  layout.Add("serverlb", all, 250, 410, 380, 30, true);
  layout.Add("serverofflb", all, 640, 410, 120, 30, true);
  layout.Add("serveroffbt", all, 640, 410, 120, 30, true);

  m_Back = AddButton(*this, "back", "ui/shop/bt_cancel", nullptr);
  m_Back->RegisterOnRelease(this, &OnBackRelease);

  Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, "sfxspr")
      ->SetTexture(Picture("ui/options/icooption_sound").c_str());
  m_SoundToggle = AddToggle(*this, "sfxbtn");
  m_SoundToggle->RegisterOnRelease(this, &OnSFXRelease);
  // Also false without a game. m_MusicToggle then stays null, which ShowToggles and OnMusicRelease
  // have to check, while the sound toggle exists in every case.
  const bool music = g_GamePtr && SMusicSettings::ForAppId(g_GamePtr->GetConfig().m_GameAppId).HasMusic();
  if (music) {
    Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, "musicspr")
        ->SetTexture(Picture("ui/options/icooption_music").c_str());
    m_MusicToggle = AddToggle(*this, "musicbtn");
    m_MusicToggle->RegisterOnRelease(this, &OnMusicRelease);
  }
  AddButton(*this, "helpbtn", "ui/options/bt_help_on", "ui/options/bt_help_p")
      ->RegisterOnRelease(this, &OnHelpRelease);
  AddButton(*this, "twitterbtn", "ui/options/bt_twitter_on", "ui/options/bt_twitter_p")
      ->RegisterOnRelease(this, &OnTwitterRelease);
  AddButton(*this, "facebookbtn", "ui/options/bt_fb_on", "ui/options/bt_fb_p")
      ->RegisterOnRelease(this, &OnFacebookRelease);
  AddButton(*this, "googleplusbtn", "ui/options/bt_google_on", "ui/options/bt_google_p")
      ->RegisterOnRelease(this, &OnGooglePlusRelease);

  AddLabel(*this, "supplb", 3, Text("contact_support"));
  AddLabel(*this, "emaillb", 4, m_SupportAddress.c_str())->m_Color = {0, 0, 255, 255};
  AddButton(*this, "emailbt", nullptr, nullptr)->RegisterOnRelease(this, &OnSupportEmailRelease);
  AddLabel(*this, "privacylb", 4, "Privacy policy")->m_Color = {0, 0, 255, 255};
  AddButton(*this, "privacybt", nullptr, nullptr)->RegisterOnRelease(this, &OnPrivacyRelease);
  // Composed once here; showing the panel again does not renew this text.
  AddLabel(*this, "version", 3, VersionLine().c_str());
  AddLabel(*this, "serverlb", 4, "");
  AddLabel(*this, "serverofflb", 4, "Go offline")->m_Color = {0, 0, 255, 255};
  AddButton(*this, "serveroffbt", nullptr, nullptr)->RegisterOnRelease(this, &OnServerOffRelease);
  // Has to follow the creation of the three server children, since it looks them up by name and
  // silently skips those it doesn't find.
  ShowServer();

  // Support needs the game server; offline the address would lead nowhere.
  for (const char* name : {"supplb", "emaillb", "emailbt"})
    if (Quorvane::CUIObject* node = FindChild(name)) node->SetVisible(Online());
  layout.Apply(this);
  Invalidate(true);
}

// Hiding returns early and leaves m_WantsClose as it is. Showing clears it first, because a wish
// left from the last visit would ask for the page to be closed again as soon as it opened.
void CUIOptions::SetVisible(bool visible) {
  CUIMenuFrame::SetVisible(visible);
  if (!visible) return;
  m_WantsClose = false;
  ShowToggles();
  if (Quorvane::CUIObject* email = FindChild("emailbt")) email->SetVisible(Online());
  ShowServer();
}

// Both conditions count: with a server name stored but m_Online false, the row is emptied and
// hidden.
void CUIOptions::ShowServer() {
  // The server the player opted in to, while the game plays online with it.
  const bool online = Online() && g_GamePtr && !g_GamePtr->GetOptions().m_Server.IsEmpty();
  // The joined string is a temporary that lives until SetText has returned, so its c_str() is
  // valid for the call and no longer.
  if (auto* label = dynamic_cast<CUILabel*>(FindChild("serverlb")))
    label->SetText(online ? (std::string("Online: ") + g_GamePtr->GetOptions().m_Server.GetData()).c_str()
                          : "");
  for (const char* name : {"serverlb", "serverofflb", "serveroffbt"})
    if (Quorvane::CUIObject* node = FindChild(name)) node->SetVisible(online);
}

// Copies from the options to the buttons only. Writing m_State directly runs no release handler,
// so opening the panel neither invalidates the options nor restarts the music.
void CUIOptions::ShowToggles() {
  if (!g_GamePtr) return;
  const SGameOptions& options = g_GamePtr->GetOptions();
  m_SoundToggle->m_State = options.m_SoundOn ? kToggleOn : kToggleOff;
  if (m_MusicToggle) m_MusicToggle->m_State = options.m_MusicOn ? kToggleOn : kToggleOff;
}

void CUIOptions::OnPageOpen(int /*arg*/) {
  SetVisible(true);
}

// Drops the wish to close but does not hide the panel itself.
void CUIOptions::OnPageClose() {
  m_WantsClose = false;
}

bool CUIOptions::OnBackRelease(void* options, Quorvane::CUIObject*, int32_t, int32_t) {
  // In the park the HUD sees the wish and returns to the park page; the main menu hides the panel
  // with its own handler instead.
  static_cast<CUIOptions*>(options)->m_WantsClose = true;
  if (g_GamePtr) g_GamePtr->PlaySFX("sfx_cancel");
  return true;
}

// The button's state flips first and the option is then derived from it: from kToggleOff it
// becomes kToggleOn, and m_SoundOn becomes true. Without a game only the picture changes.
bool CUIOptions::OnSFXRelease(void* options, Quorvane::CUIObject*, int32_t, int32_t) {
  CUIButton* toggle = static_cast<CUIOptions*>(options)->m_SoundToggle;
  toggle->m_State = toggle->m_State == kToggleOn ? kToggleOff : kToggleOn;
  if (!g_GamePtr) return true;
  g_GamePtr->GetOptions().m_SoundOn = toggle->m_State == kToggleOn;
  g_GamePtr->InvalidateOptions();
  return true;
}

bool CUIOptions::OnMusicRelease(void* options, Quorvane::CUIObject*, int32_t, int32_t) {
  CUIButton* toggle = static_cast<CUIOptions*>(options)->m_MusicToggle;
  if (!toggle) return true;
  toggle->m_State = toggle->m_State == kToggleOn ? kToggleOff : kToggleOn;
  if (!g_GamePtr) return true;
  g_GamePtr->GetOptions().m_MusicOn = toggle->m_State == kToggleOn;
  g_GamePtr->InvalidateOptions();
  // Music on starts the current state's music again at once; off has already stopped it.
  if (g_GamePtr->GetOptions().m_MusicOn) g_GamePtr->RestartMusic();
  return true;
}

// Does nothing when the platform offers no application object.
void CUIOptions::OpenUrl(const std::string& url) {
  if (platform::P().app) platform::P().app->OpenURL(url);
}

bool CUIOptions::OnHelpRelease(void*, Quorvane::CUIObject*, int32_t, int32_t) {
  OpenUrl(kHelpUrl);
  return true;
}

// The three community buttons keep a handler each, though all of them open kCommunityUrl.
bool CUIOptions::OnTwitterRelease(void*, Quorvane::CUIObject*, int32_t, int32_t) {
  OpenUrl(kCommunityUrl);
  return true;
}

bool CUIOptions::OnFacebookRelease(void*, Quorvane::CUIObject*, int32_t, int32_t) {
  OpenUrl(kCommunityUrl);
  return true;
}

bool CUIOptions::OnGooglePlusRelease(void*, Quorvane::CUIObject*, int32_t, int32_t) {
  OpenUrl(kCommunityUrl);
  return true;
}

bool CUIOptions::OnPrivacyRelease(void*, Quorvane::CUIObject*, int32_t, int32_t) {
  OpenUrl(kPrivacyUrl);
  return true;
}

// LeaveServer has to run before ShowServer, which reads the configuration and options again to
// decide whether the row stays.
bool CUIOptions::OnServerOffRelease(void* options, Quorvane::CUIObject*, int32_t, int32_t) {
  if (!g_GamePtr) return true;
  g_GamePtr->LeaveServer();
  auto* self = static_cast<CUIOptions*>(options);
  self->ShowServer();
  for (const char* name : {"supplb", "emaillb", "emailbt"})
    if (Quorvane::CUIObject* node = self->FindChild(name)) node->SetVisible(false);
  return true;
}

// Online() is asked again at the tap, because the button's visibility is only set when the panel
// is built, shown or leaves the server.
bool CUIOptions::OnSupportEmailRelease(void* options, Quorvane::CUIObject*, int32_t, int32_t) {
  if (Online()) OpenUrl(SupportMailUrl(static_cast<CUIOptions*>(options)->m_SupportAddress));
  return true;
}

// Gives "<title> v2.0.0 <system> (<data format>)", where 2.0.0 is the default of SVersion used
// without a game. The support mail takes the same line as its subject.
std::string CUIOptions::VersionLine() {
  std::string line = Text("game_title");
  line += " v";
  line += g_GamePtr ? g_GamePtr->GetVersion().text : SVersion().text;
  line += " ";
  line += Quorvane::GetOSString();
  line += " (";
  line += g_RscManager.GetDataFormatString();
  line += ")";
  return line;
}

// Works byte by byte: a space becomes %20, a line break %0A, and a UTF-8 "é" its two bytes %C3%A9.
// The loop variable must stay unsigned, since a negative char would be widened to FFFFFFC3 and cut
// to the wrong digits.
std::string CUIOptions::PercentEncode(const std::string& text) {
  std::string encoded;
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      encoded += char(c);
    } else {
      // Exactly a percent sign, two digits and the terminating zero.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      encoded += hex;
    }
  }
  return encoded;
}

// Lines that need a game are left out without one, while the GL lines stay with empty values when
// there is no application object. Subject and body are encoded, so an "&" in a value becomes %26
// and cannot end the field early; the address goes in as it is.
std::string CUIOptions::SupportMailUrl(const std::string& address) {
  std::string body = "Game version:" + (g_GamePtr ? g_GamePtr->GetVersion().text : SVersion().text);
  if (g_GamePtr) body += std::string("\nFriend code:") + g_GamePtr->GetPlayer()->m_FriendCode.GetData();
  body += std::string("\nOS: ") + Quorvane::GetOSString();
  if (g_GamePtr) body += std::string("\nMarket: ") + g_GamePtr->GetConfig().m_Market;
  body += std::string("\nData set: ") + g_RscManager.GetDataFormatString();
  platform::IApplication* app = platform::P().app;
  const auto gpu = [app](platform::GpuString which) { return app ? app->Gpu(which) : std::string(); };
  body += "\nGL vendor: " + gpu(platform::GpuString::Vendor);
  body += "\nGL renderer: " + gpu(platform::GpuString::Renderer);
  body += "\nGL version: " + gpu(platform::GpuString::Version);
  return "mailto:" + address + "?subject=" + PercentEncode(VersionLine()) + "&body=" + PercentEncode(body);
}
