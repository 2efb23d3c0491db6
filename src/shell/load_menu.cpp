/*
 * Steps through the park's texture entries one per Update, taking or giving back a reference to
 * each, and shows the progress as footprints. Start builds the screen and rewinds the list; Update
 * then moves from textures to announcements to finished, or straight to finished when returning to
 * the menu. The entry list outlives the screen: End drops only the UI, so the textures taken on
 * the way in are still held when a later run releases them.
 */
#include "shell/load_menu.h"

#include <cstdio>

#include "base/system.h"
#include "graphics/sprite_texture.h"
#include "graphics/sprite_texture_manager.h"
#include "platform/platform.h"
#include "resources/rsc_manager.h"
#include "shell/game.h"
#include "shell/shell_hooks.h"
#include "ui/dialog_style.h"
#include "ui/screen.h"
#include "ui/ui_handler.h"
#include "ui/ui_layout.h"
#include "ui/ui_sprite.h"

using Quorvane::g_System;

namespace {

// The folders whose pictures the park shows, in the order they are loaded.
constexpr const char* kTextureFolders[] = {"animals", "buildings", "decorations", "employees",
                                           "fx",      "grounds",   "pens",        "roads",
                                           "skybox",  "visitors",  "ui",          "daily"};

}  // namespace

CLoadMenu::~CLoadMenu() {
  ReleaseUI();
  ReleaseTextures();
}

void CLoadMenu::Start() {
  BuildUI();
  m_Done = false;
  m_Progress = 0;
  m_Position = 0;
  StartProcessTextures();
}

void CLoadMenu::BuildUI() {
  ReleaseUI();
  if (platform::P().app) platform::P().app->SetClearColor({0, 0, 0, 1});
  m_Root = new Quorvane::CUISprite();
  Quorvane::CUIDisplayParam full(Quorvane::CUIDisplayParam::ALL_FLAGS, 0, 0, 1, 1, false);
  if (CScreen::s_ScreenAR == 1) full.Scale(1, 0.75f, Quorvane::UI_ANCHOR_CENTRE);
  m_Root->AddDisplayParam(full);
  m_Root->SetTexture(g_RscManager.GetRscPath("loading/texture_vanilla").c_str());

  Quorvane::CUILayout layout(1920, 1080);
  const std::string foot = g_RscManager.GetRscPath("loading/loadingbar");
  // The prints stand 74 units apart in the 1920-wide layout: foot_0 starts at -30 and foot_25 at
  // 74 * 25 - 30 = 1820.
  for (int i = 0; i < kFootprints; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "foot_%i", i);
    // Every other print is mirrored, so the row reads as left and right feet.
    layout.Add(name, Quorvane::CUIDisplayParam::ALL_FLAGS, 74.f * i - 30, 990, 60, i % 2 ? -60.f : 60.f,
               true);
    m_Feet[i] = Quorvane::AddNamedChild<Quorvane::CUISprite>(*m_Root, name);
    m_Feet[i]->SetTexture(foot.c_str());
    // This reference belongs to m_Feet and is the one ReleaseUI gives back, apart from what the
    // root does with its children.
    m_Feet[i]->AddRef();
  }
  layout.Apply(m_Root);
  Quorvane::CUIHandler::Get()->RegisterUI(m_Root, 0);
}

// Can be called twice in a row, as End and then the destructor do, because each pointer is nulled
// after its release. The root leaves the handler before its reference is dropped, so the handler
// isn't left with a screen that may be gone.
void CLoadMenu::ReleaseUI() {
  for (Quorvane::CUISprite*& foot : m_Feet) {
    if (foot) foot->Release();
    foot = nullptr;
  }
  if (!m_Root) return;
  if (Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Peek()) handler->RemoveUI(m_Root);
  m_Root->Release();
  m_Root = nullptr;
}

void CLoadMenu::StartProcessTextures() {
  // Collected once: later runs load and release the same list.
  if (m_Entries.empty()) {
    for (const char* folder : kTextureFolders)
      for (CFileCatalog::CCatalogEntry* entry : g_RscManager.GetFromType(folder, "texture", true))
        m_Entries.push_back({entry, nullptr});
  }
  m_Position = 0;
  m_Progress = 0;
  ChangeState(STATE_TEXTURES);
}

// Handles one entry per call. The position check also covers an empty list, which returns here
// before the division by its size. A texture already held is not fetched again, so an entry never
// has more than one reference to give back.
bool CLoadMenu::NextTexture() {
  if (m_Position >= m_Entries.size()) return false;
  SEntry& entry = m_Entries[m_Position];
  if (m_ReturnToMainMenu) {
    // An entry never loaded (the park was entered another way) has nothing to release.
    if (entry.m_Texture) entry.m_Texture->Release();
    entry.m_Texture = nullptr;
  } else if (!entry.m_Texture) {
    if (Quorvane::CSpriteTextureManager* textures = g_System.GetSpriteTextureManager())
      entry.m_Texture = textures->GetTexture(g_RscManager.GetRscPath(*entry.m_Entry).c_str(), false);
  }
  // Advances even when no texture was obtained, so a failed load can't stall the screen.
  ++m_Position;
  m_Progress = float(m_Position) / float(m_Entries.size());
  return true;
}

void CLoadMenu::ChangeState(int state) {
  m_State = state;
  if (state == STATE_ANNOUNCEMENTS) m_WaitStart = g_System.GetRealTime();
}

// The state checks are separate ifs, not a switch, so one call can pass through several states:
// with the textures used up and no announcements set, it goes on to finished in the same frame.
void CLoadMenu::Update() {
  if (m_Root) m_Root->Update();
  if (m_State == STATE_TEXTURES && !NextTexture()) {
    if (m_ReturnToMainMenu) {
      ChangeState(STATE_FINISHED);
    } else {
      if (m_Announcements) m_Announcements->Reset();
      ChangeState(STATE_ANNOUNCEMENTS);
    }
  }
  if (m_State == STATE_ANNOUNCEMENTS) {
    if (!m_Announcements || m_Announcements->IsFinished()) {
      ChangeState(STATE_FINISHED);
    } else if (g_System.GetRealTime() - m_WaitStart > kAnnouncementSeconds) {
      // A hanging request must not keep the player out of the park.
      m_Announcements->GiveUp();
      ChangeState(STATE_FINISHED);
    } else {
      m_Announcements->Update();
    }
  }
  // m_Done lets PostLoadInit run once per Start, in either direction, although the state stays
  // finished on later updates.
  if (m_State == STATE_FINISHED && !m_Done) {
    m_Done = true;
    if (g_GamePtr) g_GamePtr->PostLoadInit();
  }
  const int visible = GetVisibleFootprints();
  for (int i = 0; i < kFootprints; ++i)
    if (m_Feet[i]) m_Feet[i]->SetVisible(i < visible);
}

// Print i shows from progress i / 26. With 260 entries, 13 processed give 0.05, which passes 1/26
// (0.038) but not 2/26 (0.077), so two prints show. At 0.5 there are 14, and the last appears at
// 25/26, shortly before the end.
int CLoadMenu::GetVisibleFootprints() const {
  int visible = 1;  // the first print always shows
  for (int i = 1; i < kFootprints; ++i)
    if (m_Progress >= float(i) / kFootprints) visible = i + 1;
  return visible;
}

size_t CLoadMenu::GetLoadedCount() const {
  size_t loaded = 0;
  for (const SEntry& entry : m_Entries) loaded += entry.m_Texture != nullptr;
  return loaded;
}

void CLoadMenu::Draw() {
  if (m_Root) m_Root->Draw();
}

void CLoadMenu::End(const char* /*next*/) {
  ReleaseUI();
}

// The entries themselves stay in the list with null textures; only the references are given back.
void CLoadMenu::ReleaseTextures() {
  for (SEntry& entry : m_Entries) {
    if (entry.m_Texture) entry.m_Texture->Release();
    entry.m_Texture = nullptr;
  }
}
