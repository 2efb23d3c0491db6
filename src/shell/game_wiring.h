#pragma once
// The game scene's adapters that join the parts built apart: the park's frame to the HUD, the
// music player and the way back to the menu; the info bar to its trails; the daily gift and the
// server rewards to the player, park, catalogue and HUD. Made with the game, filled into each part
// at once, and let go before the parts are shut.
#include <memory>

class CGame;
class CMainUI;
class IInfoBarTrail;
class IZooFrameHud;
class IZooMusic;
class IZooExits;
class IDailyRewardHooks;
class IRewardTarget;

class CGameWiring {
 public:
  explicit CGameWiring(CGame& game);
  ~CGameWiring();
  CGameWiring(const CGameWiring&) = delete;
  CGameWiring& operator=(const CGameWiring&) = delete;

  // Fills the hooks of the parks, the daily gift and the reward manager.
  void Attach();
  // Empties them again, before the game shuts its parts.
  void Detach();
  // The HUD's own pieces: the info bar's trails.
  void AttachHud(CMainUI& hud);

  IZooFrameHud& GetFrameHud() { return *m_FrameHud; }
  IZooMusic& GetMusic() { return *m_Music; }
  IDailyRewardHooks& GetDailyHooks() { return *m_Daily; }
  IRewardTarget& GetRewardTarget() { return *m_Rewards; }

 private:
  CGame& m_Game;
  std::unique_ptr<IZooFrameHud> m_FrameHud;
  std::unique_ptr<IZooMusic> m_Music;
  std::unique_ptr<IZooExits> m_Exits;
  std::unique_ptr<IInfoBarTrail> m_Trail;
  std::unique_ptr<IDailyRewardHooks> m_Daily;
  std::unique_ptr<IRewardTarget> m_Rewards;
};

// Each concern's adapters, made in their own file.
std::unique_ptr<IZooFrameHud> MakeFrameHud(CGame& game);
std::unique_ptr<IZooMusic> MakeParkMusicPlayer(CGame& game);
std::unique_ptr<IZooExits> MakeParkExits(CGame& game);
std::unique_ptr<IDailyRewardHooks> MakeDailyRewardHooks(CGame& game);
std::unique_ptr<IRewardTarget> MakeRewardTarget(CGame& game);
