#pragma once
// The title screen: play, options, credits, and the sign-in buttons of the online build; the back
// key closes an open panel or asks before quitting.
#include <cstdint>

#include "ui/game_state.h"

namespace Quorvane {
class CUIObject;
struct SDialogInfo;
}  // namespace Quorvane
class CUIOptions;
class CUICredits;

class CMainMenu : public IGameState {
 public:
  static constexpr const char* LOGIN_STATE_ANONYMOUS = "anonymous";
  static constexpr const char* LOGIN_STATE_FACEBOOK = "facebook";
  static constexpr const char* LOGIN_STATE_GOOGLE = "google";
  static constexpr const char* LOGIN_STATE_LOGIN = "login";
  static constexpr const char* LOGIN_STATE_SIGNUP = "signup";

  ~CMainMenu() override;
  void Start() override;
  void Update() override;
  void Draw() override;
  void End(const char* next) override;
  bool IsDone() override { return m_Done; }

  void OnPlay() { m_Done = true; }
  void OnOptions();
  void OnOptionsQuit();
  void OnCredits();
  void OnMoreGames();
  void OnAchievements();
  void OnGoogle();
  void OnFacebook();
  void GoogleError(const char* textKey);
  void FacebookError(const char* textKey);

  CUIOptions* GetOptions() const { return m_Options; }
  CUICredits* GetCredits() const { return m_Credits; }
  Quorvane::CUIObject* GetRoot() const { return m_Root; }
  const char* GetLoginState() const { return m_LoginState; }

 private:
  void BuildUI();
  void ReleaseUI();
  void SetLabel(const char* dummy, const char* text, float scale);
  void ShowButton(const char* name, bool shown, void (CMainMenu::*handler)());
  void Error(const char* textKey);
  void AskQuit();
  static void OnDialogQuit(void* menu, const Quorvane::SDialogInfo& info, int32_t button);

  // A button's release reaches its handler through one of these.
  struct SButtonCall {
    CMainMenu* m_Menu = nullptr;
    void (CMainMenu::*m_Handler)() = nullptr;
  };
  static constexpr int kButtonCount = 7;
  SButtonCall m_Calls[kButtonCount];
  int m_CallCount = 0;

  Quorvane::CUIObject* m_Root = nullptr;  // one reference while the menu shows
  CUIOptions* m_Options = nullptr;        // children of the root, one reference each
  CUICredits* m_Credits = nullptr;
  const char* m_LoginState = LOGIN_STATE_ANONYMOUS;
  bool m_Done = false;
  bool m_WaitingForSocial = false;
};
