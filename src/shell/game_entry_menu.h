#pragma once
// The game entry: makes sure the player has a nickname (asked the first time), checks the profile
// and the cloud save with the game server, saves and hands over to the loading screen. Offline,
// every server step answers at once and the entry goes straight from the nickname to saving.
#include <memory>
#include <string>

#include "online/cloud_restore.h"
#include "ui/game_state.h"

namespace Quorvane {
class CUISprite;
struct SDialogInfo;
}  // namespace Quorvane

class CGameEntryMenu : public IGameState, public ICloudRestoreHost {
 public:
  enum EStep {
    STEP_GAMES_SERVICE = 0,
    STEP_CHECK_PROFILE = 1,
    STEP_NICKNAME = 2,
    STEP_QUIT_QUESTION = 3,
    STEP_CREATE_PROFILE = 4,
    STEP_UPDATE_NICKNAME = 5,
    STEP_CHECK_SAVE = 6,
    STEP_FINISH = 7,
    STEP_SAVE_PROBLEM = 8,  // the save could not be written: the player reads why first
  };

  ~CGameEntryMenu() override;
  void Start() override;
  void Update() override;
  void Draw() override;
  void End(const char* next) override;
  bool IsDone() override { return m_Done; }

  void BuildUI();
  void ReleaseUI();
  void UpdateCheckProfile();
  void BeginNicknameInput();
  // The text-entry box's answer; true accepts the name and closes the box.
  bool OnNicknameInput(const char* text);
  void CreateProfile();
  void ChangeNickname();
  void CheckGameSave();

  int GetStep() const { return m_Step; }
  bool NeedsProfile() const { return m_NeedsProfile; }

 private:
  static bool NicknameInputCB(void* menu, const char* text);
  static void QuitAnswerCB(void* menu, const Quorvane::SDialogInfo& info, int32_t button);
  static void SaveProblemClosedCB(void* menu, const Quorvane::SDialogInfo& info, int32_t button);
  static void RetryAnswerCB(void* menu, const Quorvane::SDialogInfo& info, int32_t button);
  void Finish();

  // ICloudRestoreHost: the save check's questions about the local game.
  int32_t GetLocalPlayTime() override;
  bool AccountChanged() override { return false; }  // no sign-in service on this platform
  bool IsAtLeastLocal(Quorvane::CSave& serverSave) override;
  bool Restore(const std::string& base64) override;
  void ShowRetry(const std::string& textId) override;
  void Continue() override;
  void ShowMessage(const char* titleKey, const char* textKey, const std::string& detail);

  Quorvane::CUISprite* m_Background = nullptr;  // one reference while the state runs
  int m_Step = STEP_CHECK_PROFILE;
  bool m_NeedsProfile = false;
  bool m_Done = false;
  std::string m_Nickname;
  std::unique_ptr<CCloudRestore> m_Restore;  // while the save check runs
  // Answers arriving after the entry has moved on (or for an older step) find this expired.
  std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};
