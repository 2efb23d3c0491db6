#pragma once
// The options panel: sound and music switches that act at once and are saved, the help and
// community pages, the version line and, online, the support address and the game server with a
// switch to leave it. The main menu shows it as
// a panel, the park's HUD as its options page.
#include <string>

#include "hud/hud_page.h"
#include "ui/menu_frame.h"

namespace Quorvane {
class CUIButton;
class CUILabel;
}  // namespace Quorvane

class CUIOptions : public Quorvane::CUIMenuFrame, public IHudPage {
 public:
  // The addresses the buttons open (settings of the build).
  static constexpr const char* kHelpUrl = "https://menagerie.example.org/help";
  static constexpr const char* kCommunityUrl = "https://menagerie.example.org/community";
  static constexpr const char* kPrivacyUrl = "https://menagerie.example.org/privacy";

  CUIOptions();

  void SetVisible(bool visible) override;

  // IHudPage
  Quorvane::CUIObject& GetPageUI() override { return *this; }
  void OnPageOpen(int arg) override;
  void OnPageClose() override;
  bool WantsClose() const override { return m_WantsClose; }

  // The version line: game title, version, system and data set.
  static std::string VersionLine();
  // The support message's "mailto:" address with its subject and body percent-encoded.
  static std::string SupportMailUrl(const std::string& address);
  static std::string PercentEncode(const std::string& text);

  static bool OnBackRelease(void* options, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnSFXRelease(void* options, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnMusicRelease(void* options, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnHelpRelease(void* options, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnTwitterRelease(void* options, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnFacebookRelease(void* options, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnGooglePlusRelease(void* options, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnPrivacyRelease(void* options, Quorvane::CUIObject* node, int32_t x, int32_t y);
  static bool OnSupportEmailRelease(void* options, Quorvane::CUIObject* node, int32_t x, int32_t y);
  // Leaves the game server the player opted in to: offline now and at the next starts.
  static bool OnServerOffRelease(void* options, Quorvane::CUIObject* node, int32_t x, int32_t y);

  Quorvane::CUIButton* GetBackButton() const { return m_Back; }
  Quorvane::CUIButton* GetSoundToggle() const { return m_SoundToggle; }
  Quorvane::CUIButton* GetMusicToggle() const { return m_MusicToggle; }

 protected:
  ~CUIOptions() override = default;

 private:
  void ShowToggles();
  void ShowServer();
  static void OpenUrl(const std::string& url);

  Quorvane::CUIButton* m_Back = nullptr;
  Quorvane::CUIButton* m_SoundToggle = nullptr;
  Quorvane::CUIButton* m_MusicToggle = nullptr;  // null in builds without music
  std::string m_SupportAddress;
  bool m_WantsClose = false;
};
