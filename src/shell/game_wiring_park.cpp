// The park frame's adapters: the HUD as the frame's keys and drawing see it, the music player over
// the shell's sound manager, and the way back to the main menu.
#include <string>

#include "hud/main_ui.h"
#include "hud/rater.h"
#include "map/park_frame_hooks.h"
#include "platform/platform.h"
#include "shell/game.h"
#include "shell/game_wiring.h"
#include "shell/music_settings.h"

namespace {

class CGameFrameHud : public IZooFrameHud {
 public:
  explicit CGameFrameHud(CGame& game) : m_Game(game) {}
  bool IsShown() const override { return m_Game.GetHud() && m_Game.GetHud()->GetVisible(); }
  int GetPage() const override { return m_Game.GetHud() ? m_Game.GetHud()->GetCurrentPage() : kMapPage; }
  void OpenPage(int page) override {
    if (CMainUI* hud = m_Game.GetHud()) hud->OpenPage(CMainUI::EUIPage(page));
  }
  // The rating prompt is the one advisor dialog the HUD holds over the park.
  // Only what the player sees counts: over a visited park the own park's HUD, and any dialog
  // left open in it, is hidden, and the back key there must leave the visit.
  bool IsAdvisorDialogOpen() const override {
    const CMainUI* hud = m_Game.GetHud();
    return hud && hud->GetVisible() && hud->IsActorDialogOpened();
  }
  void CloseAdvisorDialog() override {
    CMainUI* hud = m_Game.GetHud();
    if (!hud) return;
    hud->CloseActorDialog();
    if (hud->GetRater()) hud->GetRater()->SetVisible(false);
    hud->EnablePages(true);
  }

 private:
  CGame& m_Game;
};

// The park asks for its tracks by the edition's names; the build ships each under the file name
// its music settings list (the same name before the extension), and anything else stays silent.
class CGameMusicPlayer : public IZooMusic {
 public:
  explicit CGameMusicPlayer(CGame& game) : m_Game(game) {}
  // The options' switch (the sound manager follows it, and is off while the game is paused), an
  // audio device, and a build with tracks.
  bool CanPlayMusic() const override {
    return m_Game.GetOptions().m_MusicOn && m_Game.GetSoundManager().m_MusicEnabled &&
           platform::P().audio != nullptr &&
           SMusicSettings::ForAppId(m_Game.GetConfig().m_GameAppId).HasMusic();
  }
  bool IsMusicPlaying() const override { return m_Game.GetSoundManager().IsMusicPlaying(); }
  void PlayMusic(const char* file) override {
    const std::string track = BuildTrack(file ? file : "");
    if (track.empty()) {
      if (platform::ISystemUI* ui = platform::P().ui)
        ui->Log("Park music: %s is not a track of this build; the park stays silent", file ? file : "");
      return;
    }
    m_Game.GetSoundManager().PlayMusic(track, false);
  }
  void SetMusicVolume(float volume) override { m_Game.GetSoundManager().SetMusicVolume(volume); }

 private:
  static std::string Stem(const std::string& path) { return path.substr(0, path.rfind('.')); }
  std::string BuildTrack(const std::string& asked) const {
    const SMusicSettings settings = SMusicSettings::ForAppId(m_Game.GetConfig().m_GameAppId);
    for (const std::string& track : settings.m_Tracks)
      if (Stem(track) == Stem(asked)) return track;
    return {};
  }

  CGame& m_Game;
};

class CGameParkExits : public IZooExits {
 public:
  explicit CGameParkExits(CGame& game) : m_Game(game) {}
  void LeaveToMenu() override { m_Game.LeaveParkToMainMenu(); }

 private:
  CGame& m_Game;
};

}  // namespace

std::unique_ptr<IZooFrameHud> MakeFrameHud(CGame& game) {
  return std::make_unique<CGameFrameHud>(game);
}

std::unique_ptr<IZooMusic> MakeParkMusicPlayer(CGame& game) {
  return std::make_unique<CGameMusicPlayer>(game);
}

std::unique_ptr<IZooExits> MakeParkExits(CGame& game) {
  return std::make_unique<CGameParkExits>(game);
}
