#pragma once
// The game scene: owns every state and manager, runs the frame, routes finished states,
// pauses when the player is idle and shuts everything down in a fixed order.
#include <cstdint>
#include <memory>
#include <string>

#include "map/zoo_map_hooks.h"
#include "online/notification_hooks.h"
#include "platform/application.h"
#include "platform/recorded_frame.h"
#include "platform/text.h"
#include "resources/localised_text_language.h"
#include "shell/config/game_config.h"
#include "shell/game_options.h"
#include "shell/player.h"
#include "shell/shell_hooks.h"
#include "shell/sound_manager.h"
#include "shell/version.h"
#include "ui/screen.h"

class CQuestManager;
class CQuestPark;
class IQuestHud;
class IQuestStats;
class IShopAdvisor;
class IGameState;
class CRaceEntry;
class CShopParts;
class CZooMap;
class CStats;
class CUIDaySum;
class CAchievementPark;
class ISimAchievements;
class CMainUI;
class IHudHost;
class ISimHud;
class COnlineServices;
class IRewardServer;
class CUIAnnouncement;
class CSocialMap;
class CUINotification;
class CGameStateController;
class CSplash;
class CLoadMenu;
class CGameEntryMenu;
class CMainMenu;
class CUIOptions;
class CGameWiring;

namespace Quorvane {
class CSave;
class CSaveSchema;
class CLocalisedText;
class CSprite;
class CUIDialogBox;
class CUIDialogInput;
struct SDialogInfo;
}  // namespace Quorvane

class CGame : public platform::IScene, private IZooSaveHost {
 public:
  static constexpr float kIdlePauseSeconds = 180.f;
  static constexpr float kIdleVeilAlpha = 0.85f;

  CGame();
  ~CGame() override;

  // firstState: the state the run starts in. 0, or kSaveRefusedStatus when the save folder holds
  // a save this build must not touch (the game must then end without running).
  int Initialize(const char* firstState = kFirstState);
  static constexpr int kSaveRefusedStatus = 2;
  // Before Initialize: a run entering the park without a saved one builds the sample park.
  void SetSamplePark(bool sample) { m_SamplePark = sample; }
  // Before Initialize: the game server the player opts in to (--server); empty keeps the one in
  // the options, if any.
  void SetServerUrl(const std::string& url) { m_ServerUrl = url; }
  // The options panel's switch: the game goes offline now and at the next starts.
  void LeaveServer();
  // One frame; 0 means the application is to end.
  int Update();
  void Draw();
  // Safe to call more than once.
  void Shut();

  void Pause(float veilAlpha);
  void Resume();
  bool IsPaused() const;

  void OnDevicePause();
  void OnDeviceResume();

  // Saves now when allowed; a failed write keeps the previous save on disk and is logged.
  // inBackground: the file is written away from the game's thread (the timed saves of the frame).
  void AutoSave(bool cloud, bool inBackground = false);
  bool CanSave() const;
  // The second half of start-up, when the splash ends: reads the profile and options.
  void PostDzInit();
  // The loading screen's work is done: the park's rules are read (nothing when leaving the park).
  void PostLoadInit();
  // Leaves the own park for the main menu through the loading screen, which releases the textures.
  void LeaveParkToMainMenu();
  // Restores a save received from the server; the local save is kept aside first, and a text
  // that is not a whole, current save changes nothing.
  bool LoadGameSaveFromB64(const char* text);
  void InvalidateOptions();
  // Writes the profile and the options now, as the game entry does once the nickname is chosen;
  // false when the file could not be written (the save's last error says why).
  bool SaveProfile();
  // Plays "sounds/" + name + ".wav" of the data set when the sound option is on.
  void PlaySFX(const char* name);
  // The current state's music again, after the music option was switched back on.
  void RestartMusic();
  CSoundManager& GetSoundManager() { return m_SoundManager; }
  // The records of the game's save, for choosing the file to load and for the save tools.
  static const Quorvane::CSaveSchema& SaveSchema();

  static void OnStateDone(void* game, uint32_t finishedNameHash);
  // After every load of the save: park objects read their records in the format of its version.
  static bool AfterLoadCallback(void* game, Quorvane::CSave* save);

  void PrepareFonts(unsigned height);
  void ReleaseFonts();

  // Engine scene hooks.
  void OnUpdate(float elapsedSeconds) override;
  void OnRender(platform::IRenderer& renderer, const platform::Mat4& parent, uint32_t flags) override;
  void OnCleanup() override;

  float GetIdleTime() const { return m_IdleTime; }
  float GetVeilAlpha() const { return m_VeilAlpha; }
  const SVersion& GetVersion() const { return m_Version; }
  Quorvane::CSave* GetSave() const { return m_Save.get(); }
  CPlayer* GetPlayer() const { return m_Player.get(); }
  SGameOptions& GetOptions() { return m_Options; }
  SGameConfig& GetConfig() { return m_Config; }
  Quorvane::CLocalisedText* GetLocalisedText() const { return m_LocalisedText.get(); }
  // The one message box and the one text entry of the game, above everything else.
  Quorvane::CUIDialogBox* GetDialogBox() const { return m_DialogBox; }
  Quorvane::CUIDialogInput* GetDialogInput() const { return m_DialogInput; }
  // The four text sizes of the interface, smallest first.
  const TFontSettings& GetFonts() const { return m_Fonts; }

  static constexpr uint32_t kSaveVersion = 3;
  static constexpr const char* kRestoreBackupPath = "ram://savegame.bak";
  static constexpr int64_t kAutoSaveSeconds = 60;
  static constexpr int64_t kCloudSaveSeconds = 180;

  // The first state of a run, the player's park (which a run may start in directly) and the
  // engine's test scene (kept for the tests of the engine layer).
  static constexpr const char* kFirstState = "splash";
  static constexpr const char* kParkState = "map";
  static constexpr const char* kEngineTestState = "enginetest";
  CZooMap* GetZooMap() const { return m_ZooMap.get(); }
  // ---- The park's wiring: the visited park, and the adapters that join the parts ----
  CZooMap* GetFriendMap() const { return m_FriendMap.get(); }
  CGameWiring* GetWiring() const { return m_Wiring.get(); }
  // ---- end of the park's wiring ----
  // The item catalogue and the shop's pages; null before Initialize and after Shut.
  CShopParts* GetShop() const { return m_Shop.get(); }
  CQuestManager* GetQuests() const { return m_Quests.get(); }

  // ---- Statistics and the day summary ----
  CStats* GetStats() const { return m_Stats.get(); }
  CUIDaySum* GetDaySummary() const { return m_DaySummary; }
  // ---- end ----
  // The park HUD, made once the resources are loaded; null before.
  CMainUI* GetHud() const { return m_Hud; }
  // ---- online layer: the game-server client and its managers (offline in the shipped game)
  COnlineServices* GetOnline() const { return m_Online.get(); }
  CSocialMap* GetSocialMap() const { return m_SocialMap; }
  // The side menu's map button: the park pauses its counting while the social map shows.
  void OpenSocialMap();
  // ---- end of the online layer
  CSplash* GetSplash() const { return m_Splash.get(); }
  CLoadMenu* GetLoadMenu() const { return m_LoadMenu.get(); }
  CGameEntryMenu* GetGameEntryMenu() const { return m_GameEntryMenu.get(); }
  CMainMenu* GetMainMenu() const { return m_MainMenu.get(); }
  // The options page of the park's HUD (page 5), made on first use once the fonts are ready.
  CUIOptions* GetOptionsPage();
  bool CompatibilityWarningShown() const { return m_CompatibilityWarningShown; }
  // Set by the game server when it answers that this build is too old to talk to.
  static bool s_CompatibilityIssue;
  // Marks the warning shown, switches the social features off and tells the player.
  void CompatibilityIssueHandler();

 private:
  // Says why the save cannot be used and lets go of it.
  int RefuseSave();
  void DrawPauseVeil();
  // The state, the park interface, the mail and the days: what the pause veil covers.
  void DrawScene();
  // While paused the scene is drawn once and its commands handed again to every later frame.
  void DrawPausedScene();
  // Until the park's frame takes the back key itself, the game scene leaves the own park on it.
  static void OnCompatibilityDialog(void* game, const Quorvane::SDialogInfo& info, int32_t button);
  void DrawSideBars();
  void WriteSave(bool writeVersion, bool inBackground = false);
  // Logs when the saves start failing and when they work again.
  void ReportSave(bool saved);
  // Leaving the park: the whole save, then the park's records read in the format just written.
  void SaveOwnPark() override;
  Quorvane::CSave* GetParkSave() override { return m_Save.get(); }

  SVersion m_Version;
  SGameConfig m_Config;
  SGameOptions m_Options;
  TFontSettings m_Fonts;
  std::unique_ptr<Quorvane::CLocalisedText> m_LocalisedText;
  std::unique_ptr<Quorvane::CSave> m_Save;
  Quorvane::CUIDialogBox* m_DialogBox = nullptr;      // one reference
  Quorvane::CUIDialogInput* m_DialogInput = nullptr;  // one reference
  std::unique_ptr<CPlayer> m_Player;

  CSoundManager m_SoundManager;
  std::unique_ptr<IGameState> m_EngineTestState;
  std::unique_ptr<CSplash> m_Splash;
  std::unique_ptr<CLoadMenu> m_LoadMenu;
  std::unique_ptr<CGameEntryMenu> m_GameEntryMenu;
  std::unique_ptr<CMainMenu> m_MainMenu;
  CUIOptions* m_OptionsPage = nullptr;  // one reference
  bool m_CompatibilityWarningShown = false;
  std::unique_ptr<CZooMap> m_ZooMap, m_FriendMap;
  // The race state and its page.
  std::unique_ptr<CRaceEntry> m_RaceEntry;
  // Park HUD: one reference on the tree, and what it asks of the game.
  void CreateHud();
  void DestroyHud();
  CMainUI* m_Hud = nullptr;
  std::unique_ptr<IHudHost> m_HudHost;
  std::unique_ptr<ISimHud> m_HudForSimulator;
  std::unique_ptr<platform::Label> m_PauseLabel;
  std::unique_ptr<Quorvane::CSprite> m_PauseVeil;
  platform::RecordedFrame m_PausedScene;
  SScreenSizeF m_PausedSceneSize;  // the screen it was drawn for
  bool m_PausedSceneDrawn = false;
  // Only on the tall screens: they cover what lies beyond the 19.5:9 picture.
  std::unique_ptr<Quorvane::CSprite> m_LeftBar, m_RightBar;

  // The item catalogue's and the quests' chunks; null until they exist.
  IParkSaveSection* m_CatalogSave = nullptr;
  std::unique_ptr<CShopParts> m_Shop;
  IParkSaveSection* m_QuestSave = nullptr;
  // ---- Quests: the tutorial, the warnings and the advisors who speak them (game_quests.cpp) ----
  void StartQuests();
  void ConnectQuestsToHud();
  void DisconnectQuestsFromHud();
  void ShutQuests();
  std::unique_ptr<CQuestPark> m_QuestPark;
  std::unique_ptr<CQuestManager> m_Quests;
  std::unique_ptr<IQuestStats> m_QuestStats;
  std::unique_ptr<IQuestHud> m_QuestHud;
  std::unique_ptr<IShopAdvisor> m_ShopAdvisor;
  // ---- end of the quests ----
  // ---- Statistics, the day summary (the HUD's page), the daily gift and the achievements ----
  void StartDays();
  void UpdateDays();
  void DrawDays();
  void ShutDays();
  static void OnDayEnd(void* game, const CStats& stats);
  static ISimAchievements* MakeAchievements(void* game);
  std::unique_ptr<CStats> m_Stats;
  std::unique_ptr<CAchievementPark> m_AchievementPark;
  CUIDaySum* m_DaySummary = nullptr;  // one reference
  // ---- end ----
  // ---- online layer (src/shell/game_online.cpp)
  void StartOnline();
  void KeepServerChoice();
  void RegisterOnlineStates(CGameStateController& controller);
  void UpdateOnline();
  void DrawOnline();
  // The automatic save's copy on the game server (online only; one upload at a time).
  void UploadCloudSave();
  void ShutOnline();
  std::unique_ptr<COnlineServices> m_Online;       // the online layer, switched off unless a test says
  std::unique_ptr<CGameWiring> m_Wiring;           // the park's wiring
  CSocialMap* m_SocialMap = nullptr;               // owned; made with the online layer
  CUINotification* m_MailPanel = nullptr;          // one reference, made over the first park shown
  CUIAnnouncement* m_AnnouncementPanel = nullptr;  // one reference, made with the HUD
  std::unique_ptr<INotificationHost> m_MailHost;
  std::unique_ptr<IZooLoans> m_Loans;  // also the park's loan requests
  std::unique_ptr<IShellAnnouncements> m_ShellAnnouncements;
  std::unique_ptr<IRewardServer> m_RewardServer;  // the server rewards' requests
  bool m_WasInPark = false;
  std::string m_ServerUrl;
  // ---- end of the online layer
  bool m_SamplePark = false;
  // Frames run since the last save: none, and leaving the park has nothing new to write.
  uint64_t m_FramesSinceSave = 1;
  float m_IdleTime = 0;
  float m_VeilAlpha = 0;
  bool m_Initialized = false;
};

extern CGame* g_GamePtr;

// Wall-clock seconds of the last automatic save and of the last cloud save.
extern int64_t g_LastSaveTime;
extern int64_t g_LastCloudSaveTime;
// Whether the last save of this run failed: the run then ends with a non-zero status.
extern bool g_LastSaveFailed;
// Whether this run refused to start because the save folder holds a save it must not touch (one it
// cannot read, or one of a newer build).
extern bool g_SaveRefused;
