#pragma once
// The loading screen between the menus and the park: loads (or, leaving the park, releases) the
// textures of the park's content one per frame behind a row of footprints, then waits for the
// announcements.
#include <vector>

#include "resources/file_catalog.h"
#include "ui/game_state.h"

namespace Quorvane {
class CSpriteTexture;
class CUISprite;
}  // namespace Quorvane
class IShellAnnouncements;

class CLoadMenu : public IGameState {
 public:
  enum LoadMenuState { STATE_START = 0, STATE_ANNOUNCEMENTS = 1, STATE_TEXTURES = 3, STATE_FINISHED = 4 };
  static constexpr int kFootprints = 26;
  // The announcements get this long (real time) before the park opens without them.
  static constexpr double kAnnouncementSeconds = 15.0;

  ~CLoadMenu() override;
  void Start() override;
  void Update() override;
  void Draw() override;
  void End(const char* next) override;
  bool IsDone() override { return m_Done; }

  void BuildUI();
  void ReleaseUI();
  void StartProcessTextures();
  // False once every entry is processed.
  bool NextTexture();
  void ChangeState(int state);

  void SetAnnouncements(IShellAnnouncements* announcements) { m_Announcements = announcements; }
  // Set by whoever leaves the park through this screen; the textures are then released.
  bool m_ReturnToMainMenu = false;

  int GetState() const { return m_State; }
  float GetProgress() const { return m_Progress; }
  size_t GetEntryCount() const { return m_Entries.size(); }
  size_t GetLoadedCount() const;
  // How many footprints show now.
  int GetVisibleFootprints() const;

 private:
  struct SEntry {
    CFileCatalog::CCatalogEntry* m_Entry = nullptr;
    Quorvane::CSpriteTexture* m_Texture = nullptr;  // one reference while loaded
  };
  void ReleaseTextures();

  std::vector<SEntry> m_Entries;
  size_t m_Position = 0;
  float m_Progress = 0;
  int m_State = STATE_START;
  bool m_Done = false;
  double m_WaitStart = 0;
  IShellAnnouncements* m_Announcements = nullptr;
  Quorvane::CUISprite* m_Root = nullptr;  // one reference while the screen shows
  Quorvane::CUISprite* m_Feet[kFootprints] = {};
};
